// Malformed drawings: every one fails with a message naming a line, and
// leaves no database; the few valid ones read (or are refused clearly).

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// What one read gave, with the message turned to UTF-8 so that it can be searched for plain string
// literals. `db` is an owning raw pointer, null unless the read succeeded, and a test that gets a
// drawing has to delete it.
struct Outcome {
    Acad::ErrorStatus es;
    AcDbDatabase* db;
    std::string message;
};

// Reads from disk with the output pointer preset to 0x1, an address that is never dereferenced. A
// null preset could not show whether a failed read had written null into the caller's pointer;
// this one can.
Outcome readPath(const fs::path& p) {
    AcDbDatabase* sentinel = reinterpret_cast<AcDbDatabase*>(0x1);
    AcDbDatabase* db = sentinel;
    std::wstring msg;
    const Acad::ErrorStatus es = kx::dxf::ReadDxf(p, db, msg);
    if (es != Acad::eOk) {
        EXPECT_EQ(db, sentinel) << "a failed read changed the caller's pointer";
        // The sentinel must not leave this function, since callers compare `db` with null or
        // delete it.
        db = nullptr;
    }
    return {es, db, kx::ToUtf8(msg)};
}

// Reads from memory. The pointer starts null here and is handed on only with eOk, so the check
// that a failure leaves it alone belongs to readPath.
Outcome readBytes(const std::string& bytes) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    const Acad::ErrorStatus es = kx::dxf::ReadDxfBytes(bytes, L"test.dxf", db, msg);
    return {es, es == Acad::eOk ? db : nullptr, kx::ToUtf8(msg)};
}
} // namespace

TEST(DxfMalformed, SharedDrawingsFailWithALineOrReadWhenValid) {
    KX_REQUIRE_SHARED();
    const fs::path dir = kxtest::SharedDir() / "drawings" / "malformed";
    // Files that are well-formed DXF in an unusual dress.
    const std::set<std::string> valid = {"crlf.dxf", "utf8_bom.dxf", "long_line.dxf"};
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++seen;
        Outcome o = readPath(entry.path());
        // After a failed expectation `o.db` is null and the delete does nothing, so the loop can
        // go on to the next file.
        if (valid.count(name)) {
            EXPECT_EQ(o.es, Acad::eOk) << o.message;
            delete o.db;
            continue;
        }
        ASSERT_NE(o.es, Acad::eOk) << name << " was read";
        EXPECT_EQ(o.db, nullptr);
        // These two are refused as whole files, so they are known by their own words; every other
        // refusal has to name a line.
        if (name == "binary_valid.dxf") {
            EXPECT_NE(o.message.find("二进制 DXF"), std::string::npos) << o.message;
        } else if (name == "empty.dxf") {
            EXPECT_NE(o.message.find("文件是空的"), std::string::npos) << o.message;
        } else {
            EXPECT_NE(o.message.find("第 "), std::string::npos) << o.message;
        }
    }
    // An empty folder would otherwise pass without a single file having been tried.
    EXPECT_GT(seen, 10);
}

TEST(DxfMalformed, MessagesSayWhatWasExpected) {
    const fs::path dir = kxtest::FixtureDir() / "dxf";
    const std::string good = kxtest::ReadFile(dir / "entities_r2000.dxf");
    ASSERT_FALSE(good.empty());
    // Spoils a copy of the good drawing in one place. If the fixture no longer holds `what`, the
    // expectation reports it, and replace then throws std::out_of_range because the position is
    // npos.
    auto replaceFirst = [&](const std::string& what, const std::string& with) {
        std::string s = good;
        const auto at = s.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return s.replace(at, what.size(), with);
    };
    // Each edit keeps codes and values in step, so only the intended fault is met. After " 40"
    // comes "abc" and then a second " 40", which takes the original value. After a false count for
    // " 90", the code 999 turns the original count into a comment. The two binary headers give
    // their lengths, 22 and 12, because a plain literal would end at its first zero byte.
    struct Case {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {good.substr(0, good.size() / 2), "文件不完整"},
        {good.substr(0, good.rfind("EOF")), "文件不完整"},
        {replaceFirst("\n 10\n", "\n 1x\n"), "应为组码"},
        {replaceFirst("\n 40\n", "\n 40\nabc\n 40\n"), "的值应为有限的数，却是“abc”"},
        {replaceFirst("\n 90\n", "\n 90\n2000000000\n999\n"), "超出实体能容纳的数目"},
        {replaceFirst("\n 90\n", "\n 90\n-7\n999\n"), "超出实体能容纳的数目"},
        {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest", "二进制 DXF"},
        {std::string("AC1015\0\0\0\0\x1f\x02", 12) + "rest", "DWG"},
        {"", "文件是空的"},
        {"\x89PNG\r\n\x1a\n\0\0\0", "第 1 行"},
    };
    for (const auto& c : cases) {
        Outcome o = readBytes(c.bytes);
        EXPECT_NE(o.es, Acad::eOk) << c.expected;
        EXPECT_NE(o.message.find(c.expected), std::string::npos) << o.message;
    }
}

// A block that holds itself, directly or through another, would make every
// explosion endless: the drawing is refused with the line of the reference.
TEST(DxfMalformed, ABlockThatHoldsItselfIsRefusedAtItsReference) {
    // One block whose single entity is a reference to `inner`. The suffixes 1 and 2 keep the
    // handles apart: "A0" gives A0 for BLOCK, A01 for INSERT and A02 for ENDBLK.
    auto block = [](const std::string& name, const std::string& handle, const std::string& inner) {
        return "0\nBLOCK\n5\n" + handle + "\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name +
               "\n0\nINSERT\n5\n" + handle + "1\n8\n0\n2\n" + inner +
               "\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n5\n" + handle + "2\n8\n0\n";
    };
    auto drawing = [](const std::string& blocks) {
        return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nEOF\n";
    };
    // The first drawing loops in one step, LOOP to LOOP. The second needs two, P to Q to P, and P
    // names Q before Q is defined, so the loop cannot be seen from the first block alone.
    for (const std::string& text :
         {drawing(block("LOOP", "A0", "LOOP")), drawing(block("P", "B0", "Q") + block("Q", "C0", "P"))}) {
        Outcome o = readBytes(text);
        EXPECT_NE(o.es, Acad::eOk);
        EXPECT_NE(o.message.find("包含对自身的引用"), std::string::npos) << o.message;
        EXPECT_NE(o.message.find("第 "), std::string::npos) << o.message;
    }
    // A chain of blocks down to one of plain entities is no loop.
    const std::string leaf = "0\nBLOCK\n5\nF0\n8\n0\n2\nLEAF\n70\n0\n10\n0\n20\n0\n30\n0\n3\nLEAF\n"
                             "0\nLINE\n5\nF1\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                             "0\nENDBLK\n5\nF2\n8\n0\n";
    // TOP holds MID, MID holds LEAF, and LEAF holds only a line, so nested references by
    // themselves must not be refused.
    Outcome o = readBytes(drawing(leaf + block("MID", "D0", "LEAF") + block("TOP", "E0", "MID")));
    EXPECT_EQ(o.es, Acad::eOk) << o.message;
    delete o.db;
}

// Found by mutation: an application group left open must not run past the record.
TEST(DxfMalformed, OpenApplicationGroupStaysInsideItsRecord) {
    // Neither "{ACAD_REACTORS" nor "{KX_APP" has its closing "}". If the group code 0 did not end
    // them, the first would swallow the second LINE and the other the ENDSEC.
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n102\n{ACAD_REACTORS\n330\n1F\n"
                             "0\nLINE\n5\n21\n102\n{KX_APP\n1000\nx\n0\nENDSEC\n0\nEOF\n";
    Outcome o = readBytes(text);
    ASSERT_EQ(o.es, Acad::eOk) << o.message;
    delete o.db;
}
