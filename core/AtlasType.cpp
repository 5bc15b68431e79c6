/*
 * Gives each record kind a printable name, spelled like its enumerator.
 */
#include "core/AtlasType.h"

namespace KES {

const char* AtlasTypeName(AtlasType type) {
    // With no default label, compilers that warn about unhandled enumerators can point out a kind
    // added without a name.
    switch (type) {
    case AtlasType::none:
        return "none";
    case AtlasType::ATLAS_NOTFOUND:
        return "ATLAS_NOTFOUND";
    case AtlasType::ATLAS_XmlDocument:
        return "ATLAS_XmlDocument";
    case AtlasType::ATLAS_Estructure:
        return "ATLAS_Estructure";
    case AtlasType::ATLAS_Mesh:
        return "ATLAS_Mesh";
    case AtlasType::ATLAS_Texture:
        return "ATLAS_Texture";
    case AtlasType::ATLAS_Histology:
        return "ATLAS_Histology";
    case AtlasType::ATLAS_Environment:
        return "ATLAS_Environment";
    case AtlasType::ATLAS_Movie:
        return "ATLAS_Movie";
    case AtlasType::ATLAS_Translation:
        return "ATLAS_Translation";
    case AtlasType::ATLAS_LabelList:
        return "ATLAS_LabelList";
    case AtlasType::ERROR_data:
        return "ERROR_data";
    case AtlasType::MultiTASK:
        return "MultiTASK";
    case AtlasType::TASK_ITEM:
        return "TASK_ITEM";
    case AtlasType::other:
        return "other";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then reads as
    // "none".
    return "none";
}

} // namespace KES
