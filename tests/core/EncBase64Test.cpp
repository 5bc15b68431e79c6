// Base64, its address-safe form and the UTF-8 reading of outside bytes: the forms the servers
// read and write.
#include "core/EncBase64.h"
#include "core/EncUrlEscape.h"
#include "core/EncUtf8.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::ENC_lib;

struct Known {
    const char* text;
    const char* base64;
};

TEST(EncBase64, KnownAnswersBothWays) {
    const Known cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xC3\xB1"
         "and\xC3\xBA \xE2\x82\xAC",
         "w7FhbmTDuiDigqw="}, // "ñandú €" as UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTF8ToBase64(c.text), c.base64) << c.text;
        auto back = Base64ToUTF8(c.base64);
        ASSERT_TRUE(back.ok()) << c.base64 << ": " << back.error;
        EXPECT_EQ(back.value, c.text);
    }
    const uint8_t high[] = {0xFB, 0xFF, 0xFE};
    EXPECT_EQ(Base64Encode(high, 3), "+//+");
}

TEST(EncBase64, DecodingSkipsWhiteSpaceOnly) {
    auto spaced = Base64ToUTF8(" Zm9v\r\nYmFy\t");
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(spaced.value, "foobar");

    const char* bad[] = {
        "Zm9", "Zm9v-A==", "Zm9v_A==", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm9v\v", "Zm\x80v"};
    for (const char* b : bad) {
        auto r = Base64Decode(b);
        EXPECT_FALSE(r.ok()) << b;
        EXPECT_TRUE(r.value.empty()) << "no partial output for " << b;
        EXPECT_FALSE(r.error.empty());
    }
}

// One buffer reused for payload after payload: each decoding leaves exactly its own bytes, a
// shorter one after a longer one included, and a failed one leaves it empty.
TEST(EncBase64, DecodingIntoAReusedBufferLeavesExactlyEachPayload) {
    Bytes long_(3000, 0x5A), buffer;
    ASSERT_TRUE(Base64DecodeInto(Base64Encode(long_), buffer).ok());
    EXPECT_EQ(buffer, long_);
    const struct {
        const char* text;
        bool ok;
        const char* bytes;
    } rows[] = {{"Zm9vYmFy", true, "foobar"},
                {"Zg==", true, "f"},
                {" Zm9v\r\nYmFy\t", true, "foobar"},
                {"", true, ""},
                {"Zm9v-A==", false, ""},
                {"Zm9", false, ""}};
    for (const auto& row : rows) {
        buffer = long_;
        const auto size = Base64DecodeInto(row.text, buffer);
        EXPECT_EQ(size.ok(), row.ok) << row.text;
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), row.bytes) << row.text;
        if (row.ok) {
            EXPECT_EQ(size.value, buffer.size()) << row.text;
        }
    }
}

TEST(EncBase64, LongInputRoundTripsEveryByte) {
    Bytes all(3 * 1000 + 2);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i * 7 + 3);
    auto back = Base64Decode(Base64Encode(all));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, all);
}

// Decoded text of plain ASCII is taken as it is; one high byte anywhere, in any quad and with any
// padding, still sends it through the UTF-8 repair.
TEST(EncBase64, AHighByteAtAnyPlaceOfTheQuadsIsStillRepaired) {
    const std::string R = "\xEF\xBF\xBD";
    for (std::size_t length = 1; length <= 8; ++length)
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'a'), expected = text;
            text[at] = '\xFF';
            expected.replace(at, 1, R);
            const auto back = Base64ToUTF8(UTF8ToBase64(text));
            ASSERT_TRUE(back.ok());
            EXPECT_EQ(back.value, expected) << "length " << length << ", byte " << at;
            EXPECT_EQ(Base64ToUTF8(UTF8ToBase64(std::string(length, 'a'))).value, std::string(length, 'a'));
        }
}

TEST(EncBase64, AsciiReadingReplacesHighBytes) {
    auto r = Base64ToASCII(UTF8ToBase64("a\xC3\xB1z"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, "a??z");
}

TEST(EncBase64, IsBase64StringTable) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"", false},     {"abc", false},    {"abcd", true},      {"ab==", true},  {"a===", true},
        {"====", false}, {"a=a=", false},   {"ab-d", false},     {"ab_d", false}, {"abc\n", false},
        {"ab+/", true},  {"abcdef", false}, {"abcd====", false}, {"abc=", true},  {"ab cd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBase64String(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(IsBase64Char('='));
    EXPECT_FALSE(IsBase64Char('-'));
}

TEST(EncUrlEscape, EscapesExactlyTheListedBytesInLowercase) {
    EXPECT_EQ(UrlEscape("a b"), "a+b");
    EXPECT_EQ(UrlEscape("AZaz09()*-._~"), "AZaz09()*-._~");
    EXPECT_EQ(UrlEscape("@&;:<>=?'/\\!#%+$,{}|^[]\"`"),
              "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%22%60");
    EXPECT_EQ(UrlEscape("\x01\x7F\xC3\xB1"), "%01%7f%c3%b1");
    EXPECT_EQ(UrlUnescape("a+b%2B%2fc%zz%4"), "a b+/c%zz%4");
}

TEST(EncUrlEscape, FriendlyBase64RoundTripsAndAnUnescapedPlusBreaksIt) {
    const std::string text = "\xFB\xFF\xFE>"; // Base64 "+//+Pg==" holds all three escaped characters
    std::string friendly = FriendlizeEncode64_Url(text);
    EXPECT_EQ(friendly, "%2b%2f%2f%2bPg%3d%3d");
    auto back = UnFriendlizeDecode64_Url(friendly);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD>"); // invalid UTF-8 read as U+FFFD
    EXPECT_FALSE(UnFriendlizeDecode64_Url("+//+Pg%3d%3d").ok());
}

TEST(EncUtf8, IllFormedSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    const std::string R = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFFz", "a" + R + "z"},
        {"\xE2\x82z", R + "z"},      // truncated sequence: one replacement
        {"\xED\xA0\x80", R + R + R}, // a surrogate is never valid
        {"\xC0\xAF", R + R},         // overlong form
        {"end\xF0\x9F", "end" + R},
    };
    for (const auto& c : cases) {
        Bytes b(c.in.begin(), c.in.end());
        EXPECT_EQ(Utf8Text(b), c.out);
    }
}

// ASCII is skipped in runs of blocks; a bad byte anywhere in or just past a run is still found,
// and the prefix said to be ASCII ends at the block that holds it.
TEST(EncUtf8, BadByteFoundAtEveryEdgeOfTheAsciiRuns) {
    const std::string R = "\xEF\xBF\xBD";
    const std::size_t positions[] = {0, 1, 127, 128, 129, 1023, 1024, 1025, 1151, 2048, 4095, 4999};
    for (const std::size_t at : positions) {
        std::string text(5000, 'x');
        text[at] = '\xFF';
        std::string expected = text.substr(0, at) + R + text.substr(at + 1);
        EXPECT_EQ(Utf8Text(Bytes(text.begin(), text.end())), expected) << at;
        EXPECT_EQ(Utf8Text(std::string(text)), expected) << at;
        EXPECT_EQ(AsciiBlocksPrefix(text), at - at % 128) << at;
    }
    const std::string clean(3000, 'y');
    EXPECT_EQ(AsciiBlocksPrefix(clean), 3000u - 3000u % 128);
}

} // namespace
