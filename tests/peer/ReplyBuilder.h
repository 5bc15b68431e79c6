#pragma once
// Reply bodies as the server scripts write them: service replies with their type as the first
// child of KEDATA on an indented line (so "<Tipo>" starts at index 11), status replies, content
// records, packages, and the envelope forms (plain or encrypted with the default key, each
// optionally as Base64).
#include "peer/PeerKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atlas::peer {

struct ReplyForm {
    bool encrypted = false; // AES with the default key and IV
    bool base64 = false;    // applied last
};

struct PackageItem {
    std::string id;                        // the item id (sent as Base64)
    std::string reply;                     // the item's own reply bytes (sent as Base64)
    bool cdata = false;                    // wrap the payload in CDATA
    std::optional<std::string> rawPayload; // sent instead of Base64(reply), for broken items
};

using ReplyValues = std::vector<std::pair<std::string, std::string>>;

class ReplyBuilder {
  public:
    // "<KEDATA>\n  <Tipo>T</Tipo>\n  <COMPONENTES_PREDEFINIDOS>\n    <name>value</name>...". Values
    // are escaped. Never fails.
    static std::string serviceReply(std::string_view tipo, const ReplyValues& values);
    // The same with `innerXml` placed unchanged inside COMPONENTES_PREDEFINIDOS. Never fails.
    static std::string serviceReplyXml(std::string_view tipo, std::string_view innerXml);
    // A "ServerRESPONSE" with RESPUESTA and, when given, RESOURCE_ID. Never fails.
    static std::string statusReply(std::string_view code,
                                   std::optional<std::string> resourceId = std::nullopt);
    // "<root>\n  <Datos>\n    <Tipo>T</Tipo>\n    <ID>id</ID>\n  </Datos>\n" + sectionsXml + "</root>".
    static std::string contentRecord(std::string_view root, std::string_view tipo, std::string_view id,
                                     std::string_view sectionsXml = {});
    // A "PAQUETE" reply with one "<O>" per item. Never fails.
    static std::string packageReply(const std::vector<PackageItem>& items);
    // The body in the given form; "" when encryption is asked for and the keys are missing.
    static std::string wrap(std::string_view text, ReplyForm form, const PeerKeys& keys);
    // "&", "<", ">" and quotes as entities. Never fails.
    static std::string escape(std::string_view text);
};

} // namespace atlas::peer
