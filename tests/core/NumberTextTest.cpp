// Numbers as documents write and read them, whatever locale the process runs in.
#include "core/NumberText.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace {
using namespace KES;

// Replaces the number punctuation that C++ streams read from a locale: a comma as decimal point
// and a dot between groups of three digits. A stream using it writes 0.5 as 0,5 and 1234567 as
// 1.234.567, so text built through a locale-aware stream would fail the comparisons below.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Both locale tests run these same expectations, so a case added here is checked under the default
// locale and under the comma-decimal one.
void expectWrittenForms() {
    struct Case {
        float v;
        const char* general;
    };
    // General keeps seven significant digits and drops trailing zeros. Small values switch to an
    // exponent below 0.0001, so 0.0001 stays plain and 0.00001 becomes 1E-05; large ones switch at
    // eight integer digits, so 1234567 stays plain and 10000000 becomes 1E+07. The literal
    // 9999999.5f is already 10000000 as a float, because floats of that size lie 1 apart. Negative
    // zero loses its sign.
    const Case cases[] = {
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1.5e-20f, "1.5E-20"},
        {3.4e38f, "3.4E+38"},
        {9999999.5f, "1E+07"},
        {-0.000123f, "-0.000123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::General(c.v), c.general) << c.general;

    EXPECT_EQ(NumberText::RoundTrip(0.5f), "0.5");
    EXPECT_EQ(NumberText::RoundTrip(0.1f), "0.1");
    EXPECT_EQ(NumberText::RoundTrip(16777215.0f), "16777215");
    // Seven digits would read back as a different float here, so nine are written. 0.1f stays
    // "0.1" because that short form already reads back exactly; nine digits would give
    // 0.100000001.
    EXPECT_EQ(NumberText::RoundTrip(1.0f / 3.0f), "0.333333343");
    // Compared with exact equality and no tolerance, since reading back the very same float is the
    // whole contract of RoundTrip.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-30f, 3.4e38f, -7.0e-5f, 16777215.0f})
        EXPECT_EQ(NumberText::ParseFloat(NumberText::RoundTrip(v)).value, v) << NumberText::RoundTrip(v);

    struct RoundCase {
        float v;
        int n;
        const char* text;
    };
    // Ties go to the even digit: 0.0125 at three places gives 0.012, 0.0015 gives 0.002 and 2.5 at
    // none gives 2. The result is then written as General writes it, so 0.000025 at five places
    // appears as 2E-05 and 3.0000049 as a bare 3.
    const RoundCase rounded[] = {
        {0.12345f, 4, "0.1234"},  {0.1234567f, 6, "0.123457"}, {0.0125f, 3, "0.012"},   {0.0015f, 3, "0.002"},
        {0.000025f, 5, "2E-05"},  {3.0000049f, 5, "3"},        {-0.0125f, 3, "-0.012"}, {2.5f, 0, "2"},
        {0.7071068f, 3, "0.707"},
    };
    for (const RoundCase& c : rounded)
        EXPECT_EQ(NumberText::Rounded(c.v, c.n), c.text) << c.v << " at " << c.n;
    EXPECT_EQ(NumberText::RoundTo(0.000025f, 5), 0.00002f);

    EXPECT_EQ(NumberText::Fixed(0.2f, 3), "0.200");
    EXPECT_EQ(NumberText::Fixed(1.0f, 3), "1.000");
    // A negative value that rounds to zero must not keep its minus sign.
    EXPECT_EQ(NumberText::Fixed(-0.0001f, 3), "0.000");
    EXPECT_EQ(NumberText::Integer(-12), "-12");
    EXPECT_EQ(NumberText::Integer(1234567), "1234567");
}

TEST(NumberText, WritesGeneralRoundTripRoundedAndIntegerForms) {
    expectWrittenForms();
}

TEST(NumberText, WritesTheSameUnderACommaDecimalLocale) {
    // The locale object owns the facet and deletes it, so the bare new is not a leak. The combined
    // locale has no name, so making it global leaves the C library's locale alone; that one needs
    // the setlocale call below.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* cLocale = nullptr;
    // Takes the first of these locales that is installed. If none is, setlocale returns null and
    // the test goes on with the C++ facet alone.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"})
        if ((cLocale = std::setlocale(LC_ALL, name))) break;
    expectWrittenForms();
    EXPECT_EQ(NumberText::ParseFloat("1.5").value, 1.5f);
    // Both locales are process-wide, so they are put back for later tests. The checks above are
    // EXPECT and not ASSERT, so a failed one still reaches these lines.
    std::setlocale(LC_ALL, "C");
    std::locale::global(before);
}

TEST(NumberText, TruncatesTowardZero) {
    // Out-of-range values stop at the nearest int32_t limit, so 3e9 gives 2147483647, and NaN
    // gives 0. A plain cast would be undefined for these three inputs.
    const std::pair<float, int32_t> cases[] = {
        {12.9f, 12},
        {-12.9f, -12},
        {1279.6f, 1279},
        {3e9f, std::numeric_limits<int32_t>::max()},
        {-3e9f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto [v, expected] : cases)
        EXPECT_EQ(NumberText::Truncate(v), expected) << v;
}

TEST(NumberText, BooleanForms) {
    EXPECT_EQ(NumberText::BoolXml(true), "true");
    EXPECT_EQ(NumberText::BoolXml(false), "false");
    EXPECT_EQ(NumberText::BoolText(true), "True");
    EXPECT_EQ(NumberText::BoolText(false), "False");
    // An expected -1 means the text is refused. Case and surrounding spaces are ignored, but the
    // whole word must match, so "truee" fails, as do "1" and "yes".
    const std::pair<const char*, int> cases[] = {{"true", 1}, {"TRUE", 1}, {" False ", 0}, {"fAlSe", 0},
                                                 {"1", -1},   {"yes", -1}, {"", -1},       {"truee", -1}};
    for (auto [text, expected] : cases) {
        auto b = NumberText::ParseBool(text);
        EXPECT_EQ(b.ok() ? int(b.value) : -1, expected) << "'" << text << "'";
    }
}

TEST(NumberText, ParsesInvariantFloats) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Too small and too large are treated differently: 1E-50 underflows to an accepted 0, while
    // 1e39 lies beyond the float maximum of about 3.4e38 and is refused. A zero mantissa stays 0
    // even with the exponent 99999. Names such as NaN and Infinity are refused as well.
    const Case cases[] = {
        {" 2.5 ", true, 2.5f},  {"1e1", true, 10.0f},        {"-1.5E-03", true, -0.0015f},
        {"+.5", true, 0.5f},    {"5.", true, 5.0f},          {"\t7\n", true, 7.0f},
        {"1E-50", true, 0.0f},  {"0e99999", true, 0.0f},     {"", false, 0},
        {"  ", false, 0},       {"abc", false, 0},           {"1,5", false, 0},
        {"1,234.5", false, 0},  {"1.2.3", false, 0},         {"1e", false, 0},
        {"e5", false, 0},       {"- 1", false, 0},           {"NaN", false, 0},
        {"Infinity", false, 0}, {"-Infinity", false, 0},     {"inf", false, 0},
        {"1e39", false, 0},     {"1e99999999999", false, 0}, {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        auto r = NumberText::ParseFloat(c.text);
        EXPECT_EQ(r.ok(), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(r.value, c.value) << "'" << c.text << "'";
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
    NumberText::ParseOptions grouped{.groupSeparator = true};
    EXPECT_EQ(NumberText::ParseFloat("1,234.5", grouped).value, 1234.5f);
    EXPECT_EQ(NumberText::ParseFloat("-12,345", grouped).value, -12345.0f);
    // Even with grouping allowed, a comma needs a digit before it and must come before the decimal
    // point.
    EXPECT_FALSE(NumberText::ParseFloat(",5", grouped).ok());
    EXPECT_FALSE(NumberText::ParseFloat("1.2,5", grouped).ok());
}

TEST(NumberText, ParsesInvariantIntegers) {
    // The expected values are 64-bit, and -1 marks a refusal; no case parses to a real -1.
    // 2147483648 is one past the int32_t maximum and is refused, not wrapped.
    const std::pair<const char*, int64_t> cases[] = {
        {"12", 12},
        {" -12 ", -12},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", -1},
        {"12.0", -1},
        {"", -1},
        {"1,000", -1},
        {"99999999999999", -1},
    };
    for (auto [text, expected] : cases) {
        auto r = NumberText::ParseInt(text);
        EXPECT_EQ(r.ok() ? int64_t(r.value) : -1, expected) << "'" << text << "'";
    }
    EXPECT_EQ(NumberText::ParseInt("1,000", {.groupSeparator = true}).value, 1000);
}

TEST(NumberText, NonFiniteValuesAreWrittenAsZeroWithAnError) {
    platform::LogCapture log;
    EXPECT_EQ(NumberText::General(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(NumberText::RoundTrip(std::numeric_limits<float>::infinity()), "0");
    // One error for each of the two writes: the zero in the text cannot be told from a real zero,
    // so the log is the only trace.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "non-finite"), 2);
}

} // namespace
