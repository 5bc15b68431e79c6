#include "annotation/LABELS_Script.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"

#include <algorithm>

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

void LABELS_Script::Borrar_Punto_de_la_nube(const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP) {
    const auto& label = KES::Pack::STAGEs().main.LABELs.selectedLabel;
    if (!label || !CP) return;
    auto& cloud = label->multiple_surface_POINTARRAY;
    const auto it = std::find(cloud.begin(), cloud.end(), CP);
    if (it == cloud.end()) return;
    std::rotate(it, it + 1, cloud.end());
    cloud.back() = nullptr;
}
