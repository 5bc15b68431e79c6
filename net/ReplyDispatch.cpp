/*
 * Carries one reply entry from raw bytes to a finished request. ProcessingFX sends flagged entries
 * to Procesar_Error and the rest to Procesar_Bytes, which decodes the bytes, finds the type and
 * calls Dispatch; Dispatch checks the type table, writes the cache where the row asks for it and
 * runs one handler. ProcesandoBytes is raised while an entry is worked on and lowered on both ways
 * out. The entry leaves the list either here or through the retry path. The request hangs from
 * PP->Data, which completion and failure reset, so anything needed afterwards is read or copied
 * first.
 */
#include "net/ReplyDispatch.h"

#include "core/EventArgs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/CacheWriter.h"
#include "net/ContentReplies.h"
#include "net/DownloadQueue.h"
#include "net/PackageReply.h"
#include "net/ReplyDecoder.h"
#include "net/ReplyHelpers.h"
#include "net/ReplyState.h"
#include "net/ReplyTypes.h"
#include "net/RetryLadder.h"
#include "net/ServerResponse.h"
#include "net/ServiceReplies.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Component.h"
#include "platform/storage/Files.h"
#include "platform/system/SystemInfo.h"

namespace KES::ENLACER_lib {
namespace {

using DocPtr = std::shared_ptr<pugi::xml_document>;

bool InEditor() {
    return platform::SystemInfo::platform() == platform::PlatformKind::Editor;
}

// Reply text for a log line: cut, and withheld for requests whose replies may carry a session.
std::string LoggableText(std::string_view text, const DESCARGA_PENDIENTE* DP, std::size_t count) {
    if (!MayLogReplyText(DP)) return "<reply text withheld>";
    // The cut counts code points, so a multi-byte character is not split. A count of 100 stays
    // 100; one of 5000 would be held to 2000.
    return FirstCharacters(text, std::min(count, kMaxLoggedReplyCharacters));
}

// Turns the entry over to the retry path. Procesar_Bytes returns straight after this, so
// ProcesandoBytes must be lowered here. The log line comes first because it reads the request and
// a text that may be a view into the entry's own bytes.
void FormatError(const PPPtr& PP, std::string_view text) {
    auto& DeC = *PP->Data;
    const auto* DP = DeC.DP.get();
    DeC.error_message = "FORMAT_ERROR";
    const std::string url = DP && DP->CT ? DP->ServerUrl() : std::string();
    const std::string instruction = DP ? InstructionName(DP->Instruction) : std::string();
    platform::Log::error("FORMAT_ERROR:  " + url + "      " + instruction + "      " +
                         LoggableText(text, DP, 100));
    DeC.FORMAT_ERROR = true;
    Pack::ENLACER().ProcesandoBytes = false;
    Procesar_Error(PP);
}

// Only reports: the caller decides whether the entry is failed (TypeMISSMATCH) or retried (a
// welcome request).
void LogMismatch(const std::string& replyText, const PPPtr& PP) {
    const auto& DeC = *PP->Data;
    const auto* DP = DeC.DP.get();
    const std::string instruction = DP ? InstructionName(DP->Instruction) : std::string();
    platform::Log::error("MISMATCH  " + ItemIdOf(*PP) + "      " + instruction + "   " +
                         "DOWNLOADED FILE DOESNT MATCH WITH INSTRUCTION PETITION  \n" + (DP ? DP->PATH : "") +
                         "  \nInsturction " + instruction + "\n " + DeC.text + "\n " +
                         LoggableText(replyText, DP, kMaxLoggedReplyCharacters));
}

// Gives nullptr for unreadable text and leaves the consequence to Dispatch. load_buffer parses a
// copy of its own, so the text may be moved into a handler while the document lives on.
DocPtr ParseReply(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    const auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result) return doc;
    platform::Log::error(std::string("Unreadable reply XML: ") + result.description() + " at " +
                         std::to_string(result.offset));
    if (InEditor()) platform::Files::writeWhole("paq.xml", text);
    return nullptr;
}

void StartOnHost(platform::Routine routine) {
    if (auto* host = NetHost()) {
        host->startRoutine(std::move(routine));
    } else {
        platform::Log::error("No DownloaderMH: the reply routine does not start");
    }
}

// The message is set before the item becomes ready, so it is in place for whoever reacts to that.
// The reset comes last because DP is only borrowed from PP->Data.
void CompleteAccepted(const PPPtr& PP, const std::string& note) {
    const auto* DP = RequestOf(*PP);
    if (DP && DP->TI) {
        DP->TI->server_msg = note;
        DP->TI->Set_ITEM_Ready();
    }
    PP->Data->Reset();
}

// Handlers take either the text or the parsed document. Dispatch has already turned away a missing
// document for the parsed types, which is what lets the ServerResponse case dereference doc. A new
// ReplyHandler value needs a case here; without one nothing runs and the request stays
// uncompleted.
void RunHandler(ReplyHandler handler, std::string text, const DocPtr& doc, const PPPtr& PP) {
    switch (handler) {
    case ReplyHandler::Estructure:
        return Deserializar_ESTRUCTURE(std::move(text), PP);
    case ReplyHandler::Histology:
        return Deserializar_Histology(std::move(text), PP);
    case ReplyHandler::Environment:
        return Deserializar_ENVIRONMENT(std::move(text), PP);
    case ReplyHandler::Textura:
        return Deserializar_Textura(std::move(text), PP);
    case ReplyHandler::Mesh:
        return Deserializar_Mesh(std::move(text), PP);
    case ReplyHandler::Movie:
        // The one handler started as a routine on the network host, so its work may go on after
        // Dispatch has returned and the entry has left the list.
        return StartOnHost(Deserializar_Movie(doc, PP));
    case ReplyHandler::Translation:
        return Deserializar_TRANSLATION(doc, PP);
    case ReplyHandler::LabelList:
        return Deserializar_LABELLIST(doc, PP);
    case ReplyHandler::ServerResponse:
        return Deserializar_ServerRESPONSE(*doc, PP);
    case ReplyHandler::WelcomeMsg:
        return Deserializar_WelcomeMSG(doc, PP);
    case ReplyHandler::Paquete:
        return Deserializar_PAQUETE(std::move(text), PP);
    case ReplyHandler::MyImgGallery:
        return Deserializar_MYIMGGALLERY(doc, PP);
    case ReplyHandler::RemoteError:
        return Deserializar_REMOTEERROR(doc, PP);
    case ReplyHandler::VirtualFolder:
        return CompleteAccepted(PP, "VIRTUALFOLDER reply: accepted, nothing is built from it");
    case ReplyHandler::Framework:
        return Deserializar_FRAMEWORK(doc, PP);
    }
}

// A package request answered by another reply (a status, a remote error, a framework or a
// virtual folder): no item will come, so every sub-request fails now instead of waiting for ever.
// `subs` and `packageTask` are taken before the handler, which resets the request.
void FailPackageItems(const std::shared_ptr<SubPaquetesTable>& subs,
                      const std::shared_ptr<TASK_lib::TASK_ITEM>& packageTask, const std::string& tipo) {
    // Read after the handler ran, so a message it stored in the task is included: a ServerRESPONSE
    // with the message "busy" gives "not a package reply: ServerRESPONSE busy".
    std::string reason = "not a package reply: " + tipo;
    if (tipo == "ServerRESPONSE" && packageTask && !packageTask->server_msg.empty())
        reason += " " + packageTask->server_msg;
    const std::size_t items = subs ? subs->size() : 0;
    platform::Log::error("PAQUETE pedido, respuesta " + tipo + ": fallan sus " + std::to_string(items) +
                         " items (" + reason + ")");
    if (!subs) return;
    for (const auto& sub : subs->Snapshot())
        if (sub) FailRequest(sub->TI, sub->RI ? sub->RI->ITEM_ID : std::string(), sub->Instruction, reason);
}

// Dispatches one reply by its type; false when the entry went to the retry path instead (which
// removes it from the processing list).
bool Dispatch(const std::string& tipo, DecodedReply reply, const PPPtr& PP) {
    // Parsing comes before the row lookup, so an unknown type is parsed too and may log an XML
    // error ahead of the TIPO NO RECONOCIDO line.
    const DocPtr doc = ParsedBeforeDispatch(tipo) ? ParseReply(reply.text) : nullptr;
    const auto* row = FindReplyTypeRow(tipo);
    const auto* DP = RequestOf(*PP);
    // The start-up waits for the welcome reply and has no other way on: one that cannot
    // complete it is retried like a reply without a type (at last the connection-lost window).
    const bool welcome = DP && DP->Instruction == ATLAS_Instruction::DownloadWELCOME_MSG;
    // Holds `reply` by reference, so it may only be called before reply.text is moved into
    // RunHandler. Its false tells Procesar_Bytes to leave the entry alone.
    const auto retryWelcome = [&] {
        FormatError(PP, ReplyText(reply, *PP->Data->bytes));
        return false;
    };
    if (!row) {
        platform::Log::error("TIPO NO RECONOCIDO:  " + tipo);
        if (welcome) return retryWelcome();
        FailItem(*PP, "TIPO NO RECONOCIDO: " + tipo);
        return true;
    }
    // Past this block DP is not null, and the code below relies on that.
    if (!DP || !AnswersRequest(*row, *DP)) {
        const auto& bytes = *PP->Data->bytes;
        const std::string text = reply.textIsBytes ? std::string(ReplyText(reply, bytes)) : reply.text;
        if (!welcome) {
            TypeMISSMATCH(text, tipo, PP);
            return true;
        }
        LogMismatch(text, PP);
        return retryWelcome();
    }
    if (ParsedBeforeDispatch(tipo) && !doc) {
        if (welcome) return retryWelcome();
        FailItem(*PP, "FORMAT_ERROR: " + tipo + " reply is not XML");
        return true;
    }
    // ServerRESPONSE fits any request, so it passes the type check for a welcome request too. Only
    // one that reports a failure is retried; otherwise the handler gets it.
    if (welcome && row->handler == ReplyHandler::ServerResponse && ReportsFailure(*doc))
        return retryWelcome();
    // Must precede the handler, which may reset the record and its bytes.
    if (row->cached) WriteDataCache(PP);
    // These three are taken now because the handler may reset the request; the shared pointers
    // keep the sub-requests and the task alive for FailPackageItems.
    const bool strayPackageReply = DP->MultiPACK && row->handler != ReplyHandler::Paquete;
    const auto subs = DP->SubPaquetes;
    const auto packageTask = DP->TI;
    if (reply.textIsBytes && row->handler == ReplyHandler::Paquete) {
        // The package is read from the reply bytes, which its routine takes over.
        Deserializar_PAQUETE(std::move(*PP->Data->bytes), PP);
    } else {
        const auto& bytes = *PP->Data->bytes;
        RunHandler(row->handler,
                   reply.textIsBytes ? std::string(ReplyText(reply, bytes)) : std::move(reply.text), doc, PP);
    }
    if (strayPackageReply) FailPackageItems(subs, packageTask, tipo);
    return true;
}

} // namespace

void InstallReplyProcessing() {
    Pack::ENLACER().SetProcessingFX(&ProcessingFX);
}

void ProcessingFX(const FxArgs& e) {
    // The pointer cast gives nullptr for another argument type instead of throwing. An entry
    // without Data carries no flags and goes to Procesar_Bytes, which logs and removes it.
    const auto* arg = dynamic_cast<const PP_arg*>(&e);
    if (!arg || !arg->PP) {
        platform::Log::error("ProcessingFX: argument without a processing entry");
        return;
    }
    const auto& Data = arg->PP->Data;
    if (Data && (Data->ONLINE_ERROR || Data->OFFLINE_ERROR || Data->FORMAT_ERROR)) {
        Procesar_Error(arg->PP);
    } else {
        Procesar_Bytes(arg->PP);
    }
}

void Procesar_Bytes(const PPPtr& PP) {
    auto& net = Pack::ENLACER();
    if (!PP || !PP->Data) {
        platform::Log::error("Procesar_Bytes: entry without data");
        EliminarPPdelalista(PP);
        return;
    }
    net.ProcesandoBytes = true;
    auto& DeC = *PP->Data;
    // A record without bytes gets an empty buffer, because the decoding, the view below and
    // Dispatch all dereference it.
    if (!DeC.bytes) DeC.bytes.emplace();
    const auto* DP = DeC.DP.get();
    // May replace the entry's bytes by their Base64 decoding, so it has to run before
    // WriteDataCache. The last argument leaves a package in those bytes, sparing a second copy of
    // a large text.
    auto decoded = DecodeReplyBytes(*DeC.bytes, Replies().DebugResponse, MayLogReplyText(DP), true);
    // A view into either decoded.text or the entry's bytes: not to be used once `decoded` is moved
    // into Dispatch. found.type is a string of its own and stays valid.
    const std::string_view text = ReplyText(decoded, *DeC.bytes);
    ReplyTypeFound found;
    if (decoded.base64Failed) {
        platform::Log::error(decoded.failure);
    } else {
        found = FindReplyType(text);
        if (found.tagMisplaced) platform::Log::error(LoggableText(text, DP, kMaxLoggedReplyCharacters));
    }
    if (found.type.empty()) return FormatError(PP, text);
    // On false the retry path has already lowered the flag and taken over the entry, so neither is
    // touched again.
    if (!Dispatch(found.type, std::move(decoded), PP)) return;
    net.ProcesandoBytes = false;
    EliminarPPdelalista(PP);
}

bool AlredyDecrypted(const ATLAS_PendienteDeProcesamiento& PP) {
    return PP.Data && PP.Data->bytes && AlredyDecrypted_SUBFUNCTION(*PP.Data->bytes);
}

// Logging comes first: FailItem resets the record, and the request's details go with it.
void TypeMISSMATCH(const std::string& replyText, const std::string& tipo, const PPPtr& PP) {
    LogMismatch(replyText, PP);
    const auto* DP = RequestOf(*PP);
    FailItem(*PP, "MISMATCH: " + tipo + " does not answer " + (DP ? InstructionName(DP->Instruction) : ""));
}

void WriteDataCache(const PPPtr& PP) {
    const auto& DeC = *PP->Data;
    // Bytes read from the cache are not written back to it.
    if (DeC.DataOrigin == DeC_DatOrigin::cache) return;
    if (Replies().DisableCacheOnEditor && InEditor()) return;
    const auto* DP = DeC.DP.get();
    if (!DP || !DP->RI || !DeC.bytes) return;
    CACHE_lib::WriteDataCache(*DP->RI, DP->Instruction, *DeC.bytes);
}

void EliminarPPdelalista(const PPPtr& PP) {
    Eliminar_Procesamiento_Pendiente(PP);
}

bool PauseProcessing(ATLAS_PendienteDeProcesamiento& PP, bool) {
    const auto& net = Pack::ENLACER();
    const auto* DP = RequestOf(PP);
    const auto instruction = DP ? DP->Instruction : ATLAS_Instruction::undefined;
    bool wait = false;
    if (instruction == ATLAS_Instruction::DownloadMESH || instruction == ATLAS_Instruction::DownloadTEXTURE) {
        // The draw happens only when nothing is being processed or transferred. A draw of 0.1 lets
        // the entry go and 0.6 holds it, which spreads heavy meshes and textures over several
        // frames.
        wait = net.ProcesandoBytes || net.descargas_en_curso > 0 || platform::Random::value() > 0.25f;
    } else {
        wait = net.descargas_en_curso > 0 && !net.DownloadWhileProcessing;
    }
    // Counts one unbroken wait: three held calls at 0.02 s give 0.06, and the first call that lets
    // the entry go sets it back to 0.
    PP.pausedTime = wait ? PP.pausedTime + platform::FrameClock::deltaTime() : 0;
    return wait;
}

} // namespace KES::ENLACER_lib
