#pragma once
// Which server answers a request, and the address of the server script it goes to.
#include "core/ComunicatingType.h"
#include "net/ResourceInf.h"

#include <memory>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

// The server kind for a request of row `CT` about item `file`: the main server without a row
// and for rows that never use an asset server; for "only if not mine" rows the main server when
// `file` holds "#" + the signed-in user's name + "#" (logged). Never fails.
SourceServer Choose_Server(const std::shared_ptr<ComunicatingType>& CT, std::string_view file);
// The script file of a row's SourceServerFile, e.g. "comgetdata.php"; "" for undefiend.
std::string ScriptFile(ENLACER_lib::SourceServerFile file);
// base + "/ss/" + script: the main server, or the asset server in use at the time of the call.
// Logs "SourceServerFile  UNDEFINED" + name and uses "" as the file when the row has none (or
// there is no row); gives "  ServerSource UNDEFINED  " for any other server kind.
std::string ScriptUrl(const ComunicatingType* CT, SourceServer server, ATLAS_Instruction instruction);
// Counts one error against each listed asset server whose domain equals `domain` exactly (a
// request address matches none). Never fails.
void AddErrorToAssetserver(std::string_view domain);
// True when a listed asset server's domain equals the text exactly.
bool IsAssetServerActive(std::string_view PreferedAsseServer);

} // namespace KES::ENLACER_lib
