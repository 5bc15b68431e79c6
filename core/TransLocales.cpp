#include "core/TransLocales.h"

namespace KES::TRANS_lib {
namespace {
std::vector<std::shared_ptr<TransLocale>> buildTable() {
    const char* rows[][2] = {{"LA", "Latin"},  {"ES", "Spanish"},  {"EN", "English"}, {"PR", "Portuguese"},
                             {"FR", "French"}, {"IT", "Italian"},  {"DE", "German"},  {"RU", "Russian"},
                             {"AR", "Arabic"}, {"JA", "Japanese"}, {"ZH", "Chinese"}};
    std::vector<std::shared_ptr<TransLocale>> table;
    for (auto& r : rows) {
        std::string code = r[0];
        table.push_back(std::make_shared<TransLocale>(TransLocale{code, r[1], code == "ES" || code == "EN"}));
    }
    return table;
}
} // namespace

std::vector<std::shared_ptr<TransLocale>>& locales() {
    static std::vector<std::shared_ptr<TransLocale>> table = buildTable();
    return table;
}

void ResetLocales() {
    locales() = buildTable();
}

std::shared_ptr<TransLocale> GetLocale(const std::string& code) {
    for (auto& l : locales())
        if (l->code == code) return l;
    return nullptr;
}

} // namespace KES::TRANS_lib
