#pragma once
// A request as the server reads it: the clear fields, whether the address carried the
// cache-busting token, and the protected fields turned back into clear names and values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atlas::peer {

struct DecodedField {
    std::string protectedName; // as sent (8 hex characters for a protected field)
    std::string name;          // the clear name; "" when no known name gives that digest
    std::string value;         // the clear value without its check prefix
    bool checkOk = false;      // the 4-character check prefix matched the value
    std::string problem;       // why the field could not be read; "" when it could
};

struct DecodedRequest {
    std::string rkey;
    bool hasRKey = false;
    bool encV2 = false;         // "EncV2=1" present
    bool encDis = false;        // "EncDis=1" present: values are Base64 only
    bool hasCacheToken = false; // a bare item without "=" (GET rows that are not cacheable)
    std::string cacheToken;
    bool endsWithAmpersand = false;
    std::vector<DecodedField> fields;  // the protected fields, in the order sent
    std::vector<std::string> problems; // one line per field or request that could not be read

    bool ok() const { return problems.empty(); }
    // The value of the first field with that clear name; nullopt when there is none.
    std::optional<std::string> value(std::string_view name) const;
    // The values of every field with that clear name, in order.
    std::vector<std::string> values(std::string_view name) const;
    // The clear names in the order sent ("" for fields that could not be named).
    std::vector<std::string> names() const;
    // The value of "Instruction", or "" when there is none.
    std::string instruction() const { return value("Instruction").value_or(std::string()); }
};

} // namespace atlas::peer
