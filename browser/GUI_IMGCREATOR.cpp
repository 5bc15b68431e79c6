// The gallery's life: opening for a caller, Back, and the free-window form of the panel.
#include "browser/GUI_IMGCREATOR.h"

#include "core/FlashMsg.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

// The grid is drawn through this handler, which captures a bare `this`: it must not be called once
// the component is gone.
void GUI_IMGCREATOR::onCreate() {
    DH_IMGCREATORGALLERY.FxH =
        std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { Make_GALLERY_DragablArea(e); });
}

// Looked up at each call and possibly null, so callers test the result.
GUI_CONTROLLER* GUI_IMGCREATOR::controller() {
    return sceneObject().getComponentPtr<GUI_CONTROLLER>();
}

void GUI_IMGCREATOR::Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* onCancelIF,
                                           KES::GUI_lib::GUIStep onCancelGUIStep, KES::FxHandler onSelected) {
    // Kept until BACK, which returns to this interface and to the step stored next.
    OnCancelIF = onCancelIF;
    // Back must never restore the capture mode: nothing would end it.
    OnCancelGUIStep = onCancelGUIStep == KES::GUI_lib::GUIStep::creatingTexturePreview
                          ? KES::GUI_lib::GUIStep::dissection
                          : onCancelGUIStep;
    OnSelectFX = std::move(onSelected);
    // Cleared for every caller; OpenForCreateItem sets it again after this call.
    forCreateItem_ = false;
    // Reopening starts at the grid, even if the panel was left in the file browser.
    step = Step::main;
    if (auto* gui = controller()) {
        gui->SetCurrentStep(KES::GUI_lib::GUIStep::IMGCREATOR);
        if (gui->GUI_BAR_Script && gui->GUI_EXTENSION_Script)
            gui->GUI_BAR_Script->Set_ExtensionInterface(&gui->GUI_EXTENSION_Script->IF_EXT_IMGCREATOR);
    }
    // Outside the controller check, so the list is requested even without a controller. With any
    // other `pack` the gallery opens on the entries it already holds.
    if (pack == -1) Solicitar_NuevoPACK();
}

void GUI_IMGCREATOR::BACK() {
    auto* gui = controller();
    if (!gui) return;
    if (gui->GUI_KEYBOARD_Script) gui->GUI_KEYBOARD_Script->ListenESC_counter = 0;
    gui->SetCurrentStep(OnCancelGUIStep);
    if (gui->GUI_BAR_Script) gui->GUI_BAR_Script->Set_ExtensionInterface(OnCancelIF);
}

bool GUI_IMGCREATOR::BackPressed() {
    auto* gui = controller();
    // The button is drawn before the key is looked at, so it appears at every call; CheckESC is
    // called only when the button was not pressed.
    const bool pressed = platform::Gui::button({0, 0, 32, 32}, platform::Gui::icon("gui_prev_black"),
                                               platform::Gui::style("b_transparent"));
    return pressed || (gui && gui->GUI_KEYBOARD_Script && gui->GUI_KEYBOARD_Script->CheckESC());
}

// `type` is cast unchecked, so it must be a value of `flashtype`. Without a GUI_FLASH component
// the message is dropped.
void GUI_IMGCREATOR::Flash(const std::string& msg, float seconds, int type) {
    if (auto flash = sceneObject().getComponent<GUI_FLASH>())
        flash->FH.AddMsg(std::make_shared<FlashMsg>(msg, seconds, static_cast<flashtype>(type), 0.f, 0.f));
}

void GUI_IMGCREATOR::Make_IMGCREATOR_window() {
    // The returned rectangle is stored and passed in again at the next drawing, so a change of the
    // window's place carries over.
    IMGCREATOR_windowRectangle = platform::Gui::window(
        window_number, IMGCREATOR_windowRectangle, [this](int id) { Cargar_IMGCREATOR_Window(id); },
        platform::GuiContent(""));
}

// The id is ignored, as this callback serves a single window.
void GUI_IMGCREATOR::Cargar_IMGCREATOR_Window(int) {
    MakeCONTENTs(IMGCREATOR_windowRectangle);
}

// Needs the component to be owned by a shared pointer already, otherwise `shared_from_this`
// throws.
void GUI_IMGCREATOR::OpenForCreateItem(KES::GUI_lib::InterfaceWindow* onCancelIF,
                                       KES::GUI_lib::GUIStep onCancelGUIStep) {
    // The gallery keeps the callback: a weak reference, or it would keep itself alive.
    const std::weak_ptr<GUI_IMGCREATOR> weak = std::static_pointer_cast<GUI_IMGCREATOR>(shared_from_this());
    Load_GalleryInterface(onCancelIF, onCancelGUIStep, KES::FxHandler::Callback([weak](const KES::FxArgs& e) {
                              // The lock keeps the gallery alive while the pick is handled; if the
                              // gallery is gone, the pick does nothing.
                              if (const auto g = weak.lock()) g->AT_To_CreateITEM(e);
                          }));
    // Must follow Load_GalleryInterface, which resets the flag; set earlier, it would be lost and
    // the built-in pictures would not be offered.
    forCreateItem_ = true;
}
