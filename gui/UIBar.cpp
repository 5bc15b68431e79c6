/*
 * Holds the toolbar model: a bar has slots for groups, a group has slots for buttons, and each
 * button carries its click, drag and visibility handlers. UIBar::CheckVisibilities walks the slots
 * and lets each button's conditions write its `active` flag, which then gates TryClick and
 * TryDrag. Filled slots are kept together at the front, because several walks stop at the first
 * empty one.
 */
#include "gui/UIBar.h"

#include <algorithm>

// The type is written ::visibility because the member of the same name hides it inside the class.
UIButt::UIButt(const std::string& ID, int ATArr_int, bool active, bool accordion, bool advanced,
               bool RepeatButt, bool separador, const platform::Texture* normal, const Handlers& OnClick,
               const Handlers& OnDrag, const ::visibility& VS)
    : active(active), ATArr_int(ATArr_int), normal(normal), accordion(accordion), RepeatButt(RepeatButt),
      advanced(advanced), separador(separador), visibility(VS) {
    SetID(ID);
    NULL_ = false;
    for (const auto& fx : OnClick)
        OnClickHandlerArr.add(fx);
    for (const auto& fx : OnDrag)
        OnDragHandlerArr.add(fx);
}

UIButt::UIButt(const std::string& ID, int ATArr_int, bool active, bool accordion, bool advanced,
               bool RepeatButt, bool separador, const platform::Texture* normal, const Handlers& OnClick,
               const Handlers& OnDrag, const ::visibility& VS, KES::FxHandler::Callback conditions)
    : UIButt(ID, ATArr_int, active, accordion, advanced, RepeatButt, separador, normal, OnClick, OnDrag, VS) {
    // An empty callback is not added, so the button counts as having no conditions and
    // CheckVisibility shows it.
    if (conditions) VisibilityConditions.add(std::move(conditions));
}

// A hidden button ignores the click. OnClick itself does not check, so a direct call runs the
// handlers whatever the visibility.
void UIButt::TryClick(const KES::FxArgs& e) {
    if (active) OnClick(e);
}

void UIButt::OnClick(const KES::FxArgs& e) {
    OnClickHandlerArr.invoke(e);
}

void UIButt::TryDrag(const KES::FxArgs& e) {
    if (active) OnDrag(e);
}

void UIButt::OnDrag(const KES::FxArgs& e) {
    OnDragHandlerArr.invoke(e);
}

bool UIButt::CheckVisibility() {
    if (VisibilityConditions.empty()) {
        active = true;
        return true;
    }
    // The conditions get this button through UIBFx and write `active` themselves. One that writes
    // nothing leaves the earlier value, and where several assign it the last to run decides.
    VisibilityConditions.invoke(UIBFx(this));
    return active;
}

namespace {

template <class T>
void AddToFirstEmpty(std::vector<std::shared_ptr<T>>& slots, const std::shared_ptr<T>& item) {
    // Takes the first null slot and never grows the vector, so the size given to it is the
    // capacity.
    const auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free != slots.end()) *free = item;
}

// Moves the later slots forward over the first one carrying ID; false when none does.
template <class T> bool DeleteByID(std::vector<std::shared_ptr<T>>& slots, const std::string& ID) {
    const auto hit =
        std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s && s->ID() == ID; });
    if (hit == slots.end()) return false;
    std::move(hit + 1, slots.end(), hit);
    // Needed when the match is the last slot: nothing is moved then, and the deleted item would
    // stay. Deleting A from A, B, C leaves B, C and a null.
    slots.back() = nullptr;
    return true;
}

} // namespace

void UIGroup::Add_UIButt(const std::shared_ptr<UIButt>& B) {
    AddToFirstEmpty(UIbutts, B);
    ++Count;
}

void UIGroup::Delete_UIButt_byID(const std::string& ID) {
    // The count drops only when something was removed, so an unknown ID changes nothing.
    if (DeleteByID(UIbutts, ID)) --Count;
}

bool UIGroup::IsAnythingActive() const {
    for (const auto& b : UIbutts) {
        // Stopping at the first null relies on the slots being packed, which DeleteByID preserves
        // by closing the gap.
        if (!b) break;
        if (b->active) return true;
    }
    return false;
}

void UIGroup::DesenfaticeGroup() {
    for (const auto& b : UIbutts)
        if (b) b->enfatized = false;
}

std::size_t UIGroup::Walkable() const {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // number. With 10 slots, a count of 12 gives 10 and -1 gives 0.
    return std::min(UIbutts.size(), static_cast<std::size_t>(std::max(Count, 0)));
}

void UIBar::Add_UIGroup(const std::shared_ptr<UIGroup>& G) {
    AddToFirstEmpty(UIGroups, G);
    ++GroupCount;
}

void UIBar::Delete_UIGroups_byID(const std::string& ID) {
    if (DeleteByID(UIGroups, ID)) --GroupCount;
}

// Looks through all slots, whatever the counts say, and returns the first match in group order or
// null. The pointer does not own the button, so it must not be kept past the button's deletion.
UIButt* UIBar::Find_UIBUtt_byID(const std::string& ID) const {
    for (const auto& g : UIGroups) {
        if (!g) continue;
        for (const auto& b : g->UIbutts)
            if (b && b->ID() == ID) return b.get();
    }
    return nullptr;
}

void UIBar::DesenfaticeBar() {
    for (const auto& g : UIGroups)
        if (g) g->DesenfaticeGroup();
}

void UIBar::TranslateBar() {
    for (const auto& g : UIGroups)
        if (g) g->TranslateGroup();
}

std::size_t UIBar::Walkable() const {
    return std::min(UIGroups.size(), static_cast<std::size_t>(std::max(GroupCount, 0)));
}

void UIBar::CheckVisibilities() {
    // Hidden buttons are visited too, which is how they can come back. Unlike the drawing, which
    // skips an empty slot, this walk ends at the first one.
    for (std::size_t i = 0; i < Walkable() && UIGroups[i]; ++i) {
        UIGroup& g = *UIGroups[i];
        for (std::size_t j = 0; j < g.Walkable() && g.UIbutts[j]; ++j)
            g.UIbutts[j]->CheckVisibility();
    }
}
