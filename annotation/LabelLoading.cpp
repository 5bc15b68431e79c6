// Labels taken out of a composition, label list requests and the translations of label texts.
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "net/LabelReader.h"
#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace {

using KES::LABELS_lib::LabelPtr;
using TaskPtr = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;

void Complete(const TaskPtr& TI, const std::string& error) {
    if (!TI || TI->ready) return;
    TI->error = !error.empty();
    TI->server_msg = error;
    TI->Set_ITEM_Ready();
}

std::shared_ptr<KES::TASK_lib::MultiTASK> NewTask() {
    return KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>(std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
}

void Rewrap(KES::LABELS_lib::ATLAS_Labels& label) {
    label.WrapText(KES::Pack::GUIs().ToolTipWrap);
}

} // namespace

LabelPtr LABELS_Script::Deserializar_LABEL_from_DOC(const TaskPtr& TI, pugi::xml_node element,
                                                    bool GenerarEtiqueta) {
    const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(element);
    if (!read) {
        platform::Log::error("Label not read: " + read.error);
        Complete(TI, read.error);
        return nullptr;
    }
    const LabelPtr& label = read.value;
    if (CheckDuplicateLabel(*label)) {
        platform::Log::warning("Label refused as a duplicate: " + label->ID());
        Complete(TI, "");
        return label;
    }
    // The item completes once the translations the text names have arrived (at once for none).
    Translate(TI, label, label->texto);
    if (GenerarEtiqueta) {
        Rewrap(*label);
        // Its first step stores the label, so a repeated label further on is seen as a duplicate.
        startRoutine(WaitToLoadComp_to_Add_Label(TI, label));
    }
    return label;
}

platform::Routine LABELS_Script::WaitToLoadComp_to_Add_Label(TaskPtr TI, LabelPtr label) {
    Anadir_Label(label);
    // Off while the composition loads; then back to what the document says, so that a label
    // saved switched off stays off.
    const bool active = label->active;
    label->active = false;
    for (;;) {
        const auto* controller = dynamic_cast<GUI_CONTROLLER*>(GUI_CONTROLLER_Script.get());
        if (!controller || controller->GetCurrentStep() != KES::GUI_lib::GUIStep::loading_composition) break;
        co_await platform::wait::NextFrame{};
    }
    label->active = active;
    Translate(TI, label, label->texto);
}

void LABELS_Script::Translate(const TaskPtr& TI, const LabelPtr& label, KES::TRANS_lib::TransHelper& text) {
    // The text is its own recipient; the pointer keeps its label alive while requests run.
    const std::shared_ptr<KES::TRANS_lib::TransHelper> recipient(label, &text);
    KES::TRANS_lib::parseTRANSLATION_init(TI, text.TransMsg, KES::ENLACER_lib::Recipiente(recipient));
}

void LABELS_Script::Translate_selectedLabel() {
    const auto label = KES::Pack::STAGEs().main.LABELs.selectedLabel;
    auto MT = NewTask();
    if (!label || !MT) return;
    const std::string id = "Translate_selectedLabel" + std::to_string(static_cast<int>(MT->Count));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(id, id));
    Translate(TI, label, label->texto);
    Rewrap(*label);
}

void LABELS_Script::TranslateLabels(const std::shared_ptr<KES::LABELS_lib::ATLAS_LabelList>& list) {
    if (!list) return;
    auto MT = NewTask();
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

void LABELS_Script::Redescargar_LabelList(const std::string& itemID, const TaskPtr& TI) {
    platform::Log::message("Redescargando  " + itemID);
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        TI, itemID, KES::ENLACER_lib::Recipiente(std::vector<std::string>{"LOAD_LL", itemID}),
        KES::ENLACER_lib::ATLAS_Instruction::DownloadLABELLIST);
}
