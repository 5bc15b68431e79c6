// The button table: both bars as they are filled once, when the window manager is created.
#include "annotation/LABELS_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/ControlZoom.h"
#include "interaction/MouseOrbit.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/ViewMODE_Script.h"

#include <memory>
#include <vector>

namespace {

using Member = void (GUI_BAR::*)(const KES::FxArgs&);

// Each flag is its own bit, so a row joins them with | and MakeButton reads them with &: Accordion
// | Advanced is 6, which contains neither Active (1) nor Separador (8).
enum Flag : unsigned { None = 0, Active = 1, Accordion = 2, Advanced = 4, Separador = 8 };

// One button as data. The icon and the actions are member pointers, so the table names no
// particular bar and MakeButton applies them to the one it is given. click and drag may be null;
// predicate may not, because it is bound without a test.
struct Row {
    const char* id;
    int caption;
    GuiIconRef GUI_BAR::*icon;
    unsigned flags;
    Member click;
    bool enfatize; // ENFATIZE_ISOLATED runs after the click
    Member drag;
    Member predicate;
};

// Every group holds one button but the right bar's second, which holds "REDO" then "UNDO".
using Group = std::vector<Row>;

// Built on the first call and kept from then on. The order of the groups is the order in which
// Fill adds them to the bar. The EXIT row has no click member, since EXIT() does not fit the
// Member type; MakeButton adds that call.
const std::vector<Group>& LeftTable() {
    static const std::vector<Group> table{
        {{"SHOWMENU_MINI", 0, &GUI_BAR::UIBut_SHOWMENU_mini, Accordion, &GUI_BAR::TOOGLE_GUI_SHOWMENU, false,
          nullptr, &GUI_BAR::TOOGLE_SHOWMENU_mini_conditions}},
        {{"TOOGLE_BROWSER", 30, &GUI_BAR::UIBut_BROWSER, None, &GUI_BAR::TOOGLE_GUI_BROWSER, true, nullptr,
          &GUI_BAR::TOOGLE_BROWSER_conditions}},
        {{"TOOGLE_ENVIRONMENT", 31, &GUI_BAR::UIBut_ENVIRONMENT, Advanced, &GUI_BAR::TOOGLE_GUI_ENVIRONMENT,
          true, nullptr, &GUI_BAR::TOGGLE_ENVIRONMENT_conditions}},
        {{"BOOKMARKS", 45, &GUI_BAR::UIBut_BOOKMARKS, Advanced, &GUI_BAR::TOOGLE_GUI_BOOKMARK, true, nullptr,
          &GUI_BAR::TOGGLE_BOOKMARK_conditions}},
        {{"PERSONAL", 5, &GUI_BAR::UIBut_PERSONAL, Accordion, &GUI_BAR::TOOGLE_GUI_PERSONAL, true, nullptr,
          &GUI_BAR::TOOGLE_PERSONAL_conditions}},
        {{"RATING", 32, &GUI_BAR::UIBut_RATING, Accordion, &GUI_BAR::TOOGLE_GUI_RATING, true, nullptr,
          &GUI_BAR::TOGGLE_RATING_conditions}},
        {{"TRANSLATE", 47, &GUI_BAR::UIBut_TRANSLATE, Accordion, &GUI_BAR::TOOGLE_GUI_TRANSLATE, true,
          nullptr, &GUI_BAR::TOGGLE_TRANSLATE_conditions}},
        {{"TOOGLE_HISTOLOGY", 13, &GUI_BAR::UIBut_HISTOLOGY, Advanced, &GUI_BAR::TOOGLE_GUI_HISTOLOGY, true,
          nullptr, &GUI_BAR::TOGGLE_HISTOLOGY_conditions}},
        {{"AJUSTES", 20, &GUI_BAR::UIBut_AJUSTES, Accordion, &GUI_BAR::TOOGLE_GUI_AJUSTES, true, nullptr,
          &GUI_BAR::TOGGLE_AJUSTES_conditions}},
        {{"EXIT", 21, &GUI_BAR::UIBut_EXIT, Accordion, nullptr, false, nullptr,
          &GUI_BAR::TOOGLE_EXIT_conditions}},
        {{"SHOWMENU", 0, &GUI_BAR::UIBut_SHOWMENU, Accordion, &GUI_BAR::TOOGLE_GUI_SHOWMENU, false, nullptr,
          &GUI_BAR::TOOGLE_SHOWMENU_conditions}},
    };
    return table;
}

// NAMETOOL is the one row with a drag action: its click shows a hint and the drag starts the tool.
// TOOGLE_TIMELINE is the one row here that is emphasised after its click.
const std::vector<Group>& RightTable() {
    static const std::vector<Group> table{
        {{"PERFORMANCE", 29, &GUI_BAR::UIBut_PERFORMANCE, Accordion, &GUI_BAR::TOOGLE_GUI_PERFORMANCE, false,
          nullptr, &GUI_BAR::TOOGLE_PERFORMANCE_conditions}},
        {{"REDO", 36, &GUI_BAR::UIBut_REDO, Active | Accordion | Advanced, &GUI_BAR::TOOGLE_GUI_REDO, false,
          nullptr, &GUI_BAR::TOOGLE_REDO_conditions},
         {"UNDO", 35, &GUI_BAR::UIBut_UNDO, Active | Accordion | Advanced | Separador,
          &GUI_BAR::TOOGLE_GUI_UNDO, false, nullptr, &GUI_BAR::TOOGLE_UNDO_conditions}},
        {{"NAMETOOL", 34, &GUI_BAR::UIBut_NAMETOOL, Accordion, &GUI_BAR::TOOGLE_GUI_NAMETOOL, false,
          &GUI_BAR::TOOGLE_GUI_NAMETOOL_DRAG, &GUI_BAR::TOOGLE_NAMETOOL_conditions}},
        {{"PUZZLE", 33, &GUI_BAR::UIBut_PUZZLE, Active | Accordion | Advanced, &GUI_BAR::TOOGLE_GUI_PUZZLE,
          false, nullptr, &GUI_BAR::TOOGLE_PUZZLE_conditions}},
        {{"QUIZ", 38, &GUI_BAR::UIBut_QUIZ, Accordion, &GUI_BAR::TOOGLE_GUI_QUIZ, false, nullptr,
          &GUI_BAR::TOOGLE_QUIZ_conditions}},
        {{"ONLOADMSG", 44, &GUI_BAR::UIBut_ONLOADMSG, Accordion, &GUI_BAR::TOOGLE_GUI_ONLOADMSG, false,
          nullptr, &GUI_BAR::TOOGLE_ONLOADMSG_conditions}},
        {{"VIEW", 46, &GUI_BAR::UIBut_VIEW, Active | Accordion | Advanced, &GUI_BAR::TOOGLE_GUI_VIEW, false,
          nullptr, &GUI_BAR::TOOGLE_VIEW_conditions}},
        {{"TOOGLE_TIMELINE", 37, &GUI_BAR::UIBut_TIMELINE, Accordion | Advanced | Separador,
          &GUI_BAR::TOOGLE_GUI_TIMELINE, true, nullptr, &GUI_BAR::TOGGLE_TIMELINE_conditions}},
        {{"SHOWMENURIGHT", 0, &GUI_BAR::UIBut_SHOWMENURIGHT, Accordion, &GUI_BAR::TOOGLE_GUI_SHOWMENURIGHT,
          false, nullptr, &GUI_BAR::TOOGLE_SHOWMENURIGHT_conditions}},
    };
    return table;
}

::visibility TableVisibility() {
    ::visibility v;
    // The table's buttons share these two settings; what sets them apart is the predicate of each
    // row.
    v.viewing_atlas = true;
    v.dissection = true;
    return v;
}

KES::FxHandler::Callback Bind(GUI_BAR* bar, Member m) {
    // The callback keeps a plain pointer to the bar, so it must not be called once the bar is
    // gone.
    return [bar, m](const KES::FxArgs& e) { (bar->*m)(e); };
}

// The row's own action goes into the click list before the emphasis. The texture is taken from the
// icon reference here, while building, so the icons have to be in place before the bars are
// filled.
std::shared_ptr<UIButt> MakeButton(GUI_BAR* bar, const Row& row) {
    UIButt::Handlers click, drag;
    if (row.click) click.push_back(Bind(bar, row.click));
    // "EXIT" takes no arguments.
    if (std::string_view(row.id) == "EXIT") click.push_back([bar](const KES::FxArgs&) { bar->EXIT(); });
    if (row.enfatize)
        click.push_back([bar](const KES::FxArgs& e) {
            // ENFATIZE_ISOLATED needs a UIBFx. For arguments of another type the cast gives null
            // and the emphasis is skipped.
            if (const auto* b = dynamic_cast<const UIBFx*>(&e)) bar->ENFATIZE_ISOLATED(*b);
        });
    if (row.drag) drag.push_back(Bind(bar, row.drag));
    return std::make_shared<UIButt>(row.id, row.caption, (row.flags & Active) != 0,
                                    (row.flags & Accordion) != 0, (row.flags & Advanced) != 0, false,
                                    (row.flags & Separador) != 0, (bar->*row.icon).get(), click, drag,
                                    TableVisibility(), Bind(bar, row.predicate));
}

void Fill(GUI_BAR* bar, UIBar& target, const std::vector<Group>& table) {
    // Old groups are dropped and the count returns to 0 before any is added, so filling a bar
    // again replaces its content instead of adding to it.
    target.UIGroups.assign(table.size(), nullptr);
    target.GroupCount = 0;
    for (const Group& rows : table) {
        auto group = std::make_shared<UIGroup>(rows.size());
        for (const Row& row : rows)
            group->Add_UIButt(MakeButton(bar, row));
        target.Add_UIGroup(group);
    }
}

} // namespace

// Looks up the objects the button actions work with. The pointers own nothing and may be null; the
// zoom and view mode actions test theirs and report a missing peer. LABELS_Script is taken from
// the object "ARRAYS" and GUI_CONTROLLER from the bar's own object, the others from the current
// scene.
void GUI_BAR::FindButtonPeers() {
    auto& scene = platform::Scene::current();
    AccionActual_Script = scene.findComponent<AccionActual>().get();
    MouseOrbit_Script = scene.findComponent<MouseOrbit>().get();
    ControlZoom_Script = scene.findComponent<ControlZoom>().get();
    ViewMode_Script = scene.findComponent<ViewMODE_Script>().get();
    platform::SceneObject* arrays = scene.find("ARRAYS");
    LABELS_Script_ = arrays ? arrays->getComponent<LABELS_Script>().get() : nullptr;
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

void GUI_BAR::BuildLeftBar() {
    // The left bar is built with height_expanded on and the right bar with it off; otherwise both
    // are filled the same way.
    LeftBar.height_expanded = true;
    Fill(this, LeftBar, LeftTable());
}

void GUI_BAR::BuildRightBar() {
    RightBar.height_expanded = false;
    Fill(this, RightBar, RightTable());
}
