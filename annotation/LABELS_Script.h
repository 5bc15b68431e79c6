#pragma once
// The labels controller on "ARRAYS". For now it keeps what the camera asks of it: the text labels
// hidden while the camera turns, and a request to re-check which labels are visible.
#include "annotation/LabelRecords.h"
#include "core/TaskItem.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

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

    // The composition's labels: the scene's list starts empty, then each label element is read
    // into it. The task item completes when the label is taken, refused as a duplicate or
    // unreadable, so that a load never waits for it.
    void Resetar_Labels();
    KES::LABELS_lib::LabelPtr Deserializar_LABEL_from_DOC(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                                                          pugi::xml_node element, bool GenerarEtiqueta);
    // Asks for the label texts in the current language (counted until the texts come with it).
    void TranslateLabels();
    int translations = 0;
};
