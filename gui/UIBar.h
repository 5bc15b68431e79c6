#pragma once
// The toolbar model: a bar holds numbered group slots, a group numbered button slots, and a
// button its icon, caption index, layout flags and callback lists. Plain data; the window
// manager draws it and fills it at start-up.
#include "core/AtlasObject.h"
#include "core/FxHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

// Interface modes a button was meant for; informational, nothing reads it.
struct visibility {
    bool undefined = false, login = false, viewing_atlas = false, dissection = false, test_creation = false,
         loading_composition = false, initializring_test = false, ErrorMSG = false, ShowOptionsWindow = false,
         EditingLabel = false, ErrorREPORT = false, ActivateACCOUNT = false, ChangePASSWORD = false,
         IMGCREATOR = false, ForgotPASSWORD = false, Screnshot = false;
};

class UIButt;

// The argument that carries a button to its callbacks and its predicate.
class UIBFx : public KES::FxArgs {
  public:
    explicit UIBFx(UIButt* B) : B(B) {}
    UIButt* B;
};

class UIButt : public KES::ATLAS_OBJECT {
  public:
    using Handlers = std::vector<KES::FxHandler::Callback>;

    bool active = false;
    int ATArr_int = 0;
    std::string name, name_translated;
    const platform::Texture* normal = nullptr;
    bool accordion = false;
    bool RepeatButt = false, advanced = false, separador = false;
    KES::FxHandler OnClickHandlerArr; // empty: no list
    KES::FxHandler OnDragHandlerArr;
    ::visibility visibility;
    bool Hover = false, Hover_LAST = false;
    bool enfatized = false;
    KES::FxHandler VisibilityConditions; // empty: no predicate

    UIButt(const std::string& ID, int ATArr_int, bool active, bool accordion, bool advanced, bool RepeatButt,
           bool separador, const platform::Texture* normal, const Handlers& OnClick, const Handlers& OnDrag,
           const ::visibility& VS);
    UIButt(const std::string& ID, int ATArr_int, bool active, bool accordion, bool advanced, bool RepeatButt,
           bool separador, const platform::Texture* normal, const Handlers& OnClick, const Handlers& OnDrag,
           const ::visibility& VS, KES::FxHandler::Callback VisibilityConditions);

    // Only an active button runs its clicks; OnClick runs them whatever `active` is.
    void TryClick(const KES::FxArgs& e);
    void OnClick(const KES::FxArgs& e);
    void TryDrag(const KES::FxArgs& e);
    void OnDrag(const KES::FxArgs& e);
    // Runs the predicate, which writes `active`; without one the button is active.
    bool CheckVisibility();
};

class UIGroup : public KES::ATLAS_OBJECT {
  public:
    int Count = 0;
    bool active = true;
    std::vector<std::shared_ptr<UIButt>> UIbutts;

    explicit UIGroup(std::size_t length) : UIbutts(length) {}
    // Stores in the first empty slot (nothing when full) and raises Count in every case.
    void Add_UIButt(const std::shared_ptr<UIButt>& B);
    // An id that no slot carries changes nothing.
    void Delete_UIButt_byID(const std::string& ID);
    // Scans up to the first empty slot.
    bool IsAnythingActive() const;
    bool IsEverythingInactive() const { return !IsAnythingActive(); }
    void DesenfaticeGroup();
    void TranslateGroup() {}
    // The slots a walk may visit: Count, but never past the array.
    std::size_t Walkable() const;
};

class UIBar : public KES::ATLAS_OBJECT {
  public:
    bool expanded = false;
    float final_h = 0;
    bool height_expanded = false;
    int ActiveCount = 0;
    int GroupCount = 0;
    std::vector<std::shared_ptr<UIGroup>> UIGroups;

    void Add_UIGroup(const std::shared_ptr<UIGroup>& G);
    void Delete_UIGroups_byID(const std::string& ID);
    // Every slot of every group, empty slots skipped.
    UIButt* Find_UIBUtt_byID(const std::string& ID) const;
    void DesenfaticeBar();
    void TranslateBar();
    std::size_t Walkable() const;
    // The visibility walk: groups and buttons in order, an empty slot ends its level.
    void CheckVisibilities();
};
