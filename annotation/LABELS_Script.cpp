#include "annotation/LABELS_Script.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "interaction/AA_lib.h"
#include "net/LabelReader.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

void LABELS_Script::Hide_GUITextLabels() {
    GUITextLabelsHiddenFrame = platform::FrameClock::frameCount();
}

bool LABELS_Script::GUITextLabelsHidden() const {
    return GUITextLabelsHiddenFrame == platform::FrameClock::frameCount();
}

void LABELS_Script::Borrar_Punto_de_la_nube(const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP) {
    const auto& label = KES::Pack::STAGEs().main.LABELs.selectedLabel;
    if (!label || !CP) return;
    // The label's own removal keeps its last point; the anchor and hull follow the new cloud.
    label->Borrar_Punto_de_la_nube(*CP);
    label->Comprobar_Visibilidad();
    label->Refresh_ConvexHull();
}

void LABELS_Script::Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
    const KES::HITTING_lib::HitPointPtr& hit) {
    ++CloudPointsAdded;
    const auto& labels = KES::Pack::STAGEs().main.LABELs;
    if (!labels.selectedLabel || !hit || hit->NULL_hit) return;
    labels.selectedLabel->Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
        *hit, labels.multiple_POINTARRAY_Length);
    labels.selectedLabel->Comprobar_Visibilidad();
    labels.selectedLabel->Refresh_ConvexHull();
}

void LABELS_Script::Toogle_EtiquetarNuevoPunto() {
    KES::AA_lib::Toggle_MouseTool(KES::AA_lib::mouseTool::etiquetando_cloud);
}

void LABELS_Script::Resetar_Labels() {
    auto& labels = KES::Pack::STAGEs().main.LABELs;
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
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (GenerarEtiqueta && list) {
        if (list->CheckDuplicateLabel(*read.value)) {
            platform::Log::warning("Label refused as a duplicate: " + read.value->ID());
            ready("");
            return nullptr;
        }
        list->Anadir_Label(read.value);
    }
    // The item completes once the translations the text names have arrived (at once for none).
    Translate(TI, read.value, read.value->texto);
    return read.value;
}

void LABELS_Script::Translate(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                              const KES::LABELS_lib::LabelPtr& label, KES::TRANS_lib::TransHelper& text) {
    // The text is its own recipient; the pointer keeps its label alive while requests run.
    const std::shared_ptr<KES::TRANS_lib::TransHelper> recipient(label, &text);
    KES::TRANS_lib::parseTRANSLATION_init(TI, text.TransMsg, KES::ENLACER_lib::Recipiente(recipient));
}

void LABELS_Script::TranslateLabels() {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>(std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    if (!MT) return;
    auto main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main", "Main"));
    auto latin = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("MainLatin", "MainLatin"));
    main->Set_ITEM_Ready();
    latin->Set_ITEM_Ready();
    for (int i = 0; i < list->count && i < static_cast<int>(list->Labels.size()); ++i) {
        const auto& label = list->Labels[static_cast<std::size_t>(i)];
        if (!label) continue;
        Translate(main, label, label->texto);
        Translate(latin, label, label->textoLATIN);
    }
}
