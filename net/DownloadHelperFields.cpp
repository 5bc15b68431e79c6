// The wire encodings of a sender's fields: the GET query, the form, the packed variant.
#include "net/DownloadHelper.h"

#include "core/ENC_lib.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cctype>

namespace KES::ENLACER_lib {
namespace {

// Read afresh at each call, so the switch must not change between protecting the fields and
// encoding them: the EncDis mark would then no longer describe the values.
bool EncryptionDisabled() {
    return Pack::ENLACER().EncryptionDisabled;
}

// Changes at least every second; the server never reads it.
std::string CacheBustingToken() {
    return ENC_lib::Md5Sum(platform::LocalClock::nowText());
}

bool HoldsSecrets(std::string name) {
    // The name is a copy, so lowering it in place leaves the caller's header untouched.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("cookie") != std::string::npos || name.find("authorization") != std::string::npos;
}

} // namespace

void DOWNLOAD_HELPER::AddObfuscatedField(std::string_view fieldName, std::string_view fieldValue,
                                         std::string_view RKey) {
    auto slot = std::find_if(Fields.begin(), Fields.end(), [](const WWWField& f) { return f.empty(); });
    // The test comes before the protection step, so a field without a slot is dropped without
    // affecting whether the attempt can be sent.
    if (slot == Fields.end()) {
        platform::Log::warning("AddObfuscatedField: no free field slot; field dropped");
        return;
    }
    // Name and value may both come back changed; the slot stores what is to be sent, not what was
    // passed in.
    auto field = ENC_lib::ProtectField(fieldName, fieldValue, RKey, EncryptionDisabled());
    if (field.value.empty()) sendable_ = false;
    *slot = WWWField(std::move(field.name), std::move(field.value));
}

// Counts a slot as filled when either its name or its value has text, the same test the encoders
// use to skip slots.
std::size_t DOWNLOAD_HELPER::FilledFields() const {
    return static_cast<std::size_t>(
        std::count_if(Fields.begin(), Fields.end(), [](const WWWField& f) { return !f.empty(); }));
}

std::string DOWNLOAD_HELPER::FieldsToGet(std::string_view RKey, bool Cacheable) const {
    std::string query;
    // Escaping keeps an "&" or "=" inside a value from being read as the start of another field.
    for (const auto& f : Fields)
        if (!f.empty()) query += ENC_lib::UrlEscape(f.field) + "=" + ENC_lib::UrlEscape(f.valor) + "&";
    if (EncryptionDisabled()) query += "EncDis=1&";
    query += "RKey=" + ENC_lib::UrlEscape(RKey) + "&EncV2=1&";
    if (!Cacheable) query += CacheBustingToken() + "&";
    return query;
}

void DOWNLOAD_HELPER::FieldsToForm(WWWForm& form, std::string_view RKey) const {
    // The key and the marks go in ahead of the slots, the reverse of the GET query; the values are
    // handed over unescaped.
    form.AddField("RKey", std::string(RKey));
    form.AddField("EncV2", "1");
    if (EncryptionDisabled()) form.AddField("EncDis", "1");
    for (const auto& f : Fields)
        if (!f.empty()) form.AddField(f.field, f.valor);
}

std::string DOWNLOAD_HELPER::CreateDataString(std::string_view RKey, bool Cacheable) const {
    std::string data;
    for (const auto& f : Fields)
        if (!f.empty()) data += f.field + "," + f.valor + "&";
    data += "RKey," + std::string(RKey) + "&EncV2=1&";
    // The token is made from the clock's ticks, so packing the same fields twice normally gives
    // different text unless they are cacheable.
    if (!Cacheable) data += "T," + ENC_lib::Md5Sum(std::to_string(platform::LocalClock::nowTicks())) + "&";
    return ENC_lib::StrToB64GZipped(data);
}

std::string DOWNLOAD_HELPER::FieldsToGet_SERIALIZED(std::string_view RKey, bool Cacheable) const {
    return "data=" + ENC_lib::UrlEscape(CreateDataString(RKey, Cacheable));
}

void DOWNLOAD_HELPER::FieldsToForm_SERIALIZED(WWWForm& form, std::string_view RKey) const {
    // Passes false, so the form variant always carries the changing token.
    form.AddField("data", CreateDataString(RKey, false));
}

std::string
DOWNLOAD_HELPER::GetHTTPHeader(const std::vector<std::pair<std::string, std::string>>& responseHeaders) {
    for (const auto& [name, value] : responseHeaders)
        if (value.find("HTTP") != std::string::npos) return value;
    // Reached only when no value matched; the headers are then logged to show what did arrive.
    for (const auto& [name, value] : responseHeaders)
        platform::Log::message(name + "   " + (HoldsSecrets(name) ? std::string("(hidden)") : value));
    return "HTTP header NOT FOUND";
}

} // namespace KES::ENLACER_lib
