// The authoring export run from the command line against the loopback HTTPS peer: the developer
// form sets the fields and triggers, the structures are uploaded to the authoring endpoint and a
// pack is requested and saved.
#include "AtlasProcess.h"
#include "LoopbackRun.h"

#include "core/EncUrlEscape.h"
#include "peer/AccountServer.h"
#include "peer/PeerRouter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;

// Splits first and unescapes afterwards, so an escaped & or = stays inside its value:
// "a=1&b=x%3Dy" gives a = "1" and b = "x=y". A part without = is dropped, and a repeated name
// keeps its last value.
std::map<std::string, std::string> FormFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t from = 0;
    // With "a=1" the only part ends at 3, from becomes 4 and the loop stops. An empty body or a
    // trailing & gives one empty part, which is dropped.
    while (from <= body.size()) {
        auto amp = body.find('&', from);
        if (amp == std::string::npos) amp = body.size();
        const std::string pair = body.substr(from, amp - from);
        const auto eq = pair.find('=');
        if (eq != std::string::npos)
            fields[KES::ENC_lib::UrlUnescape(pair.substr(0, eq))] =
                KES::ENC_lib::UrlUnescape(pair.substr(eq + 1));
        from = amp + 1;
    }
    return fields;
}

// Every entry is closed by a $, so "E$E$" counts as 2.
int Entries(const std::string& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), '$'));
}

// Requests for /ss/special.php are recorded and answered here; all others go to the router. The
// handler can run on another thread than the test, so special is touched only under the mutex.
class AuthoringRun : public atlas::test::LoopbackRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be asked
        // about here.
        if (HasFatalFailure()) return;
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        accounts.install(*router);
        StartPeer([this](const PeerRequest& r) {
            if (r.path != "/ss/special.php") return (*router)(r);
            std::lock_guard lock(mutex);
            special.push_back(FormFields(r.body));
            // Both replies are fixed texts that the test looks for later; the 2 is not counted
            // from the request.
            return PeerReply::of(special.back()["fx"] == "CreatePACK" ? "PACK-BYTES" : "stored 2");
        });
    }
    std::unique_ptr<PeerRouter> router;
    std::mutex mutex;
    std::vector<std::map<std::string, std::string>> special;
};

TEST_F(AuthoringRun, StructuresAreUploadedAndAPackIsSaved) {
    // Two identical whole pieces and "short" are joined by % below. The upload is expected to hold
    // two entries, so the repeat is kept and "short" is left out.
    const std::string piece = "E_calcaneus_right$HUESO$t_101$M_calcaneus$$$$0$1$2$$";
    const auto run =
        atlas::test::runAtlas({"--headless", "--fixed-step",
                               "--frames",   "240",
                               "--config",   Config(),
                               "--data-dir", Data(),
                               "--set",      "AssetsCreator.DISABLEUPLOADING=false",
                               "--set",      "AssetsCreator.E_parser=" + piece + "%" + piece + "%short",
                               "--set",      "AssetsCreator.E_SEND=true",
                               "--set",      "AssetsCreator.pack_id=foot",
                               "--set",      "AssetsCreator.fnd_listado=ITEM#1001",
                               "--set",      "AssetsCreator.P_SEND=true",
                               "--set",      "AssetsCreator.NOFIELD=1"});
    // NOFIELD does not exist, yet the run must still succeed and only report it.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.linesWith("--set AssetsCreator.NOFIELD: no such field").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith("Finished Uploading :  stored 2").size(), 1u) << run.output;
    EXPECT_EQ(run.linesWith(" PACK CREADO foot").size(), 1u) << run.output;
    // The file is named after pack_id and must hold the peer's reply unchanged.
    std::ifstream pack(dir / "data" / "foot.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(pack), {}), "PACK-BYTES");
    std::lock_guard lock(mutex);
    ASSERT_EQ(special.size(), 2u);
    // Looked up by its fx value, so the order of the two requests does not matter.
    const auto upload =
        std::find_if(special.begin(), special.end(), [](auto& f) { return f["fx"] == "PutOnDataStorage"; });
    ASSERT_NE(upload, special.end());
    EXPECT_EQ(Entries((*upload)["md5hash_listado"]), 2);
    EXPECT_EQ(Entries((*upload)["b64data_listado"]), 2);
    EXPECT_EQ((*upload)["tipo_listado"], "E$E$");
}

} // namespace
