// The language choice of the login window: a stored choice or a Spanish or English device
// passes on at once; otherwise the two buttons ask. The compact switch asks for a restart.
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_LOGIN.h"
#include "interaction/AA_lib.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"

namespace {

using platform::Gui;
using platform::GuiRect;
using platform::SystemLanguage;

// Keeps a button press that belongs to a drag from counting as a choice.
bool Dragging() {
    return KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep == KES::AA_lib::mouseStep::dragging;
}

void RestartNotice(GUI_CONTROLLER* controller) {
    auto* flash = controller ? controller->GUI_FLASH_Script : nullptr;
    if (!flash) return;
    // ChooseLanguage has already stored the new language, so the notice appears in the one just
    // picked.
    const bool english = KES::Pack::USER().Language == SystemLanguage::English;
    flash->FH.Clear();
    flash->FH.AddMsg(
        std::make_shared<FlashMsg>(english ? "Please, restart the app to apply new language"
                                           : "Por favor, reinicia la app para aplicar el nuevo lenguaje",
                                   20.0f, ::flashtype::warning));
}

} // namespace

// Saves the choice under the exact words Show_LanguageSelector looks for, and sets Language before
// Set_locales runs. The constant true lets callers assign the result to their chosen flag.
bool GUI_LOGIN::ChooseLanguage(bool spanish) {
    auto& settings = platform::SettingsStore::instance();
    settings.setString("CustomLang", spanish ? "Spanish" : "English");
    settings.save();
    KES::Pack::USER().Language = spanish ? SystemLanguage::Spanish : SystemLanguage::English;
    if (LOADER_Script_) LOADER_Script_->Set_locales();
    return true;
}

void GUI_LOGIN::Show_LanguageSelector(const GuiRect& r) {
    const float W = r.width, H = r.height;
    const std::string stored = platform::SettingsStore::instance().getString("CustomLang");
    // Any other stored value, a missing one included, leads on to the question below.
    if (stored == "Spanish" || stored == "English") {
        platform::Log::message("CustomLanguage  " + stored);
        KES::Pack::USER().Language = stored == "Spanish" ? SystemLanguage::Spanish : SystemLanguage::English;
        if (LOADER_Script_) LOADER_Script_->Set_locales();
        StartWelcome();
        return;
    }
    Gui::label({W / 2 - 150, H / 2 - 130, 300, 60},
               "Your language is not yet supported, please select  one of the developer's native languages:");
    // With the first flag set, a Spanish or English device counts as a press, so the choice is
    // saved and the welcome starts in this same pass.
    Make_LangSelectorButts({W / 2 - 100, H / 2 - 70, 200, 60}, true, true);
    Gui::label(
        {W / 2 - 150, H / 2, 300, 120},
        "We work hard to help you to learn anatomy...if you really need your language request it by email, "
        "and we will translate most requested ones when possible  :) \n\nHaving said that, please, do not "
        "request translations with comments such as 'translate it for a better rating'. There are more "
        "respectful ways.");
}

void GUI_LOGIN::Make_LangSelectorButts(const GuiRect& Area, bool ReadFromSystemLang,
                                       bool SolicitarWebOptions) {
    const float w = Area.width, h = Area.height;
    const SystemLanguage system = platform::SystemInfo::systemLanguage();
    bool chosen = false;
    Gui::beginGroup(Area);
    // The button stands first in the condition, so it is drawn even when the device language
    // decides. In an area 200 wide, ENGLISH covers 0 to 95 and SPANISH 105 to 200.
    if ((Gui::button({w / 2 + 5, 0, w / 2 - 5, h}, "SPANISH") && !Dragging()) ||
        (ReadFromSystemLang && system == SystemLanguage::Spanish))
        chosen = ChooseLanguage(true);
    // Tested independently of the other button, so the later choice wins: on a Spanish device,
    // pressing ENGLISH ends in English.
    if ((Gui::button({0, 0, w / 2 - 5, h}, "ENGLISH") && !Dragging()) ||
        (ReadFromSystemLang && system == SystemLanguage::English))
        chosen = ChooseLanguage(false);
    Gui::endGroup();
    // The group is closed before this return and before StartWelcome, so begin and end stay paired
    // on every path.
    if (!chosen) return;
    if (SolicitarWebOptions)
        StartWelcome();
    else
        RestartNotice(GUI_CONTROLLER_Script);
}

void GUI_LOGIN::Make_LangSelectorButts_COMPACT(const GuiRect& Area, const std::string& GS) {
    const bool english = KES::Pack::USER().Language == SystemLanguage::English;
    Gui::beginGroup(Area);
    const bool pressed =
        Gui::button({0, 0, Area.width, Area.height},
                    english ? "    Language: ENGLISH" : "    Idioma: ESPAÑOL", Gui::style(GS)) &&
        !Dragging();
    Gui::endGroup();
    if (!pressed) return;
    // The parameter means Spanish, so passing english switches over: with English active it
    // chooses Spanish, and with any other language it chooses English.
    ChooseLanguage(english);
    RestartNotice(GUI_CONTROLLER_Script);
}
