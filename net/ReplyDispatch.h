#pragma once
// Reply processing: every reply (from the network, the cache or a package) is decoded, its type
// found and checked against the request, written to the cache when cacheable, and handed to its
// handler. Replies without a type, welcome replies that are not XML and failed transfers take
// the retry path.
#include "core/FxHandler.h"
#include "net/ReplyHelpers.h"

namespace KES::ENLACER_lib {

// Most reply text written to one log line.
inline constexpr std::size_t kMaxLoggedReplyCharacters = 2000;

// Makes ProcessingFX the processing handler of GV.ENLACER. Never fails.
void InstallReplyProcessing();
// The processing handler: entries with a failure flag go to Procesar_Error, others to
// Procesar_Bytes. Any other argument than a PP_arg is logged and ignored.
void ProcessingFX(const FxArgs& e);
// Decodes and dispatches one entry; always clears ProcesandoBytes and removes the entry (itself,
// or through the retry path). Never fails.
void Procesar_Bytes(const PPPtr& PP);
// Whether the entry's bytes are not empty and start with "<".
bool AlredyDecrypted(const ATLAS_PendienteDeProcesamiento& PP);
// A reply whose type does not fit the request: logged, the transfer record reset, the task item
// completed with an error (its receivers served a not-found marker). Never fails.
void TypeMISSMATCH(const std::string& replyText, const std::string& tipo, const PPPtr& PP);
// Stores the bytes (as they stand after the Base64 step) in the disk cache, unless they came
// from it or the development switch forbids it in the editor. Never fails.
void WriteDataCache(const PPPtr& PP);
// Removes the entry from the processing table; nothing when it is not listed. Never fails.
void EliminarPPdelalista(const PPPtr& PP);
// Whether the entry should wait before processing (adds the frame time to pausedTime) or not
// (pausedTime back to 0): meshes and textures wait while a reply is processed, a transfer runs
// or a draw above 0.25 comes up; others while a transfer runs, unless downloads may overlap.
bool PauseProcessing(ATLAS_PendienteDeProcesamiento& PP, bool FORZAR);

} // namespace KES::ENLACER_lib
