#include "dxf/DxfText.h"

#include <gtest/gtest.h>

using namespace kx::dxf;

TEST(DxfText, CodePagesDecodeThroughIconv) {
    struct Case {
        const char* page;
        std::string_view bytes;
        std::wstring_view text;
    } cases[] = {
        {"ANSI_936", "\xC7\xBD\xD6\xF9", L"墙柱"},
        {"ansi_936", "\xCE\xC0\xC9\xFA\xBC\xE4", L"卫生间"},
        {"ANSI_1252", "caf\xE9 \x80", L"café €"},
        {"ANSI_950", "\xC0\xF0", L"牆"},
        {"ANSI_932", "\x95\xC7", L"壁"},
        {"ANSI_949", "\xBA\xAE", L"벽"},
        {"ANSI_1251", "\xF1\xF2\xE5\xED\xE0", L"стена"},
    };
    for (const auto& c : cases) {
        TextDecoder d;
        ASSERT_TRUE(d.SetCodePage(c.page)) << c.page;
        EXPECT_EQ(d.Decode(c.bytes), c.text) << c.page;
    }
}

TEST(DxfText, InvalidBytesBecomeReplacementsAndDecodingGoesOn) {
    TextDecoder d;
    ASSERT_TRUE(d.SetCodePage("ANSI_936"));
    EXPECT_EQ(d.Decode("a\xFF"
                       "b\xC7\xBD"),
              L"a\uFFFDb墙");
    EXPECT_EQ(d.Decode("\xC7"), L"\uFFFD"); // a lead byte cut off at the end
}

TEST(DxfText, UnknownCodePageKeepsUtf8) {
    TextDecoder d;
    EXPECT_FALSE(d.SetCodePage("ANSI_99999"));
    EXPECT_TRUE(d.IsUtf8());
    EXPECT_EQ(d.Decode("墙"), L"墙");
    EXPECT_EQ(IconvNameOfCodePage("ANSI_936"), "GBK");
    EXPECT_EQ(IconvNameOfCodePage("nonsense"), "");
}

TEST(DxfText, UnicodeAndMultiByteEscapes) {
    struct Case {
        std::string_view bytes;
        std::wstring_view text;
    } cases[] = {
        {"\\U+536b\\U+751F\\U+95f4 KZ1", L"卫生间 KZ1"},
        {"\\M+5C7BD", L"墙"},    // GBK
        {"\\M+2C0F0", L"牆"},    // Big5
        {"\\M+195C7", L"壁"},    // Shift-JIS
        {"\\M+3BAAE", L"벽"},    // KS C 5601
        {"x\\M+50041y", L"xAy"}, // a single byte in a double-byte slot
        {"\\U+12", L"\\U+12"},   // too short: kept as it is
        {"\\U+ZZZZ", L"\\U+ZZZZ"},
        {"\\M+9C7BD", L"\\M+9C7BD"}, // no such code page
        {"a\\Pb", L"a\\Pb"},         // formatting codes are not escapes
        {"end\\U+", L"end\\U+"},
    };
    TextDecoder d;
    for (const auto& c : cases)
        EXPECT_EQ(d.Decode(c.bytes), c.text) << c.bytes;
    // Escapes are decoded after the code page.
    ASSERT_TRUE(d.SetCodePage("ANSI_936"));
    EXPECT_EQ(d.Decode("\xC7\xBD\\U+67f1"), L"墙柱");
}

// Before R2007 a drawing is written in its code page: what the code page
// lacks becomes an escape that reads back as the character; the bytes a
// single-byte code page leaves undefined go back as they came.
TEST(DxfText, EncodingIsTheReverseOfDecoding) {
    struct Case {
        const char* page;
        std::wstring_view text;
        std::string_view bytes;
    } cases[] = {
        {"ANSI_936", L"墙柱 KZ1", "\xC7\xBD\xD6\xF9 KZ1"},
        {"ANSI_936", L"ก墙", "\\U+0E01\xC7\xBD"},    // no Thai in GBK
        {"ANSI_1252", L"Tür 墙", "T\xFCr \\U+5899"}, // no 墙 in ANSI_1252
        {"ANSI_1252", L"\u008F\u0081", "\x8F\x81"},  // undefined in ANSI_1252
        {"ANSI_1251", L"стена", "\xF1\xF2\xE5\xED\xE0"},
    };
    for (const auto& c : cases) {
        TextEncoder e;
        ASSERT_TRUE(e.SetCodePage(c.page)) << c.page;
        std::string out;
        e.Encode(c.text, out);
        EXPECT_EQ(out, c.bytes) << c.page;
        TextDecoder d;
        ASSERT_TRUE(d.SetCodePage(c.page));
        EXPECT_EQ(d.Decode(out), c.text) << c.page;
    }
    // A double-byte code page has no such bytes: they stay replacements.
    TextDecoder gbk;
    ASSERT_TRUE(gbk.SetCodePage("ANSI_936"));
    EXPECT_EQ(gbk.Decode("\xFF"), L"\uFFFD");
}
