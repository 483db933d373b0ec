#include "dxf/DxfTags.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include <vector>

using namespace kx::dxf;

namespace {
std::vector<Tag> readAll(std::string_view bytes) {
    TagReader r(bytes);
    std::vector<Tag> tags;
    Tag t;
    while (r.Next(t))
        tags.push_back(t);
    return tags;
}

// Gives an empty string when nothing was thrown; no expected message is found in that, so a
// malformed text that is accepted fails its test.
std::string errorOf(std::string_view bytes) {
    try {
        readAll(bytes);
    } catch (const DxfError& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(DxfTags, LineEndingsBomAndPaddedCodes) {
    // The same two tags with LF, with CRLF, with a byte order mark and no final newline, and
    // without padding.
    for (std::string_view text :
         {std::string_view("  0\nLINE\n 10 \n1.5\n"), std::string_view("  0\r\nLINE\r\n 10 \r\n1.5\r\n"),
          std::string_view("\xEF\xBB\xBF  0\nLINE\n\t10\t\n1.5"), std::string_view("0\nLINE\n10\n1.5\n")}) {
        const auto tags = readAll(text);
        ASSERT_EQ(tags.size(), 2u) << text;
        EXPECT_EQ(tags[0].code, 0);
        EXPECT_EQ(tags[0].value, "LINE");
        EXPECT_EQ(tags[1].code, 10);
        EXPECT_EQ(tags[1].line, 3u);
        EXPECT_DOUBLE_EQ(ToDouble(tags[1]), 1.5);
    }
}

TEST(DxfTags, StringValuesKeepTheirSpaces) {
    // Only codes are trimmed. The blank last line is a value, so it makes a second tag with an
    // empty string.
    const auto tags = readAll("  1\n  two words  \n  1\n\n");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].value, "  two words  ");
    EXPECT_EQ(tags[1].value, "");
}

TEST(DxfTags, MalformedPairsNameTheLine) {
    // A blank line where a code is due is an error, unlike a blank value. When the text stops
    // after a code, the message names the line of that code.
    struct Case {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"  0\nSECTION\n12x\nHEADER\n", "第 3 行：应为组码（0 到 1071 的整数），却是“12x”"},
        {"  0\nSECTION\n-5\nHEADER\n", "第 3 行：应为组码"},
        {"  0\nSECTION\n2000\nHEADER\n", "第 3 行：应为组码"},
        {"  0\nSECTION\n\nHEADER\n", "第 3 行：应为组码"},
        {"  3ANSI_1252\n", "第 1 行：应为组码"},
        {"  0\nSECTION\n  2\n", "第 3 行：文件在组码 2 之后结束"},
        {"  0", "第 1 行：文件在组码 0 之后结束"},
    };
    for (const auto& c : cases)
        EXPECT_NE(errorOf(c.text).find(c.expected), std::string::npos) << c.text << " -> " << errorOf(c.text);
}

TEST(DxfTags, NumbersMustBeWholeAndFinite) {
    auto tag = [](int code, std::string_view v) { return Tag{code, v, 7}; };
    EXPECT_DOUBLE_EQ(ToDouble(tag(10, " 1e+20 ")), 1e20);
    EXPECT_DOUBLE_EQ(ToDouble(tag(10, "+2.5")), 2.5);
    EXPECT_DOUBLE_EQ(ToDouble(tag(10, "-.5")), -0.5);
    // Each of these starts like a number or names one, or is empty, but is not wholly a finite
    // decimal: 1.0e lacks its exponent, 12 3 has a blank inside, and 1e999 is beyond the range of
    // a double.
    for (std::string_view bad : {"inf", "nan", "1.0e", "1,5", "", "0x10", "1e999", "12 3"}) {
        try {
            ToDouble(tag(10, bad));
            // Not fatal, so the remaining values are still tried.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const DxfError& e) {
            EXPECT_EQ(e.line(), 7u);
            EXPECT_NE(std::string(e.what()).find("第 7 行：组码 10 的值应为有限的数"), std::string::npos);
        }
    }
    EXPECT_EQ(ToInt(tag(70, " 12")), 12);
    EXPECT_EQ(ToInt(tag(70, "3.0")), 3); // some writers put reals in integer groups
    // A real passes as an integer only when it has no fraction; 3.5 is refused, not rounded.
    EXPECT_THROW(ToInt(tag(70, "3.5")), DxfError);
    EXPECT_THROW(ToInt(tag(70, "x")), DxfError);
    EXPECT_EQ(ToHandle(tag(5, "1Fa")), 0x1FAu);
    EXPECT_THROW(ToHandle(tag(5, "G1")), DxfError);
    EXPECT_EQ(ToIntIn(tag(90, "4"), 0, 10, "vertex count"), 4);
    EXPECT_THROW(ToIntIn(tag(90, "-7"), 0, 10, "vertex count"), DxfError);
}

TEST(DxfTags, UnreadHandsOutTheSameTagAgain) {
    TagReader r("  0\nA\n  0\nB\n");
    Tag t;
    ASSERT_TRUE(r.Next(t));
    r.Unread();
    ASSERT_TRUE(r.Next(t));
    EXPECT_EQ(t.value, "A");
    ASSERT_TRUE(r.Next(t));
    EXPECT_EQ(t.value, "B");
    EXPECT_FALSE(r.Next(t));
    // At the end of the text Next returns false, while Require throws.
    EXPECT_THROW(r.Require("EOF"), DxfError);
}

TEST(DxfTags, KindsOfCodes) {
    EXPECT_EQ(KindOfCode(0), ValueKind::String);
    EXPECT_EQ(KindOfCode(10), ValueKind::Double);
    EXPECT_EQ(KindOfCode(62), ValueKind::Int16);
    EXPECT_EQ(KindOfCode(90), ValueKind::Int32);
    EXPECT_EQ(KindOfCode(330), ValueKind::Handle);
    EXPECT_EQ(KindOfCode(290), ValueKind::Bool);
    EXPECT_EQ(KindOfCode(310), ValueKind::Binary);
    // Extended data codes, from 1000 up, have kinds of their own: 1071 matches 90, 1005 matches
    // 330 and 1013 matches 10.
    EXPECT_EQ(KindOfCode(1071), ValueKind::Int32);
    EXPECT_EQ(KindOfCode(1005), ValueKind::Handle);
    EXPECT_EQ(KindOfCode(1013), ValueKind::Double);
    // The length is given because the mark ends in a zero byte, at which a view made from the bare
    // literal would stop.
    EXPECT_TRUE(IsBinaryDxf(std::string_view("AutoCAD Binary DXF\r\n\x1a\0", 22)));
}

// Plain decimals take a short way; it must give what the full parser gives.
TEST(DxfTags, PlainDecimalsParseExactly) {
    // Some of these have more digits than a double holds: 9007199254740993 is 2^53 + 1 and must
    // round to a neighbour just as the full parser rounds it.
    for (std::string_view v :
         {"0.4142135623730951", "3600.0", "-0.1", "1e-7", "123456789012345678", "0.1234567890123456789",
          "9007199254740993", "-.5", "7.", "1234567.000000000000000001", "0.30000000000000004"}) {
        double full = 0;
        std::string copy(v);
        std::from_chars(copy.data(), copy.data() + copy.size(), full);
        // Here the expected value comes from std::stod without the sign, then negated: -.5 becomes
        // .5, then -0.5.
        if (copy.starts_with("-."))
            full = -std::stod(copy.substr(1));
        // Compares exactly, where EXPECT_DOUBLE_EQ would let a difference in the last bits pass.
        EXPECT_EQ(ToDouble(Tag{10, v, 1}), full) << v;
    }
}
