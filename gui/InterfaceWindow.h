#pragma once
// One side or floating panel of the interface: its rectangle, its renderer, its closing hook and
// a small drop-down menu of conditional entries. The panel table owns every window for the
// whole run; the window manager only points at the open ones.
#include "core/FxHandler.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::GUI_lib {

struct InterfaceMenu;

// One menu entry; it is its own condition's argument.
struct menuItem : FxArgs {
    InterfaceMenu* rootMenu = nullptr;
    bool enabled = false;
    bool visible = true;
    bool closemenu = false;
    platform::GuiContent GC;
    FxHandler Fx;
    FxHandler ConditionFx;

    void Set_Fx(FxHandler::Callback fx) { Fx.set(std::move(fx)); }
    void Set_ConditionFx(FxHandler::Callback fx) { ConditionFx.set(std::move(fx)); }
    void Launch_ConditionFx(const FxArgs& e) { ConditionFx.invoke(e); }
    // The action, then the conditions again; a closing item then closes the list.
    void Launch_Fx(const FxArgs& e);
};

struct InterfaceMenu {
    bool displayed = false;
    int ItemsVisibles = 0;
    std::vector<std::shared_ptr<menuItem>> items; // the first empty slot ends the list
    float itemWidth = 150;
    float itemHeight = 32;
    platform::GuiRect Area;

    bool Displayed() const { return displayed; }
    void Displayed(bool value) {
        displayed = value;
        CheckConditions();
    }
    void CheckConditions();
};

struct InterfaceWindow {
    std::string name; // for logs
    InterfaceMenu menu;
    FxHandler InterfaceFx; // the renderer
    FxHandler OnClosingFx; // empty: no hook
    platform::GuiRect TotalArea;
    platform::GuiRect TotalArea_temporal;
    platform::GuiRect MainArea;

    InterfaceWindow() = default;
    explicit InterfaceWindow(std::string name, platform::GuiRect area = {})
        : name(std::move(name)), TotalArea(area) {}
    InterfaceWindow(const InterfaceWindow&) = delete;
    InterfaceWindow& operator=(const InterfaceWindow&) = delete;

    void Set_InterfaceFx(FxHandler::Callback fx) { InterfaceFx.set(std::move(fx)); }
    bool HasRenderer() const { return !InterfaceFx.empty(); }
    void Render_InterfaceFx(const FxArgs& e) const { InterfaceFx.invoke(e); }
    // Replaces the hook (null removes it); Add keeps the earlier ones, run in order.
    void Set_OnClosingFx(FxHandler::Callback fx) { OnClosingFx.set(std::move(fx)); }
    int Add_OnClosingFx(FxHandler::Callback fx) { return OnClosingFx.add(std::move(fx)); }
    void Remove_OnClosingFx(int id) { OnClosingFx.remove(id); }
    // The hook stays registered and runs again at every later close.
    void Launch_OnClosingFx(const FxArgs& e) const { OnClosingFx.invoke(e); }
};

} // namespace KES::GUI_lib
