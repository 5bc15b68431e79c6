// The toolbar buttons' visibility rules: each predicate writes `active` of its button, and
// those with an emphasis rule write `enfatized` too, whatever the visibility.
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "net/ReplyCheck.h"
#include "platform/system/SystemInfo.h"
#include "render/RenderPacks.h"

namespace {

using KES::GUI_lib::GUIStep;
using platform::PlatformKind;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// The cast is on a pointer, so arguments that are not a UIBFx give null instead of throwing.
// UIButt::CheckVisibility passes the UIBFx that the predicates below expect.
UIButt* ButtonOf(const KES::FxArgs& e) {
    const auto* b = dynamic_cast<const UIBFx*>(&e);
    return b ? b->B : nullptr;
}

bool Demo() {
    return KES::Pack::USER().CREDS.IsDemo();
}

bool Viewer3D() {
    return KES::Pack::STAGEs().main.StageType == KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
}

int InPlay() {
    return KES::Pack::STAGEs().main.GOs.InPlay.n_counter;
}

// The Linux desktop stands for the desktop platforms.
bool ExitPlatform() {
    // The step plays no part here: any platform outside these three, such as WebPage, gets false
    // and TOOGLE_EXIT stays hidden.
    const PlatformKind p = platform::SystemInfo::platform();
    return p == PlatformKind::LinuxDesktop || p == PlatformKind::Android || p == PlatformKind::Editor;
}

// Asks for the language of the system, not the locale being edited in the program. Anything
// outside the seven listed falls to default and hides the translate button.
bool TranslatableLanguage() {
    using L = platform::SystemLanguage;
    switch (platform::SystemInfo::systemLanguage()) {
    case L::French:
    case L::German:
    case L::Portuguese:
    case L::Italian:
    case L::Russian:
    case L::Chinese:
    case L::Japanese:
        return true;
    default:
        return false;
    }
}

} // namespace

// Declares B in the scope of the caller, so it cannot be wrapped in a block of its own. It needs a
// parameter named e and a void function, and the semicolon at the use ends the return. When there
// is no button the predicate leaves at once and both flags keep their old values.
#define ATLAS_BUTTON_OR_RETURN                                                                               \
    UIButt* B = ButtonOf(e);                                                                                 \
    if (!B) return

// With the left bar folded, LeftBarHidden decides between this button and TOOGLE_SHOWMENU: true
// gives this one, false the other. This one needs the dissection step as well.
void GUI_BAR::TOOGLE_SHOWMENU_mini_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = !LeftBar.expanded && LeftBarHidden && Step() == GUIStep::dissection;
}

void GUI_BAR::TOOGLE_BROWSER_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    const GUIStep step = Step();
    // A demo user loses the button during initializring_test but keeps it during dissection.
    B->active = step == GUIStep::dissection || (step == GUIStep::initializring_test && !Demo());
    auto* ext = extension();
    auto* bw = browser();
    // The browser, the bookmarks and the puzzle share IF_EXT_BROWSER, so the address of the open
    // extension is not enough to tell them apart. The interfaz check keeps this button plain while
    // either of the other two is showing.
    B->enfatized = ext && bw && ExtensionIF == &ext->IF_EXT_BROWSER &&
                   bw->interfaz != Interfaz::offline_creations && bw->interfaz != Interfaz::puzzle;
}

void GUI_BAR::TOGGLE_ENVIRONMENT_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection;
    auto* ext = extension();
    // No open extension counts as the environment, so this button carries the emphasis by default.
    // With another extension open, it loses it.
    B->enfatized = !ExtensionIF || (ext && ExtensionIF == &ext->IF_EXT_ENVIRONMENT);
}

void GUI_BAR::TOGGLE_BOOKMARK_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection;
    auto* ext = extension();
    auto* bw = browser();
    // The counterpart of the exclusion in TOOGLE_BROWSER_conditions: with offline_creations
    // showing, this button is emphasised and the browser one is not.
    B->enfatized =
        ext && bw && ExtensionIF == &ext->IF_EXT_BROWSER && bw->interfaz == Interfaz::offline_creations;
}

void GUI_BAR::TOOGLE_PERSONAL_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* gui = controller();
    // A logged demo user sees the button only while the controller has GUI_PERSONAL set; a logged
    // user outside demo sees it either way. Nobody sees it without being logged or outside
    // dissection.
    B->active = KES::Pack::USER().CREDS.IsLogged() && Step() == GUIStep::dissection &&
                ((gui && gui->GUI_PERSONAL) || !Demo());
    auto* ext = extension();
    B->enfatized = ext && ExtensionIF == &ext->IF_EXT_PERSONAL;
}

void GUI_BAR::TOGGLE_RATING_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* a = adds();
    const PlatformKind p = platform::SystemInfo::platform();
    // Once RATED is set the button goes away. A null adds() turns off both the visibility and the
    // emphasis, since each expression tests it before reading.
    B->active = Step() == GUIStep::dissection && KES::Pack::GUIs().show_InAppRating && a && !a->RATED &&
                (p == PlatformKind::Android || p == PlatformKind::Editor);
    B->enfatized = a && a->CurrentAddType == GUI_ADDS::AddType::Rating;
}

void GUI_BAR::TOGGLE_TRANSLATE_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && TranslatableLanguage();
    auto* a = adds();
    // The emphasis follows the add being shown, not ExtensionIF, because this dialog belongs to
    // GUI_ADDS. Rating works the same way.
    B->enfatized = a && a->CurrentAddType == GUI_ADDS::AddType::Translate;
}

void GUI_BAR::TOGGLE_HISTOLOGY_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* gui = controller();
    // Needs at least one piece in play as well as the controller's histology flag; a null
    // controller hides the button.
    B->active = Step() == GUIStep::dissection && InPlay() > 0 && gui && gui->GUI_HISTOLOGY;
}

void GUI_BAR::TOGGLE_AJUSTES_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && LeftBar.expanded;
    auto* ext = extension();
    B->enfatized = ext && ExtensionIF == &ext->IF_EXT_AJUSTES;
}

void GUI_BAR::TOOGLE_EXIT_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // No step is tested, so the button is available in any step as long as the left bar is
    // expanded.
    B->active = LeftBar.expanded && ExitPlatform();
}

void GUI_BAR::TOOGLE_SHOWMENU_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // No step is tested here either: outside dissection the folded bar still offers this button,
    // unlike the mini one.
    B->active = !LeftBar.expanded && !LeftBarHidden;
}

void GUI_BAR::TOOGLE_PERFORMANCE_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && KES::Pack::QUALITYs().FPS_Alert_Inertia > 0;
}

void GUI_BAR::TOOGLE_REDO_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* history = stater();
    // DrawButton rechecks visibility after a click, so the button goes as soon as the history has
    // nothing left to redo. Undo relies on the same recheck.
    B->active = Step() == GUIStep::dissection && history && history->CanRedo();
}

void GUI_BAR::TOOGLE_UNDO_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* history = stater();
    B->active = Step() == GUIStep::dissection && history && history->CanUndo();
}

void GUI_BAR::TOOGLE_NAMETOOL_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && InPlay() > 0;
}

void GUI_BAR::TOOGLE_PUZZLE_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // TOOGLE_GUI_PUZZLE builds its request from puzzle_alias, so a scene without an alias must not
    // offer the button.
    B->active =
        Step() == GUIStep::dissection && !KES::Pack::STAGEs().main.PUZZLE.puzzle_alias.empty() && Viewer3D();
}

void GUI_BAR::TOOGLE_QUIZ_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // The number of labels is not tested here. TOOGLE_GUI_QUIZ checks it on the click and shows a
    // hint when 2 or fewer are rendered.
    B->active = Step() == GUIStep::dissection && Viewer3D();
}

void GUI_BAR::TOOGLE_ONLOADMSG_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && Viewer3D() &&
                KES::ENLACER_lib::IsBlankText(KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg) &&
                RightBar.expanded;
}

void GUI_BAR::TOOGLE_VIEW_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Viewer3D() && Step() == GUIStep::dissection;
}

void GUI_BAR::TOGGLE_TIMELINE_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* ext = extension();
    // The button hides while its own easy interface is open, which is recognised by address. With
    // a null extension that test cannot match, so the step and the key count decide alone.
    B->active = Step() == GUIStep::dissection && KES::Pack::STAGEs().main.TIMELINE.KeyCount >= 1 &&
                !(ext && EasyIF == &ext->IF_EXT_TIMELINE_easy);
}

void GUI_BAR::TOOGLE_SHOWMENURIGHT_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // ActiveCount is what DrawButton counted while the bar was last drawn, so this rule follows
    // the drawing instead of the current `active` flags. A count of 1 keeps the button hidden, 2
    // shows it.
    B->active =
        Step() == GUIStep::dissection && !RightBar.expanded && !RightBarHidden && RightBar.ActiveCount >= 2;
}

void GUI_BAR::TOOGLE_LOGIN_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Demo() && Step() == GUIStep::dissection && !HideLogin;
}

void GUI_BAR::TOOGLE_KEYBOARD_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    // With CompCount at 9 the state of the right bar does not matter; from 10 on the button shows
    // only while that bar is expanded.
    B->active = Viewer3D() && Step() == GUIStep::dissection &&
                !(KES::Pack::USER().CompCount >= 10 && !RightBar.expanded);
}

void GUI_BAR::TOOGLE_TUTORIAL_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = LeftBar.expanded && Step() == GUIStep::dissection;
}

void GUI_BAR::TOGGLE_FACEBOOK_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* a = adds();
    // On the web page the rating is not looked at. Elsewhere the stored text must be exactly "5",
    // and a null adds() hides the button.
    B->active = Step() == GUIStep::dissection && (platform::SystemInfo::platform() == PlatformKind::WebPage ||
                                                  (a && a->RATED_str_value == "5"));
}

void GUI_BAR::TOGGLE_STATER_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && KES::Pack::STAGEs().main.STATEs.StaterCOUNT > 0;
}

void GUI_BAR::TOGGLE_SCREENSHOT_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    auto* gui = controller();
    // With the right bar folded the corrected height decides: 400 hides the button, 401 shows it.
    // A null controller leaves the expanded bar as the one way to see it.
    B->active = Step() == GUIStep::dissection && Viewer3D() &&
                (RightBar.expanded || (gui && gui->ScreenHeightCorrected > 400));
}

void GUI_BAR::TOGGLE_SHARE_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection;
}

void GUI_BAR::TOGGLE_TOOLS_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    B->active = Step() == GUIStep::dissection && InPlay() > 0;
}

void GUI_BAR::TOGGLE_ZOOM_conditions(const KES::FxArgs& e) {
    ATLAS_BUTTON_OR_RETURN;
    const GUIStep s = Step();
    // Zoom is offered in more steps than the other buttons, label and colour ball editing among
    // them. A new step stays without it until it is added to this list.
    const bool mode = s == GUIStep::dissection || s == GUIStep::initializring_test ||
                      s == GUIStep::loading_composition || s == GUIStep::EditingLabel ||
                      s == GUIStep::EditingColorBalls || s == GUIStep::TableViewer;
    B->active = mode && platform::SystemInfo::platform() != PlatformKind::Android;
}
