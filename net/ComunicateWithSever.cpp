/*
 * Funnels every way of asking the server for something into a single entry point. Each shorter
 * overload fills in defaults and calls a longer one, until the file name, hash and server choice
 * have become one shared ResourceInf and the full form is reached. Only that last form acts: it
 * fails the task item on the spot in the offline edition, or hands the request to the download
 * queue. A check placed there therefore covers every overload.
 */
#include "net/ComunicateWithSever.h"

#include "core/PackAccess.h"
#include "net/DownloadQueue.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/TaskCompletion.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction) {
    ComunicateWithSever(std::move(TI), Instruction, ParamValues{});
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues) {
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::string());
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName) {
    // Passing both the empty hash and the empty recipient selects the six-argument form directly.
    // The two five-argument overloads differ only in the type of their last argument, so a call to
    // them must make that type plain.
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(fileName),
                        std::string(), Recipiente());
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash) {
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(fileName),
                        std::move(DataHash), Recipiente());
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, Recipiente recipiente) {
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(fileName),
                        std::string(), std::move(recipiente));
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente) {
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(fileName),
                        std::move(DataHash), std::move(recipiente), SourceServer::undefiend);
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente,
                         SourceServer packaging_server) {
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(fileName),
                        std::move(DataHash), std::move(recipiente), packaging_server, false, nullptr);
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente,
                         SourceServer packaging_server, bool MultiPACK,
                         std::shared_ptr<SubPaquetesTable> Subpaquetes) {
    // A new descriptor is made for each call, so two calls with the same file name do not share
    // one. Its third argument marks it as forced; a caller that needs an unforced descriptor has
    // to build it and call the full form.
    auto RI = std::make_shared<ResourceInf>(std::move(fileName), std::move(DataHash), true, packaging_server);
    ComunicateWithSever(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(RI),
                        std::move(recipiente), MultiPACK, std::move(Subpaquetes), false);
}

void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::shared_ptr<ResourceInf> RI, Recipiente recipiente, bool MultiPACK,
                         std::shared_ptr<SubPaquetesTable> Subpaquetes, bool FreezeUntilNeeded) {
    // The offline edition has no server: the request is refused here, before the queue, so that no
    // retry and no connection window follow.
    if (Pack::OFFMODE().offline) {
        const std::string why = "Offline edition: " + InstructionName(Instruction) + " not sent";
        platform::Log::warning(why);
        // TI is still intact here because it is moved only in the queuing call below. The item
        // gets the same text as the log.
        FailTask(TI, why);
        return;
    }
    // Ownership of the arguments passes on here, so nothing after this call may use TI or RI. A
    // caller that wants to see the outcome must have kept its own copy of the shared pointer.
    Anadir_DESCARGA_PENDIENTE(std::move(TI), Instruction, std::move(ParamFieldsValues), std::move(RI),
                              std::move(recipiente), MultiPACK, std::move(Subpaquetes), FreezeUntilNeeded);
}

} // namespace KES::ENLACER_lib
