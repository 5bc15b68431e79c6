#include "annotation/LABELS_Script.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/PackAccess.h"
#include "net/LabelReader.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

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

void LABELS_Script::Resetar_Labels() {
    auto& labels = KES::GV::get().STAGEs.main.LABELs;
    if (labels.selectedLL) labels.selectedLL->hide_labels();
    labels = KES::GV_packs::LABELs();
}

KES::LABELS_lib::LabelPtr
LABELS_Script::Deserializar_LABEL_from_DOC(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                                           pugi::xml_node element, bool GenerarEtiqueta) {
    auto ready = [&](const std::string& error) {
        if (!TI || TI->ready) return;
        TI->error = !error.empty();
        TI->server_msg = error;
        TI->Set_ITEM_Ready();
    };
    const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(element);
    if (!read) {
        platform::Log::error("Label not read: " + read.error);
        ready(read.error);
        return nullptr;
    }
    const auto& list = KES::GV::get().STAGEs.main.LABELs.selectedLL;
    if (GenerarEtiqueta && list) {
        if (list->CheckDuplicateLabel(*read.value)) {
            platform::Log::warning("Label refused as a duplicate: " + read.value->ID());
            ready("");
            return nullptr;
        }
        list->Anadir_Label(read.value);
    }
    ready("");
    return read.value;
}

void LABELS_Script::TranslateLabels() {
    ++translations;
}
