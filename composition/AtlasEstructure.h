#pragma once
// A structure record: what one anatomical structure is made of. Arrives as a small XML document
// kept in Str until a receiver reads it.
#include "core/AtlasObject.h"
#include "core/TransHelper.h"
#include "platform/base/Result.h"
#include "render/HistologyNames.h"

#include <string>
#include <vector>

namespace KES::ESTRUCTURES_lib {

class ATLAS_Estructure : public ATLAS_OBJECT {
  public:
    // An empty id gives a generated one.
    explicit ATLAS_Estructure(const std::string& id) { SetID(id); }

    std::string ATLAS_Estructure_ID;
    HISTOLOGYS_lib::HISTOLOGY histology = HISTOLOGYS_lib::HISTOLOGY::UNDEFINED;
    std::string mesh_ID;
    bool invertir_simetria = false;
    bool CastShadows = true;
    std::string MainTxt_ID;
    std::string BumpMap_ID;
    std::string AlphaTxt_ID;
    std::string RelatedUrl;
    // Empty pieces of the stored list are kept; whoever follows the list skips them.
    std::vector<std::string> ReplaceBy;
    float FocusLevel = 0;
    std::string Translation_ID;
    TRANS_lib::TransHelper nameTRANSLATED;
    TRANS_lib::TransHelper nameLATIN = TRANS_lib::TransHelper::WithOverride("LA");

    // Reads the record from Str into its fields and sets `deserialized`. Text that is not XML or
    // has no COMPONENTES_PREDEFINIDOS fails with its reason and changes nothing.
    platform::Result<bool> Deserializar_Str();
};

} // namespace KES::ESTRUCTURES_lib
