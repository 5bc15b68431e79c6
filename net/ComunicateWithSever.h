#pragma once
// Queuing a server request: every form ends in the full one. The caller's task item is
// completed later by reply processing; queuing never fails towards the caller. In the offline
// edition nothing is queued: the item fails at once.
#include "core/TaskItem.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "net/ResourceInf.h"
#include "net/SubPaquete.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

using TaskItemPtr = std::shared_ptr<TASK_lib::TASK_ITEM>;
using ParamValues = std::vector<std::string>;

// No parameter values.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction);
// An empty file name.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues);
// An empty data hash and no recipient.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName);
// No recipient.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash);
// An empty data hash.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, Recipiente recipiente);
// Descriptor (fileName, DataHash, forced, server not chosen); not a package.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente);
// Descriptor (fileName, DataHash, forced, packaging_server); not a package.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente,
                         SourceServer packaging_server);
// As above, with the given package flag and sub-request table; not frozen.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::string fileName, std::string DataHash, Recipiente recipiente,
                         SourceServer packaging_server, bool MultiPACK,
                         std::shared_ptr<SubPaquetesTable> Subpaquetes);
// The full form.
void ComunicateWithSever(TaskItemPtr TI, ATLAS_Instruction Instruction, ParamValues ParamFieldsValues,
                         std::shared_ptr<ResourceInf> RI, Recipiente recipiente, bool MultiPACK,
                         std::shared_ptr<SubPaquetesTable> Subpaquetes, bool FreezeUntilNeeded);

} // namespace KES::ENLACER_lib
