/*
 * A plain record with no behaviour beyond its constructor, which copies or moves each argument
 * into the public field of the same name.
 */
#pragma once
// One row of the request-type table: how requests of one server operation go out.
#include "core/RequestKinds.h"
#include "net/AtlasInstruction.h"

#include <string>
#include <vector>

namespace KES::ENLACER_lib {

class ComunicatingType {
  public:
    // The text and the lists arrive by value and are moved in, so temporaries cost no copy.
    // Members are initialised in the order they are declared below, with Instruction before
    // MaxWait, although the parameters come the other way round; a new field needs its place in
    // both.
    ComunicatingType(RequestType requestType, float MaxWait, ATLAS_Instruction Instruction,
                     CredsType Credentials, bool empaquetar, std::string packaging_server,
                     UseAssetServer use_assetserver, ENLACER_lib::SourceServerFile SourceServerFile,
                     bool FreezeUntilNeeded, std::vector<std::string> ParamFields, bool ParamFields_StrToPHP,
                     std::vector<std::string> SpecialFields)
        : requestType(requestType), Instruction(Instruction), MaxWait(MaxWait), Credentials(Credentials),
          empaquetar(empaquetar), packaging_server(std::move(packaging_server)),
          use_assetserver(use_assetserver), SourceServerFile(SourceServerFile),
          FreezeUntilNeeded(FreezeUntilNeeded), ParamFields(std::move(ParamFields)),
          ParamFields_StrToPHP(ParamFields_StrToPHP), SpecialFields(std::move(SpecialFields)) {}

    RequestType requestType;
    ATLAS_Instruction Instruction;
    float MaxWait;
    CredsType Credentials;
    bool empaquetar;
    std::string packaging_server;
    UseAssetServer use_assetserver;
    // The type is qualified because the field has the same name and would otherwise hide it.
    ENLACER_lib::SourceServerFile SourceServerFile;
    bool FreezeUntilNeeded;
    std::vector<std::string> ParamFields;
    bool ParamFields_StrToPHP;
    std::vector<std::string> SpecialFields;
};

} // namespace KES::ENLACER_lib
