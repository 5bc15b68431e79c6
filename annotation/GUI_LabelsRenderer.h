#pragma once
// The label renderer (on "GUI"): it finds its peers at creation and draws nothing itself, since
// the GUI controller draws the labels through the labels controller. The controller switches it
// off whenever the labels are not drawn.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GUI_LabelsRenderer : public platform::Component {
  public:
    // Found at creation; none when absent.
    platform::Ref<platform::Component> LABELS_Script, TEST_Script, GUI_CONTROLLER;

    void onCreate() override;
    // Draws nothing.
    void render() {}
};
