/*
 * Carries one attempt of a request from the queue to the reply. Start checks its arguments and
 * launches the send routine, which moves the request between the tables, waits while the
 * connection is lost, has the fields protected and sends them by GET or POST. A monitor routine
 * and a transfer routine then share the sender and its record. An attempt that cannot be sent
 * skips both but still reaches the post-processing, so every attempt that gets through Start ends
 * in the same place.
 */
#include "net/DownloadHelper.h"

#include "core/EncDigest.h"
#include "core/EncFieldProtection.h"
#include "core/EncGzip.h"
#include "core/EncUrlEscape.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/SharedSecrets.h"
#include "net/DownloadQueue.h"
#include "net/NetStatics.h"
#include "net/PackageBuilder.h"
#include "net/RequestFields.h"
#include "net/TaskCompletion.h"
#include "net/TransferMonitor.h"
#include "net/TransferRoutine.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cctype>

namespace KES::ENLACER_lib {
namespace {

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

// The attempt ends without a request: marked as a transport failure, so the retry path sees it.
void MarkNotSent(DESCARGA_EN_CURSO& DeC, const std::string& why) {
    // These are the fields that describe a failed transfer, filled in by hand because there is no
    // transport to report anything.
    DeC.error = true;
    DeC.ONLINE_ERROR = true;
    DeC.WWWerror = why;
    DeC.error_message = "WWW ERROR: " + why;
    platform::Log::error(DeC.error_message);
}

// Adds up the estimates of the sub-requests: 120 and 80 give 200. Empty entries are skipped, and a
// request without a table gives 0.
float PackageEstimate(const DESCARGA_PENDIENTE& DP) {
    float sum = 0;
    if (DP.SubPaquetes)
        DP.SubPaquetes->ForEach([&](const std::string&, const std::shared_ptr<SubPaquete>& sub) {
            if (sub) sum += sub->EstimatedDownloadSizeKb;
        });
    return sum;
}

// For a GET it must run after BuildRequest, which fills in the address whose length is logged.
// Only the length and the bare script address are written, since the full address carries the
// fields and the key.
void LogRequest(const DOWNLOAD_HELPER& h, const DESCARGA_PENDIENTE& DP, const std::string& url) {
    const std::string frame = std::to_string(h.startFrame);
    const std::string length = std::to_string(h.address.size());
    switch (h.method) {
    case RequestType::GET:
        platform::Log::warning(frame + "  ######## GET REQUEST (" + length + " chars): " + h.instructionName +
                               "   " + url);
        break;
    case RequestType::GET_CACHEABLE:
        platform::Log::warning(frame + "  ######## GET_CACHEABLE REQUEST (" + length +
                               " chars): " + h.instructionName + "   " + DP.Key() + "   " +
                               BoolText(DP.Reconnecting) + "   " + url);
        break;
    default:
        platform::Log::message(frame + "  ######## POST REQUEST  : " + h.instructionName + "   " + url);
    }
}

platform::HttpRequestSpec BuildRequest(DOWNLOAD_HELPER& h, const std::string& url, std::string_view RKey) {
    platform::HttpRequestSpec outgoing;
    outgoing.url = url;
    if (h.method == RequestType::POST) {
        // A POST leaves h.address empty: its fields and key travel in the body and the address
        // stays the plain script address.
        WWWForm form;
        h.FieldsToForm(form, RKey);
        outgoing.method = platform::HttpMethod::Post;
        outgoing.body = form.Body();
        outgoing.contentType = WWWForm::kContentType;
        return outgoing;
    }
    // The address is kept in the sender as well as in the outgoing request, because LogRequest
    // measures it there.
    h.address = url + "?" + h.FieldsToGet(RKey, h.method == RequestType::GET_CACHEABLE);
    outgoing.url = h.address;
    outgoing.method = platform::HttpMethod::Get;
    // Outside web pages a GET carries a one-byte body, as the server scripts expect.
    if (platform::SystemInfo::platform() != platform::PlatformKind::WebPage) outgoing.body = {' '};
    return outgoing;
}

// The reason the attempt cannot be sent, or "" when it can.
std::string Unsendable(const DESCARGA_PENDIENTE& DP) {
    // The order matters: the two later tests read the row that this one proves to be present.
    if (!DP.CT) return "no request type for " + InstructionName(DP.Instruction);
    if (DP.CT->requestType == RequestType::undefined)
        return "no request method for " + InstructionName(DP.Instruction);
    if (!SharedSecrets::ReadyFor(DP.CT->requestType)) return "request keys missing; not sent";
    return "";
}

std::string RequestKeyFor(RequestType method) {
    // A cacheable request takes its key from the shared secrets, while the other kinds get a newly
    // generated one for each attempt. FieldsToGet likewise leaves the changing token out of a
    // cacheable address.
    if (method == RequestType::GET_CACHEABLE) return SharedSecrets::CacheableRequestKey().value_or("");
    return ENC_lib::Generate_Rkey();
}

} // namespace

std::shared_ptr<DOWNLOAD_HELPER> DOWNLOAD_HELPER::Start(const std::shared_ptr<DESCARGA_PENDIENTE>& DP,
                                                        platform::Component* MB) {
    if (!DP || !MB) {
        platform::Log::error(DP ? "DOWNLOAD_HELPER: no network host (DownloaderMH)"
                                : "DOWNLOAD_HELPER: no request");
        return nullptr;
    }
    if (!DP->RI) {
        platform::Log::error("DOWNLOAD_HELPER: request without descriptor dropped: " +
                             InstructionName(DP->Instruction));
        // Without a descriptor the key is "", so the request is found in the table by identity,
        // whatever key it was listed under.
        Eliminar_DESCARGA_PENDIENTE(DP);
        FailTask(DP->TI, "Request without descriptor");
        return nullptr;
    }
    auto helper = std::make_shared<DOWNLOAD_HELPER>();
    // The routine holds its own reference to the sender, so the caller may drop the returned
    // pointer while the transfer goes on.
    MB->startRoutine(DOWNLOAD_And_DECRYPT_XML_SUBFUNCTION(helper, DP, MB));
    return helper;
}

// The sender and the request are taken by value so that the routine owns them across its waits.
// The host is a plain pointer and has to outlive the routine.
platform::Routine DOWNLOAD_And_DECRYPT_XML_SUBFUNCTION(std::shared_ptr<DOWNLOAD_HELPER> self,
                                                       std::shared_ptr<DESCARGA_PENDIENTE> DP,
                                                       platform::Component* MB) {
    // Both table moves come before the first wait, so a request held back by a lost connection
    // already counts as in progress and is no longer pending.
    Eliminar_DESCARGA_PENDIENTE(DP);
    self->DeC = Anadir_DESCARGA_EN_CURSO(DP);
    self->startFrame = platform::FrameClock::frameCount();
    if (DP->MultiPACK) {
        self->DeC->EstimatedPaqSize = PackageEstimate(*DP);
        // Adds this package to the running total shared by all senders; single requests do not add
        // to it here.
        BytesToDownload += self->DeC->EstimatedPaqSize;
    }
    // Holds ordinary requests until the connection is back, testing once per frame. A reconnecting
    // request passes straight through, as it would otherwise wait for a state it may itself have
    // to restore.
    while (Pack::ENLACER().Connection == GV_packs::ConnectioState::Lost && !DP->Reconnecting)
        co_await platform::wait::NextFrame{};

    // Made after the wait, so the list shows the sub-requests as they stand at the moment of
    // sending. It replaces any earlier parameter values.
    if (DP->MultiPACK) DP->ParamFieldsValues = {GenerarListadoDeSubpaquetes(DP->SubPaquetes)};
    if (!DP->CT) DP->CT = Pack::ENLACER().FindCT(DP->Instruction);
    self->instructionName = InstructionName(DP->Instruction);
    // Checked before a key is made or a field is protected; an empty text means that the attempt
    // may go on, and that DP->CT can be read below.
    std::string why = Unsendable(*DP);
    if (why.empty()) {
        self->method = DP->CT->requestType;
        const std::string RKey = RequestKeyFor(self->method);
        AddRequestFields(*self, *DP, RKey);
        // Can be asked only once all fields are in, because one field that fails to be protected
        // blocks the whole attempt.
        if (!self->Sendable()) why = "a field could not be protected; not sent";
        if (why.empty()) {
            const std::string url = DP->ServerUrl();
            const auto outgoing = BuildRequest(*self, url, RKey);
            LogRequest(*self, *DP, url);
            self->request = platform::Http::send(outgoing);
        }
    }
    if (!why.empty()) {
        MarkNotSent(*self->DeC, why);
    } else {
        // The monitor is started but not awaited, so it runs beside the transfer. Only the
        // transfer routine on the next line holds this one back.
        MB->startRoutine(Check_WWW_Process(self, self->DeC));
        co_await MB->startRoutine(DOWNLOAD_And_DECRYPT_XML_SUBFX(self, self->DeC));
    }
    // Reached with or without a request having been sent; in the second case the record already
    // carries the error set by MarkNotSent.
    DOWNLOAD_And_DECRYPT_XML_POSTPROCESS(self, self->DeC, MB);
}

// The wire encodings of a sender's fields: the GET query, the form, the packed variant.
namespace {

bool EncryptionDisabled() {
    return Pack::ENLACER().EncryptionDisabled;
}

// Changes at least every second; the server never reads it.
std::string CacheBustingToken() {
    return ENC_lib::Md5Sum(platform::LocalClock::nowText());
}

// Lower-casing first lets "Set-Cookie" and "Proxy-Authorization" match whatever their spelling.
// The cast to unsigned char is needed because tolower is undefined for negative values.
bool HoldsSecrets(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("cookie") != std::string::npos || name.find("authorization") != std::string::npos;
}

} // namespace

void DOWNLOAD_HELPER::AddObfuscatedField(std::string_view fieldName, std::string_view fieldValue,
                                         std::string_view RKey) {
    // A slot is free only when both its name and its value are empty. Slots fill from the front,
    // so the fields keep the order in which they were added.
    auto slot = std::find_if(Fields.begin(), Fields.end(), [](const WWWField& f) { return f.empty(); });
    if (slot == Fields.end()) {
        platform::Log::warning("AddObfuscatedField: no free field slot; field dropped");
        return;
    }
    auto field = ENC_lib::ProtectField(fieldName, fieldValue, RKey, EncryptionDisabled());
    // Never set back to true: a later field that succeeds does not make the attempt sendable
    // again.
    if (field.value.empty()) sendable_ = false;
    *slot = WWWField(std::move(field.name), std::move(field.value));
}

std::size_t DOWNLOAD_HELPER::FilledFields() const {
    return static_cast<std::size_t>(
        std::count_if(Fields.begin(), Fields.end(), [](const WWWField& f) { return !f.empty(); }));
}

// With one slot holding n and v, the key k and encryption on, a cacheable query is
// "n=v&RKey=k&EncV2=1&"; otherwise the token and "&" follow.
std::string DOWNLOAD_HELPER::FieldsToGet(std::string_view RKey, bool Cacheable) const {
    std::string query;
    for (const auto& f : Fields)
        if (!f.empty()) query += ENC_lib::UrlEscape(f.field) + "=" + ENC_lib::UrlEscape(f.valor) + "&";
    if (EncryptionDisabled()) query += "EncDis=1&";
    query += "RKey=" + ENC_lib::UrlEscape(RKey) + "&EncV2=1&";
    if (!Cacheable) query += CacheBustingToken() + "&";
    return query;
}

void DOWNLOAD_HELPER::FieldsToForm(WWWForm& form, std::string_view RKey) const {
    form.AddField("RKey", std::string(RKey));
    form.AddField("EncV2", "1");
    if (EncryptionDisabled()) form.AddField("EncDis", "1");
    for (const auto& f : Fields)
        if (!f.empty()) form.AddField(f.field, f.valor);
}

// Uses a comma between name and value: n and v with the key k give "n,v&RKey,k&EncV2=1&" before
// packing. Nothing is escaped here.
std::string DOWNLOAD_HELPER::CreateDataString(std::string_view RKey, bool Cacheable) const {
    std::string data;
    for (const auto& f : Fields)
        if (!f.empty()) data += f.field + "," + f.valor + "&";
    data += "RKey," + std::string(RKey) + "&EncV2=1&";
    if (!Cacheable) data += "T," + ENC_lib::Md5Sum(std::to_string(platform::LocalClock::nowTicks())) + "&";
    return ENC_lib::StrToB64GZipped(data);
}

std::string DOWNLOAD_HELPER::FieldsToGet_SERIALIZED(std::string_view RKey, bool Cacheable) const {
    // Base64 text can hold "+", "/" and "=", which have a meaning of their own in a query, so it
    // is escaped once more.
    return "data=" + ENC_lib::UrlEscape(CreateDataString(RKey, Cacheable));
}

void DOWNLOAD_HELPER::FieldsToForm_SERIALIZED(WWWForm& form, std::string_view RKey) const {
    form.AddField("data", CreateDataString(RKey, false));
}

std::string
DOWNLOAD_HELPER::GetHTTPHeader(const std::vector<std::pair<std::string, std::string>>& responseHeaders) {
    // Searches the values and not the names, and minds the case: "HTTP/1.1 200 OK" matches, "http"
    // does not.
    for (const auto& [name, value] : responseHeaders)
        if (value.find("HTTP") != std::string::npos) return value;
    for (const auto& [name, value] : responseHeaders)
        platform::Log::message(name + "   " + (HoldsSecrets(name) ? std::string("(hidden)") : value));
    return "HTTP header NOT FOUND";
}

} // namespace KES::ENLACER_lib
