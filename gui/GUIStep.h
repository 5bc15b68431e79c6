#pragma once
// The interface modes.
namespace KES::GUI_lib {

enum class GUIStep {
    undefined = 0,
    dissection = 3,
    puzzle = 4,
    creatingTexturePreview = 5,
    loading_composition = 6,
    initializring_test = 7,
    EditingLabel = 10,
    EditingColorBalls = 11,
    TableViewer = 34,
};

// The member name, for logs.
const char* GUIStepName(GUIStep step);

} // namespace KES::GUI_lib
