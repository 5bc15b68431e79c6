#pragma once
// The kind a record was registered as; consumers dispatch on it.
namespace KES {

enum class AtlasType {
    none,
    ATLAS_NOTFOUND,
    ATLAS_XmlDocument,
    ATLAS_Estructure,
    ATLAS_Mesh,
    ATLAS_Texture,
    ATLAS_Histology,
    ATLAS_Environment,
    ATLAS_Movie,
    ATLAS_Translation,
    ATLAS_LabelList,
    ERROR_data,
    MultiTASK,
    TASK_ITEM,
    other,
};

const char* AtlasTypeName(AtlasType type);

} // namespace KES
