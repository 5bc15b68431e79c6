#pragma once
// The label renderer's GUI pass (on "GUI"); the labels are drawn by the GUI controller's
// overlays, so its own pass draws nothing. The controller switches it off while a preview of
// the scene is captured.
#include "platform/scene/Component.h"

class GUI_LabelsRenderer : public platform::Component {};
