// Composition documents from arbitrary text through the check and every section reader the
// loader calls before it builds anything.
#include "FuzzInput.h"

#include "composition/EnvironmentReading.h"

#include <pugixml.hpp>

namespace EL = KES::ENVIRONMENT_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto text = atlas::fuzz::textOf(data, size);
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return 0;
    static_cast<void>(EL::CheckDocument(doc));
    const pugi::xml_node datos = EL::HeaderOf(doc);
    EL::ReadStageType(datos);
    EL::ReadCompositionId(datos);
    EL::ReadAnticopy(datos, "id", "user");
    EL::ReadDatasize(datos);
    static_cast<void>(EL::ReadOnLoadMsg(doc));
    static_cast<void>(EL::ReadHtmlInformation(doc));
    EL::ReadResolution(doc);
    EL::ReadCameraTarget(doc);
    EL::ReadCameraOrbit(doc);
    EL::ReadPuzzleAlias(doc);
    return 0;
}
