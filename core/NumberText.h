#pragma once
// Numbers as documents and records write and read them: the invariant culture ("." as decimal
// point, no grouping, "-" for negatives, exponents as "E" with a sign and at least two digits).
// Nothing here looks at the process locale. Free functions in KES::NumberText.
#include "platform/base/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KES::NumberText {

// At most `digits` significant digits (1 to 9), trailing zeros dropped; plain decimal unless the
// decimal exponent is below -4 or at least `digits`, then "1.234568E+07", "1E-05". Zero is "0".
// A non-finite value is written "0" with an error log, so no document ever holds NaN.
std::string General(float v, int digits = 7);
// General when that reads back to the same 32-bit value, otherwise the 9-digit form.
std::string RoundTrip(float v);
// v × 10^n in single precision, rounded to a whole number with halves to even, then ÷ 10^n.
float RoundTo(float v, int decimals);
// General(RoundTo(v, decimals)).
std::string Rounded(float v, int decimals);
// Exactly `decimals` digits after the point (0 to 9), as in "0.200"; non-finite writes 0 with an error log.
std::string Fixed(float v, int decimals);
// Decimal digits with "-" for negatives.
std::string Integer(int64_t v);
// Toward zero, clamped to the 32-bit range; non-finite gives 0.
int32_t Truncate(float v);
// "true"/"false": the form handed to the XML layer as element content.
std::string_view BoolXml(bool v);
// "True"/"False": the boolean's own text.
std::string_view BoolText(bool v);

struct ParseOptions {
    // "," as a digit group separator in the integer part ("1,234.5"); off unless a caller asks.
    bool groupSeparator = false;
};

// Blanks around, a leading sign, digits with an optional point, an optional exponent. "NaN",
// "Infinity" and values beyond the float range fail; values too small to hold read as zero.
platform::Result<float> ParseFloat(std::string_view text, ParseOptions options = {});
// Blanks around, a leading sign, digits; beyond the 32-bit range fails.
platform::Result<int32_t> ParseInt(std::string_view text, ParseOptions options = {});
// "true" or "false" in any letter case, blanks around allowed; anything else fails.
platform::Result<bool> ParseBool(std::string_view text);
// Whether the text is "true" in any letter case, with no blanks around: every other text, a
// malformed one too, is false.
bool IsTrueText(std::string_view text);

} // namespace KES::NumberText
