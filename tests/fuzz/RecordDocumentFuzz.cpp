// Record documents straight into their readers, whatever their type says: the first byte picks
// the reader, the rest is the document. Each reader builds its record (or fails the item) and
// the records go to their receivers in the frames after.
#include "FuzzInput.h"
#include "ReplyWorld.h"

#include "net/ContentReplies.h"
#include "net/DescargaEnCurso.h"
#include "net/PendienteDeProcesamiento.h"
#include "net/ReplyHelpers.h"
#include "net/ServerResponse.h"
#include "net/ServiceReplies.h"
#include "support/platform/FreshPlatform.h"

#include <pugixml.hpp>

namespace N = KES::ENLACER_lib;

namespace {

using Reader = void (*)(const std::string& text, const std::shared_ptr<pugi::xml_document>& doc,
                        const N::PPPtr& PP);

// Entry for entry, this table runs parallel to kInstructionOf: both hold eleven, and a reader
// moved or added here needs the same change there. The first five readers take the raw text and
// parse it themselves, while the last six take the document already loaded.
const Reader kReaders[] = {
    [](const std::string& t, const auto&, const N::PPPtr& PP) { N::Deserializar_ESTRUCTURE(t, PP); },
    [](const std::string& t, const auto&, const N::PPPtr& PP) { N::Deserializar_Histology(t, PP); },
    [](const std::string& t, const auto&, const N::PPPtr& PP) { N::Deserializar_ENVIRONMENT(t, PP); },
    [](const std::string& t, const auto&, const N::PPPtr& PP) { N::Deserializar_Textura(t, PP); },
    [](const std::string& t, const auto&, const N::PPPtr& PP) { N::Deserializar_Mesh(t, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_TRANSLATION(d, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_ServerRESPONSE(*d, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_WelcomeMSG(d, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_MYIMGGALLERY(d, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_FRAMEWORK(d, PP); },
    [](const std::string&, const auto& d, const N::PPPtr& PP) { N::Deserializar_REMOTEERROR(d, PP); },
};

// Indexed by the pick that was bounded by the size of kReaders, so a shorter list here would be
// read past its end.
const N::ATLAS_Instruction kInstructionOf[] = {
    N::ATLAS_Instruction::DownloadESTRUCTURE,  N::ATLAS_Instruction::DownloadHISTOLOGY,
    N::ATLAS_Instruction::DownloadENVIRONMENT, N::ATLAS_Instruction::DownloadTEXTURE,
    N::ATLAS_Instruction::DownloadMESH,        N::ATLAS_Instruction::DownloadTRANSLATION,
    N::ATLAS_Instruction::CheckLOGIN2,         N::ATLAS_Instruction::DownloadWELCOME_MSG,
    N::ATLAS_Instruction::GetMYGALERYIMG,      N::ATLAS_Instruction::BROWSE,
    N::ATLAS_Instruction::DownloadPAG,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick with, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0) return 0;
    atlas::fuzz::ReplyWorld world;
    // A first byte of 13 gives 13 % 11 = 2, the environment reader.
    const std::size_t pick = data[0] % std::size(kReaders);
    const std::string text(atlas::fuzz::textOf(data + 1, size - 1));
    auto doc = std::make_shared<pugi::xml_document>();
    // The parse result is dropped on purpose of coverage: after malformed text the document holds
    // whatever was parsed before the error, perhaps nothing, and the reader must cope with that.
    doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    auto DP = world.request(kInstructionOf[pick], "ITEM", true);
    // The transfer carries no bytes, since the reader is called directly and the decoding and type
    // check that ReplyWorld::deliver goes through are bypassed.
    auto PP = std::make_shared<N::ATLAS_PendienteDeProcesamiento>(std::make_shared<N::DESCARGA_EN_CURSO>(DP));
    kReaders[pick](text, doc, PP);
    // These frames must run while world is alive, because its scene holds the receivers.
    atlas::test::runFrames(3);
    return 0;
}
