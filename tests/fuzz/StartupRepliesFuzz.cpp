// A reply body as each of the start-up's two replies, through reply processing and then as the
// start-up reads it: the welcome reply (applied when its document was registered) and the
// sign-in reply (its user and session read from the item's resource id).
#include "FuzzInput.h"
#include "ReplyWorld.h"

#include "core/AtlasNotFound.h"
#include "core/GV_packs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "core/TaskItem.h"
#include "core/TextFields.h"
#include "core/WelcomeReply.h"
#include "net/DescargaPendiente.h"

#include <string>

namespace N = KES::ENLACER_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string body(atlas::fuzz::textOf(data, size));
    atlas::fuzz::ReplyWorld world;
    auto welcome = world.request(N::ATLAS_Instruction::DownloadWELCOME_MSG, "WELCOME", true);
    world.deliver(welcome, body, false, 3);
    const auto record = KES::Pack::RESOURCES().Resources_ARRAY.Find("WELCOMEMSG");
    if (const auto doc = std::dynamic_pointer_cast<KES::ATLAS_XmlDocument>(record); doc && doc->doc)
        static_cast<void>(KES::WELCOME_lib::Process_WelcomeMSG(*doc->doc, nullptr));

    auto signIn = world.request(N::ATLAS_Instruction::CheckLOGIN2, "LOGIN", true);
    const auto signInTask = signIn->TI;
    world.deliver(signIn, body, false, 3);
    if (signInTask->ready && !signInTask->error) {
        // As the sign-in reads it: the user id, then the session when there are exactly two parts.
        const auto parts = KES::TextFields::Split(signInTask->resource_id);
        KES::Pack::USER().Login(parts[0], parts.size() == 2 ? parts[1] : std::string(), "user", "");
    }
    return 0;
}
