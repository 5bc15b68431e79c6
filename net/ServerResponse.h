#pragma once
// The status reply handler: the status code and resource id go into the request's task item,
// failure codes set its error, the not-found codes serve a not-found marker, then it is ready.
#include "net/ReplyHelpers.h"

#include <pugixml.hpp>

namespace KES::ENLACER_lib {

// Reads COMPONENTES_PREDEFINIDOS/RESPUESTA and RESOURCE_ID, applies the code's effects and
// completes the task item (a request without one uses a throwaway item); resets the transfer
// record. A reply without RESPUESTA completes the item with `error` and an empty `server_msg`
// (logged). A code outside the table counts as success (warning). Never fails.
void Deserializar_ServerRESPONSE(const pugi::xml_document& doc, const PPPtr& PP);
// Whether the status reply fails its request: no RESPUESTA, or a failure code. Never fails.
bool ReportsFailure(const pugi::xml_document& doc);

} // namespace KES::ENLACER_lib
