/*
 * Assembles reply texts by joining strings, then optionally encrypts and encodes them. Status
 * replies go through serviceReply, which escapes its values and hands the finished elements to
 * serviceReplyXml for the outer frame. Content records and packages build frames of their own.
 * wrap is a separate last step that a caller applies to a finished text.
 */
#include "peer/ReplyBuilder.h"

#include "core/AesCbc.h"
#include "core/EncBase64.h"
#include "platform/base/Log.h"

namespace atlas::peer {
namespace {

// Inserts both arguments as they are, so the text must already be escaped or be free of markup
// characters.
std::string element(std::string_view name, std::string_view escapedText) {
    std::string out = "<";
    out.append(name).append(">").append(escapedText).append("</").append(name).append(">");
    return out;
}

std::string base64Of(std::string_view bytes) {
    return KES::ENC_lib::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

std::string ReplyBuilder::serviceReply(std::string_view tipo, const ReplyValues& values) {
    std::string inner;
    // Only the value is escaped; the name must be a valid element name. Order and duplicates are
    // kept.
    for (const auto& [name, value] : values)
        inner += "    " + element(name, escape(value)) + "\n";
    return serviceReplyXml(tipo, inner);
}

std::string ReplyBuilder::serviceReplyXml(std::string_view tipo, std::string_view innerXml) {
    std::string out = "<KEDATA>\n  " + element("Tipo", escape(tipo)) + "\n  <COMPONENTES_PREDEFINIDOS>\n";
    // Placed without escaping, so the caller supplies well-formed elements with their own
    // indentation and line ends.
    out.append(innerXml);
    out += "  </COMPONENTES_PREDEFINIDOS>\n</KEDATA>\n";
    return out;
}

std::string ReplyBuilder::statusReply(std::string_view code, std::optional<std::string> resourceId) {
    ReplyValues values{{"RESPUESTA", std::string(code)}};
    // An absent id leaves the element out, while an empty one still produces an empty element.
    if (resourceId) values.emplace_back("RESOURCE_ID", *resourceId);
    return serviceReply("ServerRESPONSE", values);
}

std::string ReplyBuilder::contentRecord(std::string_view root, std::string_view tipo, std::string_view id,
                                        std::string_view sectionsXml) {
    std::string out = "<" + std::string(root) + ">\n  <Datos>\n    " + element("Tipo", escape(tipo)) +
                      "\n    " + element("ID", escape(id)) + "\n  </Datos>\n";
    // The sections follow the Datos block as its siblings and are not escaped, unlike tipo and id.
    out.append(sectionsXml);
    out += "</" + std::string(root) + ">\n";
    return out;
}

std::string ReplyBuilder::packageReply(const std::vector<PackageItem>& items) {
    std::string out = "<KEDATA>\n  " + element("Tipo", "PAQUETE") + "\n";
    for (const auto& item : items) {
        // The optional is tested for presence, so even an empty rawPayload replaces the encoded
        // reply. It is sent without escaping, which lets a test place broken content here.
        std::string payload = item.rawPayload ? *item.rawPayload : base64Of(item.reply);
        if (item.cdata) payload = "<![CDATA[" + payload + "]]>";
        out += "  <O>" + element("fileID", base64Of(item.id)) + element("bytes", payload) + "</O>\n";
    }
    out += "</KEDATA>\n";
    return out;
}

std::string ReplyBuilder::wrap(std::string_view text, ReplyForm form, const PeerKeys& keys) {
    std::string body(text);
    if (form.encrypted) {
        auto cipher = KES::ENC_lib::AesCbc::encrypt(reinterpret_cast<const uint8_t*>(body.data()),
                                                    body.size(), keys.defaultKey, keys.defaultIV);
        if (!cipher) {
            platform::Log::error("Peer: cannot encrypt a reply: " + cipher.error);
            // Returns before the Base64 step, so a failed encryption gives an empty body in either
            // form.
            return {};
        }
        body.assign(cipher.value.begin(), cipher.value.end());
    }
    // Encoding comes after encryption, so a reader must undo Base64 first and decrypt second.
    if (form.base64) body = base64Of(body);
    return body;
}

std::string ReplyBuilder::escape(std::string_view text) {
    std::string out;
    // Works on one input character at a time, so the ampersands of the entities it adds are not
    // escaped again.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace atlas::peer
