#include "peer/KnownFieldNames.h"

namespace atlas::peer {

const std::vector<std::string>& knownFieldNames() {
    static const std::vector<std::string> names{
        // Added by the sender.
        "fileName_decrypted", "LANGUAGE", "VERSION", "PLATFORM", "DataHash", "Instruction", "userID", "sID",
        "passhash",
        // Parameters of the request types.
        "ListadoGZipped", "GetTOS", "LoginCount", "CompCount", "Temp_user", "Temp_pass", "Temp_sid",
        "ErrorData", "HistologyData", "pack", "RegInf_user", "RegInf_pass", "RegInf_email", "RegInf_lang",
        "RegInf_ac", "RegInf_newpass", "JPEGData_b64", "FileData_b64", "ThumbData_b64", "url", "data",
        "new_parent_id", "new_orden", "code", "values",
        // The item fields.
        "id", "alias", "tipo", "parent_id", "xml_id", "img_id", "disponibilidad", "view", "parametros",
        "title", "desc", "onloadmsg", "tags", "xml_b64data", "img_b64data", "group_img_id",
        "group_img_points", "ForCommunity"};
    return names;
}

} // namespace atlas::peer
