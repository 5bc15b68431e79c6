#pragma once
// Scene kinds and the ways a composition load treats the current scene.
namespace KES::ENVIRONMENT_lib {

enum class ATLAS_StageTypes { undefined = 0, Basic3DViewer = 1, HtmlLayout = 2 };
enum class LoadMode {
    undefined = 0,
    ACTUALIZAR = 1,
    ANADIR = 2,
    RESTAR = 3,
    STATER = 4,
    DOWNLOADRESOURCES = 5
};
enum class AfterLoad { undefined, nothing, timeline, table, hotcomp, slider, browser, html };

} // namespace KES::ENVIRONMENT_lib
