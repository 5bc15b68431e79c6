#include "annotation/LABELS_Script.h"

#include "platform/base/FrameClock.h"

void LABELS_Script::Hide_GUITextLabels() {
    GUITextLabelsHiddenFrame = platform::FrameClock::frameCount();
}

bool LABELS_Script::GUITextLabelsHidden() const {
    return GUITextLabelsHiddenFrame == platform::FrameClock::frameCount();
}

void LABELS_Script::Comprobar_visibilidad_del_labels(bool enBackground) {
    ++visibilityChecks;
    lastCheckInBackground = enBackground;
}
