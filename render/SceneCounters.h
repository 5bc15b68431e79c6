#pragma once
// The counters of the current scene's in-play list that the render-state records keep: they
// move there whichever list holds the object.
namespace KES::ASIGNADORES_lib {

enum class SceneCounter { selected, colored, cortadoplano, cortadoesferico, hidden };

// Adds 1 when `now` turns true, subtracts 1 when it turns false.
void StepSceneCounter(SceneCounter counter, bool was, bool now);

} // namespace KES::ASIGNADORES_lib
