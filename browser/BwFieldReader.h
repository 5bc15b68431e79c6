#pragma once
// Reads the Base64 child values of one browser document element into fields. The first value
// that cannot be read is logged once, naming its element; later reads do nothing.
#include "browser/BwEnums.h"
#include "core/TransHelper.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KES::BROWSER_lib {

class BwFieldReader {
  public:
    explicit BwFieldReader(const pugi::xml_node& node);

    bool ok() const { return ok_; }
    // Decoded text of the child, nullopt when it is missing or cannot be read.
    std::optional<std::string> Value(const char* element);
    void Text(const char* element, std::string& field);
    void Multi(const char* element, std::shared_ptr<TRANS_lib::TransHelper>& field);
    void Flag(const char* element, bool& field);
    void Integer(const char* element, int& field);
    void Number(const char* element, float& field);
    template <class E> void Enum(const char* element, E& field, E whenMissing) {
        field = whenMissing;
        if (auto v = Value(element)) {
            if (auto e = FromName<E>(*v))
                field = *e;
            else
                Fail(element, "names no member");
        }
    }
    // Logs the first failure only.
    void Fail(const char* element, std::string_view why);

  private:
    // The first child element named `element`, as node_.child() finds it.
    pugi::xml_node Child(const char* element) const;

    // The children with a short key of each name, so that a lookup compares whole names only
    // where the key matches: an element has some twenty values, each looked up once.
    struct Named {
        std::uint64_t key;
        pugi::xml_node node;
    };
    pugi::xml_node node_;
    std::vector<Named> children_;
    bool ok_ = true;
};

} // namespace KES::BROWSER_lib
