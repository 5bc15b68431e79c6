#pragma once
// The labels controller on "ARRAYS". For now it keeps what the camera asks of it: the text labels
// hidden while the camera turns, and a request to re-check which labels are visible.
#include "platform/scene/Component.h"

#include <cstdint>

class LABELS_Script : public platform::Component {
  public:
    // Frame in which the text labels were last hidden; they show again on the next frame.
    int64_t GUITextLabelsHiddenFrame = -1;
    int visibilityChecks = 0;
    bool lastCheckInBackground = false;
    // Raised while the camera moves: the label placement waits for it to settle.
    bool waiting_to_finish_visibility = false;

    void Hide_GUITextLabels();
    bool GUITextLabelsHidden() const;
    void Comprobar_visibilidad_del_labels(bool enBackground);
};
