// The toolbar model and the panel menus as plain records.
#include "gui/InterfaceWindow.h"
#include "gui/UIBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a button whose click handler logs its id in the caller's list. With no list the handler
// set stays empty, and with no predicate the shorter constructor is used, so a test picks what it
// exercises by what it passes.
std::shared_ptr<UIButt> Button(const std::string& id, bool active, std::vector<std::string>* clicks = nullptr,
                               KES::FxHandler::Callback predicate = nullptr) {
    UIButt::Handlers onClick;
    // The list is captured by pointer and the id by copy, so the caller's vector must outlive the
    // button.
    if (clicks) onClick.push_back([clicks, id](const KES::FxArgs&) { clicks->push_back(id); });
    if (predicate)
        return std::make_shared<UIButt>(id, 0, active, false, false, false, false, nullptr, onClick,
                                        UIButt::Handlers{}, visibility{}, std::move(predicate));
    return std::make_shared<UIButt>(id, 0, active, false, false, false, false, nullptr, onClick,
                                    UIButt::Handlers{}, visibility{});
}

TEST(ToolbarModel, ButtonsGroupsAndTheVisibilityWalk) {
    struct Case {
        const char* name;
        void (*run)();
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers. Each case
    // builds its own bar, group or buttons, so their order does not matter.
    const Case cases[] = {
        {"no predicate: active after every check",
         [] {
             auto b = Button("A", false);
             EXPECT_TRUE(b->CheckVisibility());
             EXPECT_TRUE(b->active);
         }},
        {"a predicate decides",
         [] {
             // The button starts active, so a false result can only come from the predicate's
             // write.
             auto b = Button("A", true, nullptr,
                             [](const KES::FxArgs& e) { static_cast<const UIBFx&>(e).B->active = false; });
             EXPECT_FALSE(b->CheckVisibility());
         }},
        {"TryClick runs only an active button, OnClick runs it anyway",
         [] {
             std::vector<std::string> clicks;
             auto b = Button("A", false, &clicks);
             b->TryClick(UIBFx(b.get()));
             EXPECT_TRUE(clicks.empty());
             b->OnClick(UIBFx(b.get()));
             EXPECT_EQ(clicks, std::vector<std::string>{"A"});
             b->active = true;
             b->TryClick(UIBFx(b.get()));
             // Two entries by now: one from OnClick while inactive, one from TryClick after
             // activation. The first TryClick added none.
             EXPECT_EQ(clicks.size(), 2u);
         }},
        {"Find_UIBUtt_byID past an empty slot, which the walk does not reach",
         [] {
             UIBar bar;
             // One of the two group slots stays empty, so the failing search for NONE also has to
             // get past a null group.
             bar.UIGroups.resize(2);
             auto g = std::make_shared<UIGroup>(3);
             g->UIbutts[2] = Button("LATE", false);
             // The slot was filled directly and not through Add_UIButt, so Count is set by hand to
             // cover index 2.
             g->Count = 3;
             bar.Add_UIGroup(g);
             EXPECT_EQ(bar.Find_UIBUtt_byID("LATE"), g->UIbutts[2].get());
             EXPECT_EQ(bar.Find_UIBUtt_byID("NONE"), nullptr);
             bar.CheckVisibilities();
             // LATE has no predicate and would have turned active if checked. Staying inactive
             // shows that the walk stopped at empty slot 0, although the search by id goes on past
             // it.
             EXPECT_FALSE(g->UIbutts[2]->active);
             EXPECT_FALSE(g->IsAnythingActive());
             EXPECT_TRUE(g->IsEverythingInactive());
         }},
        {"a full group keeps its slots, raises Count, and walks stay inside it",
         [] {
             UIBar bar;
             bar.UIGroups.resize(1);
             auto g = std::make_shared<UIGroup>(2);
             g->Add_UIButt(Button("A", false));
             g->Add_UIButt(Button("B", false));
             g->Add_UIButt(Button("C", false));
             // The third add finds both slots taken: Count goes from 2 to 3 while the array keeps
             // its two buttons. Count can therefore exceed the array size and must not be the only
             // bound of a loop.
             EXPECT_EQ(g->Count, 3);
             EXPECT_EQ(g->UIbutts.size(), 2u);
             EXPECT_EQ(g->UIbutts[1]->ID(), "B");
             bar.Add_UIGroup(g);
             bar.Add_UIGroup(std::make_shared<UIGroup>(1)); // no slot left
             EXPECT_EQ(bar.GroupCount, 2);
             bar.CheckVisibilities(); // would read past both arrays if bounded by the counts
             // Both buttons began inactive without a predicate, so being active now proves that
             // the walk reached the last real slot.
             EXPECT_TRUE(g->UIbutts[0]->active && g->UIbutts[1]->active);
         }},
        {"deleting moves later slots forward; an unknown id changes nothing",
         [] {
             auto g = std::make_shared<UIGroup>(3);
             g->Add_UIButt(Button("A", true));
             g->Add_UIButt(Button("B", true));
             g->Delete_UIButt_byID("X");
             EXPECT_EQ(g->Count, 2);
             g->Delete_UIButt_byID("A");
             EXPECT_EQ(g->Count, 1);
             // B moved from slot 1 to slot 0. The array keeps its three slots and the freed ones
             // at the end are null, which keeps the used slots contiguous for walks that stop at a
             // gap.
             EXPECT_EQ(g->UIbutts[0]->ID(), "B");
             EXPECT_EQ(g->UIbutts[2], nullptr);
         }},
        {"emphasis is cleared bar-wide",
         [] {
             UIBar bar;
             bar.UIGroups.resize(1);
             auto g = std::make_shared<UIGroup>(1);
             g->Add_UIButt(Button("A", true));
             g->UIbutts[0]->enfatized = true;
             bar.Add_UIGroup(g);
             bar.DesenfaticeBar();
             EXPECT_FALSE(g->UIbutts[0]->enfatized);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

using KES::GUI_lib::InterfaceMenu;
using KES::GUI_lib::menuItem;

// Adds an item whose condition writes the two given flags. They reach the item only when the menu
// runs its conditions, so a flag still at its default means that the condition did not run. The
// item keeps a raw pointer to the menu, which must outlive it.
std::shared_ptr<menuItem> Item(InterfaceMenu& menu, bool enabled, bool visible) {
    auto item = std::make_shared<menuItem>();
    item->rootMenu = &menu;
    item->Set_ConditionFx([enabled, visible](const KES::FxArgs& e) {
        // The item passes itself as the handler's argument, typed as a const base. The cast is
        // valid because the object was created non-const.
        auto& self = const_cast<menuItem&>(static_cast<const menuItem&>(e));
        self.enabled = enabled;
        self.visible = visible;
    });
    menu.items.push_back(item);
    return item;
}

TEST(PanelMenu, ConditionsCountVisibleItemsUpToTheFirstEmptySlot) {
    InterfaceMenu menu;
    EXPECT_EQ(menu.itemWidth, 150);
    EXPECT_EQ(menu.itemHeight, 32);
    Item(menu, false, true); // counted, not listed
    Item(menu, true, false); // listed, not counted
    menu.items.push_back(nullptr);
    Item(menu, true, true); // after the empty slot
    // Opening through the setter runs the conditions. The count ends at 1: item 0 is visible, item
    // 1 is not, and the empty slot stops the walk before item 3 could make it 2.
    menu.Displayed(true);
    EXPECT_TRUE(menu.Displayed());
    EXPECT_EQ(menu.ItemsVisibles, 1);
    EXPECT_FALSE(menu.items[0]->enabled);
    EXPECT_TRUE(menu.items[1]->enabled);
    EXPECT_FALSE(menu.items[3]->enabled); // its condition never ran
}

TEST(PanelMenu, AClosingItemClosesTheListAfterItsActionAndTheConditions) {
    InterfaceMenu menu;
    auto item = Item(menu, true, true);
    std::vector<std::string> order;
    item->Set_ConditionFx(
        [&](const KES::FxArgs&) { order.push_back(menu.displayed ? "check open" : "check closed"); });
    item->Set_Fx([&](const KES::FxArgs&) { order.push_back("action"); });
    item->closemenu = true;
    // The field is written directly because Displayed(true) would run the condition and put an
    // extra entry in the order before the launch.
    menu.displayed = true;
    item->Launch_Fx(KES::FxArgs{});
    // One launch runs the condition twice, first with the menu still open and again once it is
    // closed, so a condition must tolerate repeated calls.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "check open", "check closed"}));
    EXPECT_FALSE(menu.Displayed());
}

} // namespace
