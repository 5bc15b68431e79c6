#pragma once
// One translation record: a downloaded numbered translation ("t_" + twelve digits) or an entry
// of the GUI text table. German is "GR" here, though the locale table calls it "DE".
#include "core/AtlasObject.h"

#include <string>

namespace KES::TRANS_lib {

class ATLAS_Translation : public ATLAS_OBJECT {
  public:
    ATLAS_Translation() = default;
    explicit ATLAS_Translation(const std::string& id) { SetID(id); }

    std::string trans_LA;
    std::string trans_ES;
    std::string trans_EN;
    std::string trans_PR;
    std::string trans_FR;
    std::string trans_IT;
    std::string trans_GR;
    // The text last produced from the record.
    std::string val;

    // The field of a record language code ("LA", "ES", "EN", "PR", "IT", "FR", "GR"), or
    // nullptr for any other code.
    const std::string* Field(const std::string& code) const;
};

} // namespace KES::TRANS_lib
