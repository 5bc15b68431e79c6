/*
 * Converts numbers and booleans to text and back without using the locale. Writing goes through a
 * rounded decimal form, which General lays out in plain or exponent notation. Parsing trims
 * blanks, accepts the text only as a whole, and returns either a value or a failure that quotes
 * the input. RoundTrip joins the two sides by reading back what General wrote.
 */
#include "core/NumberText.h"

#include "platform/base/Log.h"
#include "platform/base/Result.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace KES::NumberText {
namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Works on the view alone, so the result is valid only as long as the caller's text.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// `text` equals the lower-case `word` in any letter case of its ASCII letters.
bool SameLetters(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return true;
}

// The significant digits (trailing zeros dropped) and decimal exponent of v, rounded to `digits`.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Lets to_chars do the rounding and then takes its text apart. 1234.5 with 7 digits becomes
// 1.234500e+03, which gives the digits 12345 and the exponent 3.
Decimal toDecimal(float v, int digits) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (isDigit(c)) d.digits += c;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    // At least one digit stays, because both output forms need a first digit.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Writes the exponent with a sign and at least two digits: digits 15 with exponent -7 give
// 1.5E-07.
std::string exponentForm(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

// Places the point by the exponent. Digits 5 with exponent -3 give 0.005, digits 12 with exponent
// 3 are padded to 1200, and digits 12345 with exponent 3 give 1234.5.
std::string plainForm(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    if (d.exponent < 0)
        return out + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    std::size_t intLen = static_cast<std::size_t>(d.exponent) + 1;
    std::string digits = d.digits;
    if (digits.size() < intLen) digits.append(intLen - digits.size(), '0');
    out += digits.substr(0, intLen);
    if (digits.size() > intLen) out += "." + digits.substr(intLen);
    return out;
}

// How many places the first significant digit sits left of the point (a value ≥ 1 gives > 0).
long magnitude(std::string_view intDigits, std::string_view fracDigits, long exponent) {
    // Leading zeros do not count: 00123 has its first significant digit at place 3. With no such
    // digit before the point, 0.05 gives -1. The caller asks only about out-of-range numbers, so a
    // nonzero digit exists.
    std::size_t lead = intDigits.find_first_not_of('0');
    if (lead != std::string_view::npos) return static_cast<long>(intDigits.size() - lead) + exponent;
    std::size_t fracLead = fracDigits.find_first_not_of('0');
    return exponent - static_cast<long>(fracLead);
}

} // namespace

std::string General(float v, int digits) {
    if (!std::isfinite(v)) {
        platform::Log::error("Number text: a non-finite value was written as 0");
        return "0";
    }
    // Catches negative zero as well, which is therefore written without a sign.
    if (v == 0) return "0";
    digits = std::clamp(digits, 1, 9);
    Decimal d = toDecimal(v, digits);
    // Uses the exponent after rounding: 9999.6 with 4 digits becomes 1.000e+04, and as 4 is not
    // below 4 it is written 1E+04. On the small side 0.0001 stays plain and 0.00001 does not.
    if (d.exponent < -4 || d.exponent >= digits) return exponentForm(d);
    return plainForm(d);
}

// Prefers the shorter text and falls back to 9 digits, which are enough to identify any float.
std::string RoundTrip(float v) {
    std::string text = General(v);
    platform::Result<float> back = ParseFloat(text);
    // A non-finite value returns here with General's 0; going on would log the same error a second
    // time.
    if (!std::isfinite(v) || (back.ok() && back.value == v)) return text;
    return General(v, 9);
}

float RoundTo(float v, int decimals) {
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
    float p = kPowers[std::clamp(decimals, 0, 9)];
    // An exact half shows the rule: 0.125 to two decimals scales to 12.5, rounds to 12 and gives
    // 0.12.
    float scaled = v * p;
    // The default rounding mode sends exact halves to the even neighbour (rint: nearbyint's
    // result without keeping the inexact flag, several times faster).
    float whole = std::rint(scaled);
    return whole / p;
}

std::string Rounded(float v, int decimals) {
    return General(RoundTo(v, decimals));
}

std::string Fixed(float v, int decimals) {
    if (!std::isfinite(v)) {
        platform::Log::error("Number text: a non-finite value was written as 0");
        v = 0;
    }
    // Large enough for the longest case: a sign, 39 digits before the point, the point and 9
    // decimals.
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 9));
    std::string out(buf, res.ptr);
    // No "-0.000": a value that rounds to zero is written without its sign.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string Integer(int64_t v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Cuts towards zero, so -1.7 gives -1. Converting a float outside the integer range is undefined
// in C++, hence the checks first: too large or too small values take the nearest limit, and
// infinities and NaN give 0.
int32_t Truncate(float v) {
    if (!std::isfinite(v)) return 0;
    // The limit is 2 to the power 31, the first float too large for the type. Its negative still
    // fits, so the next check excludes equality.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

std::string_view BoolXml(bool v) {
    return v ? "true" : "false";
}
std::string_view BoolText(bool v) {
    return v ? "True" : "False";
}

// Reads sign, integer digits, fraction and exponent by hand, then hands from_chars a rebuilt text
// without sign or separators. Digits on one side of the point are enough: both .5 and 5. are
// accepted.
platform::Result<float> ParseFloat(std::string_view text, ParseOptions options) {
    using Result = platform::Result<float>;
    std::string_view s = trimBlanks(text);
    const std::string quoted = "'" + std::string(text) + "'";
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string intDigits, fracDigits;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i]))
            intDigits += s[i];
        else if (s[i] == ',' && options.groupSeparator && !intDigits.empty())
            continue;
        else
            break;
    }
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            fracDigits += s[i];
    if (intDigits.empty() && fracDigits.empty()) return Result::failure(quoted + " is not a number");
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        std::size_t start = i;
        for (; i < s.size() && isDigit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), 100000L);
        if (i == start) return Result::failure(quoted + " has an exponent without digits");
        if (expNegative) exponent = -exponent;
    }
    // Anything left over refuses the whole text, so 12abc is not read as 12.
    if (i != s.size()) return Result::failure(quoted + " is not a number");

    std::string clean =
        (intDigits.empty() ? "0" : intDigits) + "." + fracDigits + "e" + std::to_string(exponent);
    float value = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike. 1e50 has magnitude 51 and fails, while
        // 1e-50 has -49 and becomes 0.
        if (magnitude(intDigits, fracDigits, exponent) > 0)
            return Result::failure(quoted + " is beyond the float range");
        value = 0;
    } else if (res.ec != std::errc() || !std::isfinite(value)) {
        return Result::failure(quoted + " is not a number");
    }
    return Result::success(negative ? -value : value);
}

platform::Result<int32_t> ParseInt(std::string_view text, ParseOptions options) {
    using Result = platform::Result<int32_t>;
    std::string_view s = trimBlanks(text);
    const std::string quoted = "'" + std::string(text) + "'";
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int64_t value = 0;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            value = value * 10 + (s[i] - '0');
            anyDigit = true;
            // Stops before the 64-bit value can overflow. 2147483648 itself passes here because it
            // is valid with a minus sign; the check after the loop refuses it when positive.
            if (value > 2147483648LL) return Result::failure(quoted + " is beyond the integer range");
        } else if (!(s[i] == ',' && options.groupSeparator && anyDigit)) {
            return Result::failure(quoted + " is not an integer");
        }
    }
    if (!anyDigit) return Result::failure(quoted + " is not an integer");
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return Result::failure(quoted + " is beyond the integer range");
    return Result::success(static_cast<int32_t>(value));
}

// Ignores surrounding blanks and letter case, and accepts only the two words; 1 and 0 are
// failures.
platform::Result<bool> ParseBool(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    if (IsTrueText(s)) return platform::Result<bool>::success(true);
    if (SameLetters(s, "false")) return platform::Result<bool>::success(false);
    return platform::Result<bool>::failure("'" + std::string(text) + "' is not a boolean");
}

// Does not trim: a text with a blank around the word is not true here, though ParseBool accepts
// it.
bool IsTrueText(std::string_view text) {
    return SameLetters(text, "true");
}

} // namespace KES::NumberText
