#pragma once
// The locale table: eleven locales in a fixed order, Spanish and English enabled at start.
#include <memory>
#include <string>
#include <vector>

namespace KES::TRANS_lib {

struct TransLocale {
    std::string code;
    std::string langname;
    bool available = false;
};

inline const std::string localeDefaultCode = "EN";

// The table, built on first use.
std::vector<std::shared_ptr<TransLocale>>& locales();
// Rebuilds the table as at start (fresh state for tests).
void ResetLocales();
// The first entry whose code equals `code`, or nullptr.
std::shared_ptr<TransLocale> GetLocale(const std::string& code);

} // namespace KES::TRANS_lib
