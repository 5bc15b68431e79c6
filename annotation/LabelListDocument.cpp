// The label list as a standalone content record.
#include "annotation/LabelElementWriter.h"
#include "annotation/LabelRecords.h"

#include <memory>

namespace KES::LABELS_lib {

void ATLAS_LabelList::RefreshXMLDocument() {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = document->append_child("LABELLIST");
    pugi::xml_node datos = root.append_child("Datos");
    datos.append_child("Tipo").text().set("LABELLIST");
    datos.append_child("ID").text().set(ID().c_str());
    pugi::xml_node labels = root.append_child("LABELS");
    // An empty slot does not end the walk: a label behind it is still written.
    for (const auto& label : Labels) {
        if (!label || label->texto.FullMsg().empty()) continue;
        WriteLabelElement(labels, *label, LabelElementForm::document);
    }
    doc = std::move(document);
}

} // namespace KES::LABELS_lib
