#pragma once
// One row of the request-type table: how requests of one server operation go out.
#include "net/AtlasInstruction.h"

#include <string>
#include <vector>

namespace KES::ENLACER_lib {

enum class RequestType { undefined = 0, GET = 1, GET_CACHEABLE = 2, POST = 3 };
enum class CredsType { N = 0, I = 1, IP = 2 };
enum class UseAssetServer { undefiend = 0, never = 1, onlyifnotmine = 2, always = 3 };
enum class SourceServerFile {
    undefiend = 0,
    secure = 1,
    getdata = 2,
    welcome = 3,
    edit = 4,
    virtualfolder = 5,
    menu = 7,
    login = 8
};

class ComunicatingType {
  public:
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
    ENLACER_lib::SourceServerFile SourceServerFile;
    bool FreezeUntilNeeded;
    std::vector<std::string> ParamFields;
    bool ParamFields_StrToPHP;
    std::vector<std::string> SpecialFields;
};

} // namespace KES::ENLACER_lib
