/*
 * Chooses the kind of server for a request, builds the address of its script and keeps the error
 * counts of the asset servers. Choose_Server yields a SourceServer, and ScriptUrl turns such a
 * value into an address. The base is read from the shared ENLACER pack at each call, so a newly
 * chosen asset server shows up in the next address.
 */
#include "net/ServerChoice.h"

#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {
namespace {

const char* SourceServerName(SourceServer server) {
    switch (server) {
    case SourceServer::mainserver:
        return "mainserver";
    case SourceServer::assetserver:
        return "assetserver";
    default:
        return "undefiend";
    }
}

} // namespace

SourceServer Choose_Server(const std::shared_ptr<ComunicatingType>& CT, std::string_view file) {
    if (!CT) return SourceServer::mainserver;
    switch (CT->use_assetserver) {
    case UseAssetServer::onlyifnotmine: {
        // The marks on both sides make the name match as a whole: for user "ana", "x#ana#1" goes
        // to the main server, but "x#mariana#1" goes to an asset server.
        const std::string mine = "#" + Pack::USER().CREDS.GetUser() + "#";
        const SourceServer chosen =
            file.find(mine) != std::string_view::npos ? SourceServer::mainserver : SourceServer::assetserver;
        platform::Log::message("Choosing server for:  " + std::string(file) + "  " +
                               SourceServerName(chosen));
        return chosen;
    }
    case UseAssetServer::always:
        return SourceServer::assetserver;
    default:
        return SourceServer::mainserver;
    }
}

std::string ScriptFile(ENLACER_lib::SourceServerFile file) {
    using F = ENLACER_lib::SourceServerFile;
    switch (file) {
    case F::secure:
    case F::edit:
        return "comsecure.php";
    case F::getdata:
        return "comgetdata.php";
    case F::welcome:
        return "comwelcome.php";
    case F::login:
        return "comlogin.php";
    case F::virtualfolder:
        return "comvirtualfolder.php";
    case F::menu:
        return "commenu.php";
    // ScriptUrl takes the empty text as the sign that the row names no script.
    default:
        return "";
    }
}

std::string ScriptUrl(const ComunicatingType* CT, SourceServer server, ATLAS_Instruction instruction) {
    std::string file = CT ? ScriptFile(CT->SourceServerFile) : std::string();
    // Only logged: the address is still built and then ends in "/ss/". `instruction` serves this
    // message alone.
    if (file.empty()) platform::Log::error("SourceServerFile  UNDEFINED" + InstructionName(instruction));
    const auto& net = Pack::ENLACER();
    switch (server) {
    case SourceServer::mainserver:
        return net.mainserver + "/ss/" + file;
    case SourceServer::assetserver:
        return net.assetsserver + "/ss/" + file;
    default:
        return "  ServerSource UNDEFINED  ";
    }
}

void AddErrorToAssetserver(std::string_view domain) {
    for (auto& server : Pack::ENLACER().assetsserver_array) {
        // The loop goes on after a match, so a domain listed twice is counted in both entries.
        if (server.domain != domain) continue;
        ++server.errors;
        platform::Log::warning("AddErrorToAssetserver   " + server.domain + "    " +
                               std::to_string(server.errors));
    }
}

bool IsAssetServerActive(std::string_view PreferedAsseServer) {
    for (const auto& server : Pack::ENLACER().assetsserver_array)
        if (server.domain == PreferedAsseServer) return true;
    return false;
}

} // namespace KES::ENLACER_lib
