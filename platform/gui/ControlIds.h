#pragma once
// Control ids: stable from pass to pass while a window draws the same controls in the same
// order; a control given a name keeps its id whatever is drawn before it (names are meant to be
// unique in their window: two controls of one name share an id). Ids are positive; 0 means no
// control.
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class ControlIds {
  public:
    void beginPass();
    // The id of the next control of `window`; `name` (may be empty) replaces the counting.
    int next(int window, int kind, std::string_view name);
    // Counts `count` unnamed controls of `window` that are not drawn, so those after keep their ids.
    void skip(int window, int count);
    // The name the control of that id carried in this pass or the previous one ("" if none).
    std::string nameOf(int id) const;
    // The id the named control carried (this pass first), 0 if none.
    int idNamed(std::string_view name) const;

  private:
    std::unordered_map<int, int> counters_;
    std::unordered_map<int, std::string> names_, lastNames_;
};

} // namespace platform
