#pragma once
// The request sender: one per attempt of one request. Its routine moves the request from the
// pending table to the in-progress table, builds and protects the fields, sends the GET or POST
// and follows the transfer until the reply (or the transport's error) is in the record. The
// request key and the protected values never reach the log.
#include "core/ComunicatingType.h"
#include "net/DownloadRecords.h"
#include "net/WwwForm.h"
#include "platform/http/HttpRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KES::ENLACER_lib {

class DOWNLOAD_HELPER {
  public:
    struct WWWField {
        WWWField() = default;
        WWWField(std::string field, std::string valor) : field(std::move(field)), valor(std::move(valor)) {}
        std::string field;
        std::string valor;
        bool empty() const { return field.empty() && valor.empty(); }
    };
    static constexpr std::size_t kFieldSlots = 30;

    std::array<WWWField, kFieldSlots> Fields;
    float TimeWithoutInteraction = 0;

    // The state of the attempt, for the transfer monitor and the reply check.
    std::shared_ptr<DESCARGA_EN_CURSO> DeC;
    int64_t startFrame = 0;
    RequestType method = RequestType::undefined;
    std::string instructionName;
    // The GET address (it carries the protected fields: never logged).
    std::string address;
    std::shared_ptr<platform::HttpRequest> request;

    // Makes the sender for `DP` and starts its send routine on `MB`, which runs at once up to its
    // first wait: `DP` has left the pending table and its in-progress record is listed when this
    // returns. nullptr (logged, nothing started) without a host or a request; a request without
    // descriptor is taken out of the pending table and its task item failed.
    static std::shared_ptr<DOWNLOAD_HELPER> Start(const std::shared_ptr<DESCARGA_PENDIENTE>& DP,
                                                  platform::Component* MB);

    // Protects the field with the request key and stores it in the first empty slot; dropped
    // (warning) when all slots are taken. A value that cannot be protected (keys missing) marks
    // the attempt as not sendable.
    void AddObfuscatedField(std::string_view fieldName, std::string_view fieldValue, std::string_view RKey);
    // The query of a GET: the filled slots, "EncDis=1&" when encryption is off, "RKey=..&EncV2=1&",
    // then, unless cacheable, a bare cache-busting token and "&". Never fails.
    std::string FieldsToGet(std::string_view RKey, bool Cacheable) const;
    // Adds "RKey", "EncV2", "EncDis" (when encryption is off) and the filled slots. Never fails.
    void FieldsToForm(WWWForm& form, std::string_view RKey) const;
    // The packed encoding of the same fields (gzip then Base64); no request uses it.
    std::string CreateDataString(std::string_view RKey, bool Cacheable) const;
    std::string FieldsToGet_SERIALIZED(std::string_view RKey, bool Cacheable) const;
    void FieldsToForm_SERIALIZED(WWWForm& form, std::string_view RKey) const;
    // The first header value holding "HTTP"; otherwise logs the headers (cookie and
    // authorisation values hidden) and gives "HTTP header NOT FOUND".
    static std::string GetHTTPHeader(const std::vector<std::pair<std::string, std::string>>& responseHeaders);

    // Whether every field could be protected.
    bool Sendable() const { return sendable_; }
    std::size_t FilledFields() const;

  private:
    bool sendable_ = true;
};

// The send routine of one attempt (see DOWNLOAD_HELPER::Start).
platform::Routine DOWNLOAD_And_DECRYPT_XML_SUBFUNCTION(std::shared_ptr<DOWNLOAD_HELPER> self,
                                                       std::shared_ptr<DESCARGA_PENDIENTE> DP,
                                                       platform::Component* MB);

} // namespace KES::ENLACER_lib
