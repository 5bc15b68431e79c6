/*
 * Moves one of the stage's in-play counters by one when an object's state flips, and leaves it
 * alone otherwise.
 */
#include "render/SceneCounters.h"

#include "core/AtlasStage.h"
#include "core/ObjDatArray.h"
#include "core/PackAccess.h"

namespace KES::ASIGNADORES_lib {
namespace {
// Returns a reference, so the caller's += lands in the list itself. The hidden case leaves the
// switch to share the final return.
int& counterOf(SceneCounter counter) {
    auto& list = Pack::STAGEs().main.GOs.InPlay;
    switch (counter) {
    case SceneCounter::selected:
        return list.n_selected;
    case SceneCounter::colored:
        return list.n_colored;
    case SceneCounter::cortadoplano:
        return list.n_cortadoplano;
    case SceneCounter::cortadoesferico:
        return list.n_cortadoesferico;
    case SceneCounter::hidden:
        break;
    }
    return list.n_hidden;
}
} // namespace

void StepSceneCounter(SceneCounter counter, bool was, bool now) {
    if (was != now) counterOf(counter) += now ? 1 : -1;
}

} // namespace KES::ASIGNADORES_lib
