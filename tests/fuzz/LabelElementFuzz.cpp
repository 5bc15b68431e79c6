// The label element reader on arbitrary text: every element under the root (or the root itself)
// is read as one label of a scene that holds the structure "E_A" with its record. It reads or
// fails with a reason, and a cloud never holds more points than its slots.
#include "FuzzInput.h"

#include "annotation/LabelRecords.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "net/LabelReader.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"

#include <cstdlib>

namespace {

void Prepare() {
    static const bool ready = [] {
        atlas::test::resetGlobals();
        atlas::fuzz::quietLog();
        auto object = platform::Scene::current().createObject("E_A");
        object->addComponent<AsignadorDeInformacion>();
        object->addComponent<KES::ATLAS_ObjDataKeeper>();
        KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        return true;
    }();
    (void)ready;
}

void Read(pugi::xml_node element) {
    const auto read = KES::DESERIALIZER_lib::Deserializar_LABEL_from_DOC_SUBFUNCTION(element);
    if (!read) return;
    const auto slots = static_cast<std::size_t>(KES::Pack::STAGEs().main.LABELs.multiple_POINTARRAY_Length);
    if (!read.value || read.value->multiple_surface_POINTARRAY.size() > std::max<std::size_t>(slots, 1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Prepare();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    const auto root = doc.document_element();
    Read(root);
    for (const auto& child : root.children())
        if (child.type() == pugi::node_element) Read(child);
    return 0;
}
