// The renderers of the panel table: the window's place on this screen, its owner's content,
// then the ESC close where a panel has one.
#include "annotation/GUI_ENVIRONMENT.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/TEST_Script.h"
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "dialogs/GUI_PERSONAL.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "gui/GUI_SHORTCUTS.h"
#include "gui/GUI_TUTORIAL.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "render/GUI_HISTOLOGY.h"

#include <algorithm>

using platform::Gui;
using platform::GuiRect;

// Finds the component on this panel's own scene object at each call. The result is null when it is
// absent, so the renderers test it before drawing. The template is defined in this source file,
// above its uses, because they need its body.
template <class T> T* GUI_EXTENSION::Owner() {
    return sceneObject().getComponent<T>().get();
}

// Without a controller the width is 0, as is the height in SH, and MA gives an empty rectangle.
// The renderers can then still do their arithmetic without a test of their own.
float GUI_EXTENSION::SW() const {
    return GUI_CONTROLLER_Script ? static_cast<float>(GUI_CONTROLLER_Script->ScreenWidthCorrected) : 0;
}

float GUI_EXTENSION::SH() const {
    return GUI_CONTROLLER_Script ? static_cast<float>(GUI_CONTROLLER_Script->ScreenHeightCorrected) : 0;
}

GuiRect GUI_EXTENSION::MA() const {
    return GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->MainArea : GuiRect{};
}

// Top of the 40-high strips of the find-point and wrong-answers panels. From a screen height of
// 480 on they are raised by 15 % of the main area: with y = 0 and a height of 800 the result is
// 640. On a lower screen they sit on the bottom edge, so a height of 400 gives 360.
float GUI_EXTENSION::BottomRule() const {
    const GuiRect ma = MA();
    return SH() >= 480 ? ma.y + ma.height - 40 - 0.15f * ma.height : ma.y + ma.height - 40;
}

namespace {

// Halves in whole numbers, so 801 gives 400 and centred windows do not start between two units.
float Half(float v) {
    return static_cast<float>(static_cast<int>(v) / 2);
}

} // namespace

// The renderers store the window's place before they ask for its owner. The place is thus up to
// date even when nothing is drawn, which matters because other panels read it: EXT_PUZZLE_easy
// uses the browser's area.
void GUI_EXTENSION::EXT_LOGIN() {
    IF_EXT_LOGIN.TotalArea = MA();
    if (auto* owner = Owner<GUI_LOGIN>()) owner->MakeCONTENTS(IF_EXT_LOGIN.TotalArea);
}

void GUI_EXTENSION::EXT_TUTORIAL() {
    const float left = bar() ? bar()->LEFT_windowRectangle.width : 0;
    // Starts where the left bar ends. The window begins 1 above the screen and ends 4 below it,
    // which keeps its upper and lower borders out of sight.
    IF_EXT_TUTORIAL.TotalArea = {left, -1, 300, SH() + 5};
    if (auto* owner = Owner<GUI_TUTORIAL>()) owner->MakeCONTENTS(IF_EXT_TUTORIAL.TotalArea);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_TUTORIAL.TotalArea);
}

// In the puzzle views the panel is one column of thumbnails at the right screen edge.
void GUI_EXTENSION::EXT_BROWSER() {
    GuiRect area = MA();
    auto* browser = Owner<GUI_BROWSER>();
    if (browser && browser->fw) {
        using Interfaz = GUI_BROWSER::Interfaz;
        // A loading browser already counts as a puzzle view when a puzzle is being created, so the
        // narrow column is in place before the loading ends.
        const bool puzzleView = browser->interfaz == Interfaz::puzzle ||
                                (browser->interfaz == Interfaz::loading && browser->fw->createpuzzle);
        if (puzzleView) {
            // One image plus a margin on both sides: an image of 100 and a margin of 5 make 110,
            // and on a screen 1000 wide the column starts at 890. Its top and height remain those
            // of the main area.
            area.width = browser->get_imgwidth() + 2 * browser->get_mrg();
            area.x = SW() - area.width;
        }
    }
    IF_EXT_BROWSER.TotalArea = area;
    if (browser) browser->Make_MAIN(IF_EXT_BROWSER.TotalArea);
}

void GUI_EXTENSION::EXT_ENVIRONMENT() {
    const GuiRect ma = MA();
    IF_EXT_ENVIRONMENT.TotalArea = {ma.x, ma.y, 300, ma.height};
    if (auto* owner = Owner<GUI_ENVIRONMENT>()) owner->Make_MAIN(IF_EXT_ENVIRONMENT.TotalArea);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_ENVIRONMENT.TotalArea);
}

void GUI_EXTENSION::EXT_LOADINGCOMP() {
    const auto& stage = KES::Pack::STAGEs().main.CAMARA.StageArea;
    GuiRect r{0, 0, 240, 40};
    r.x = stage.x + stage.width * 0.5f - r.width * 0.5f;
    // The lower edge lies 1 below 85 % of the stage height: for 800 the box runs from 641 to 681.
    r.y = stage.height * 0.85f - r.height + 1;
    auto* notice = Owner<GUI_ADDS>();
    // While a notice is shown the box moves just below the stage, out of its way. Show_Loading is
    // still called.
    if (notice && notice->CurrentAddType != GUI_ADDS::AddType::undefined) r.y = stage.height + 2;
    IF_EXT_LOADINGCOMP.TotalArea = r;
    if (auto* owner = Owner<GUI_MODALWINDOW>()) owner->Show_Loading(r);
}

void GUI_EXTENSION::EXT_TIMELINE_easy() {
    const auto& viewport = KES::Pack::STAGEs().main.CAMARA.ScreenViewport_absolute;
    const float rel = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->ScreenWidthRel : 1;
    // The middle of the viewport is scaled by ScreenWidthRel before half the panel width is taken
    // off, since the 60 is already in GUI units. With x = 200, width 1200 and a factor of 0.5 this
    // gives 800 * 0.5 - 60 = 340.
    const float sh = SH();
    IF_EXT_TIMELINE_easy.TotalArea = {(viewport.x + viewport.width * 0.5f) * rel - 60,
                                      sh > 756 ? sh * 0.875f : sh - 40, 120, 40};
    IF_EXT_TIMELINE_easy.MainArea = {0, 0, 120, 40};
    if (auto* owner = Owner<GUI_TIMELINE>()) owner->MakeCONTENTS_easy(IF_EXT_TIMELINE_easy);
}

void GUI_EXTENSION::EXT_TIMELINE() {
    const GuiRect ma = MA();
    // The menu strip takes height only while it has visible items. MainArea is relative to the
    // window: a strip of 30 on a screen 800 high leaves 772 starting at 30, and without items the
    // content starts at the top.
    const float strip =
        IF_EXT_TIMELINE.menu.Area.height * (IF_EXT_TIMELINE.menu.ItemsVisibles > 0 ? 1.0f : 0.0f);
    IF_EXT_TIMELINE.TotalArea = {ma.x, ma.y, 250, SH() + 2};
    IF_EXT_TIMELINE.MainArea = {0, strip, 250, SH() + 2 - strip};
    if (auto* owner = Owner<GUI_TIMELINE>()) owner->MakeCONTENTS(IF_EXT_TIMELINE);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_TIMELINE.TotalArea);
}

void GUI_EXTENSION::EXT_DESLIZADOR() {
    const float right = bar() ? bar()->RIGHT_windowRectangle.width : 0;
    GuiRect r{0, 0, 40, 120};
    // Keeps a gap of 20 to the right bar but never goes beyond 90 % of the width. On a screen 1000
    // wide, a bar of 200 gives 740, and no bar gives 900 rather than 940.
    r.x = std::min(SW() - right - 20 - 40, SW() * 0.9f);
    r.y = Half(SH()) - 60;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& inPlay = stage.GOs.InPlay;
    // Parked below the screen while the plane slides or nothing is cut; still drawn.
    if (stage.ACT.AA.MouseTool == KES::AA_lib::mouseTool::deslizando_plano ||
        (inPlay.n_cortadoplano == 0 && inPlay.n_cortadoesferico == 0))
        r.y = SH() + 2;
    IF_EXT_DESLIZADOR.TotalArea = r;
    if (auto* owner = Owner<GUI_TOOLS>()) owner->MakeDESLIZADOR(IF_EXT_DESLIZADOR);
}

void GUI_EXTENSION::EXT_PERSONAL() {
    GuiRect r = MA();
    // A quarter of the main area is used only if it is wider than 280: 1200 becomes 300, while
    // 1000 would become 250 and so stays at full width.
    if (r.width * 0.25f > 280) r.width *= 0.25f;
    IF_EXT_PERSONAL.TotalArea = r;
    if (auto* owner = Owner<GUI_PERSONAL>()) owner->Make_PERSONALMENU(r);
    SHOW_CLOSEBUTT_EXTENSION(r);
}

void GUI_EXTENSION::EXT_EDITLABEL() {
    const GuiRect ma = MA();
    // This window takes the lower right corner and the colour window the upper right one, 140
    // high, so both fit above each other when the main area is at least 340 high.
    IF_EXT_EDITLABEL.TotalArea = {ma.xMax() - 200, ma.yMax() - 200, 200, 200};
    if (auto* owner = Owner<GUI_MODALWINDOW>()) owner->Show_EditionLabel(IF_EXT_EDITLABEL.TotalArea);
}

void GUI_EXTENSION::EXT_EDITCOLORBALLS() {
    const GuiRect ma = MA();
    IF_EXT_EDITCOLORBALLS.TotalArea = {ma.xMax() - 200, ma.y, 200, 140};
    if (auto* owner = Owner<GUI_MODALWINDOW>())
        owner->Show_EditionColorBalls(IF_EXT_EDITCOLORBALLS.TotalArea);
}

void GUI_EXTENSION::EXT_AJUSTES() {
    const GuiRect ma = MA();
    IF_EXT_AJUSTES.TotalArea = {ma.x, ma.y, 260, SH() + 5};
    if (auto* owner = Owner<GUI_AJUSTES>()) owner->MakeContents(IF_EXT_AJUSTES.TotalArea);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_AJUSTES.TotalArea);
}

void GUI_EXTENSION::EXT_ERRORREPORT() {
    const GuiRect ma = MA();
    IF_EXT_ERRORREPORT.TotalArea = {ma.x, ma.y, 440, SH() + 5};
    if (auto* owner = Owner<GUI_MODALWINDOW>()) owner->Show_ErrorREPORT(IF_EXT_ERRORREPORT.TotalArea);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_ERRORREPORT.TotalArea);
}

void GUI_EXTENSION::EXT_RESOLUTIONS() {
    const GuiRect ma = MA();
    IF_EXT_RESOLUTIONS.TotalArea = {ma.x, ma.y, 440, SH() + 5};
    if (auto* owner = Owner<GUI_AJUSTES>()) owner->Show_ResolutionModes(IF_EXT_RESOLUTIONS.TotalArea);
}

void GUI_EXTENSION::EXT_HISTOLOGY() {
    const GuiRect ma = MA();
    IF_EXT_HISTOLOGY.TotalArea = {ma.x, ma.y, 350, SH() + 5};
    if (auto* owner = Owner<::GUI_HISTOLOGY>()) owner->MakeCONTENTS(IF_EXT_HISTOLOGY.TotalArea);
    SHOW_CLOSEBUTT_EXTENSION(IF_EXT_HISTOLOGY.TotalArea);
}

void GUI_EXTENSION::EXT_TEST_easy_FindWord() {
    // A reference to the stored rectangle, not a copy: x is never set here, so the place the user
    // dragged the window to lasts from one pass to the next.
    GuiRect& r = IF_EXT_TEST_easy_FindWord.TotalArea;
    const int left = TEST_Script ? TEST_Script->TotalVisibleLabels - TEST_Script->AnsweredLabels : 0;
    r.width = 180;
    // Each label still to be answered adds 45 to a base of 60, so 10 visible and 6 answered give
    // 240. The window shrinks with each answer and does not grow beyond the screen height.
    r.height = std::min(static_cast<float>(left * 45 + 60), SH());
    if (auto* owner = Owner<GUI_MODALWINDOW>()) owner->Show_FindWord_Test(r);
    // Movable sideways only: it stays at the top edge.
    Gui::dragWindow();
    r.y = 0;
}

void GUI_EXTENSION::EXT_TEST_easy_FindPoint() {
    auto* owner = Owner<GUI_MODALWINDOW>();
    // The width depends on the label asked for, so the owner is needed before the area can be set.
    // A label of 90 gives 240, and the window grows to the left because its right edge is fixed.
    const float width = (owner ? owner->Get_QuestionedLabel_width() : 0) + 150;
    const GuiRect ma = MA();
    IF_EXT_TEST_easy_FindPoint.TotalArea = {ma.xMax() - width, BottomRule(), width, 40};
    if (owner) owner->Show_FindPoint_Test(IF_EXT_TEST_easy_FindPoint.TotalArea);
}

void GUI_EXTENSION::EXT_TEST_easy_WrongAnswers() {
    const GuiRect ma = MA();
    IF_EXT_TEST_easy_WrongAnswers.TotalArea = {ma.xMax() - 120, BottomRule(), 120, 40};
    if (auto* owner = Owner<GUI_MODALWINDOW>())
        owner->Show_Wrong_Answers(IF_EXT_TEST_easy_WrongAnswers.TotalArea);
}

void GUI_EXTENSION::EXT_TRANSEDITOR() {
    IF_EXT_TRANSEDITOR.TotalArea = {Half(SW()) - 220, Half(SH()) - 160, 440, 320};
    if (auto* owner = Owner<GUI_TRANSEDITOR>()) owner->MakeCONTENTS(IF_EXT_TRANSEDITOR.TotalArea);
}

void GUI_EXTENSION::EXT_IMGCREATOR() {
    IF_EXT_IMGCREATOR.TotalArea = MA();
    if (auto* owner = Owner<GUI_IMGCREATOR>()) owner->MakeCONTENTs(IF_EXT_IMGCREATOR.TotalArea);
}

void GUI_EXTENSION::EXT_TABLEVIEWER() {
    IF_EXT_TABLEVIEWER.TotalArea = MA();
    auto* owner = Owner<GUI_TABLEVIEWER>();
    if (!owner) return;
    owner->MakeCONTENTs(IF_EXT_TABLEVIEWER.TotalArea);
    // While a table is edited, the language switch of the translation editor, another component of
    // this object, is drawn after the table.
    if (owner->EditingTable)
        if (auto* editor = Owner<GUI_TRANSEDITOR>()) editor->ShowLangSwitcher({120, 10, 32, 32});
}

void GUI_EXTENSION::EXT_HTML_easy() {
    const GuiRect ma = MA();
    const Window* side = bar() ? bar()->Get_ExtensionIF() : nullptr;
    const float w = side ? side->TotalArea.width : 0;
    // The window leaves the width of the open side panel free on the left and reaches 2 beyond the
    // main area on its other sides. With x = 50, width 900 and a side panel of 300, it starts at
    // 348 and ends at 952.
    IF_EXT_HTML_easy.TotalArea = {ma.x - 2 + w, ma.y - 2, ma.width + 4 - w, ma.height + 4};
    if (auto* owner = Owner<GUI_HTML>()) owner->Make_MAIN(IF_EXT_HTML_easy.TotalArea);
}

void GUI_EXTENSION::EXT_PUZZLE_easy() {
    const float right = bar() ? bar()->RIGHT_windowRectangle.width : 0;
    float a = SW() - right - 40;
    // A browser area at the top edge takes its width off as well, which puts the buttons left of
    // the puzzle column. On a screen 1000 wide without a right bar, a column of 110 gives 850,
    // below the limit of 900.
    if (IF_EXT_BROWSER.TotalArea.y == 0) a -= IF_EXT_BROWSER.TotalArea.width;
    IF_EXT_PUZZLE_easy.TotalArea = {std::min(a, SW() * 0.9f), Half(SH()) - 60, 40, 120};
    if (auto* owner = Owner<GUI_SHORTCUTS>()) owner->Make_EASY(IF_EXT_PUZZLE_easy.TotalArea);
}

void GUI_EXTENSION::EXT_ONLOADMSG_easy() {
    const GuiRect ma = MA();
    // A column 200 wide along the right edge, over the full height of the main area.
    IF_EXT_ONLOADMSG_easy.TotalArea = {ma.xMax() - 200, ma.y, 200, ma.height};
    if (auto* owner = Owner<GUI_MODALWINDOW>()) owner->MakeONLOADMSG_easy(IF_EXT_ONLOADMSG_easy.TotalArea);
}
