// A large ENTITIES section is read on several threads: the database and every
// message must be the ones one thread gives. The pieces are made tiny here so
// that small drawings are cut in many places.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// All that is compared between two reads. `written` stays empty after a failed read, so there the
// status and message carry the comparison; `pieces` tells whether the section was really cut.
struct Outcome {
    Acad::ErrorStatus es = Acad::eOk;
    std::string message;
    std::string written; // the drawing saved again, when it was read
    std::size_t pieces = 0;
};

// Databases are compared through the text they are saved as: each drawing read is written to `out`
// and that file is loaded again. The source is never written to.
Outcome readAndSave(const fs::path& source, unsigned threads, std::size_t pieceBytes, const fs::path& out) {
    kx::dxf::SetReaderThreads(threads, pieceBytes);
    Outcome o;
    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    o.es = kx::dxf::ReadDxf(source, raw, msg);
    o.pieces = kx::dxf::ReadAheadPieces();
    // The thread setting outlasts the call, so it is put back to 0 here, before the save and
    // before other reads that do not choose their own.
    kx::dxf::SetReaderThreads(0);
    std::unique_ptr<AcDbDatabase> db(raw);
    o.message = kx::ToUtf8(msg);
    if (o.es == Acad::eOk && db) {
        std::wstring why;
        EXPECT_EQ(kx::dxf::WriteDxf(*db, out, why), Acad::eOk) << kx::ToUtf8(why);
        o.written = kxtest::ReadFile(out);
    }
    return o;
}

// Reads `source` on one thread and in pieces on four, and says where they differ.
std::size_t expectSameAsOneThread(const fs::path& source, const fs::path& dir) {
    // Two outputs in the same folder, so neither save overwrites the other. Pieces of 2048 bytes
    // cut even a modest drawing many times.
    const Outcome one = readAndSave(source, 1, 0, dir / "one.dxf");
    const Outcome four = readAndSave(source, 4, 2048, dir / "four.dxf");
    // The reference must not itself have been read in pieces, or the comparison would prove
    // nothing.
    EXPECT_EQ(one.pieces, 0u);
    EXPECT_EQ(one.es, four.es) << source;
    EXPECT_EQ(one.message, four.message) << source;
    // With four iterators, mismatch stops at the end of the shorter text. Both must therefore have
    // reached their ends: a file that is only the beginning of the other is a difference too.
    const auto diff = std::mismatch(one.written.begin(), one.written.end(), four.written.begin(), four.written.end());
    EXPECT_TRUE(diff.first == one.written.end() && diff.second == four.written.end())
        << source << ": first difference at byte " << (diff.first - one.written.begin()) << ": "
        << std::string(diff.first, diff.first + std::min<std::ptrdiff_t>(120, one.written.end() - diff.first));
    // Callers check this count, since two reads also agree when nothing was cut.
    return four.pieces;
}

// A plan as offices draw it, with what a reading ahead must leave to the
// database's own turn among the plain entities: names no record has (their
// records are made in the file's order), a kind known only from its class,
// extended data of an application the file does not register, polylines
// and references with followers (one without its SEQEND), paper space,
// comments, a handle given twice, texts that read "0" and "ENDSEC".
class Plan {
public:
    // Line ending and encoding are chosen separately, though the tests here switch both together.
    Plan(bool crlf, bool gbk) : eol_(crlf ? "\r\n" : "\n"), gbk_(gbk) {}

    // Builds the whole file in `text_`, which is appended to and never cleared, so one Plan makes
    // one drawing. `entities` also sets the number of chained blocks, a tenth of it: 1500 entities
    // come with 150 blocks.
    std::string make(int entities) {
        section("HEADER");
        t(9, "$ACADVER");
        // Text in an AC1021 file is UTF-8. The older version needs its code page named in the
        // header, or the GBK bytes could not be told from another encoding.
        t(1, gbk_ ? "AC1015" : "AC1021");
        if (gbk_) {
            t(9, "$DWGCODEPAGE");
            t(3, "ANSI_936");
        }
        t(0, "ENDSEC");
        section("CLASSES");
        // Declares the kind that every tenth entity uses, KXWIDGET; nothing else in the file
        // describes it.
        t(0, "CLASS");
        t(1, "KXWIDGET");
        t(2, "KxWidget");
        t(3, "KxApp");
        t(90, "0");
        t(280, "0");
        t(281, "1");
        t(0, "ENDSEC");
        section("TABLES");
        table("LTYPE", {"ByBlock", "ByLayer", "Continuous"});
        // Only "0" and the wall layer are listed. The names from fresh() are left out so that
        // their records have to be made while entities are read.
        table("LAYER", {"0", wall()});
        table("STYLE", {"Standard"});
        // KXAPP, which the extended data in entity() names, is missing here on purpose.
        table("APPID", {"ACAD"});
        t(0, "ENDSEC");
        section("BLOCKS");
        t(0, "BLOCK");
        t(8, "0");
        t(2, "DOOR");
        t(70, "2");
        t(10, "0");
        t(20, "0");
        t(30, "0");
        t(0, "ATTDEF");
        t(8, "0");
        t(10, "0");
        t(20, "0");
        t(40, "100");
        t(1, "M1");
        t(3, "NO");
        t(2, "NO");
        t(70, "0");
        t(0, "LINE");
        t(8, "0");
        t(10, "0");
        t(20, "0");
        t(11, "900");
        t(21, "0");
        t(0, "ENDBLK");
        t(8, "0");
        for (int b = 0; b < entities / 10; ++b)
            block(b);
        t(0, "ENDSEC");
        section("ENTITIES");
        for (int i = 0; i < entities; ++i)
            entity(i);
        t(0, "ENDSEC");
        section("OBJECTS");
        t(0, "DICTIONARY");
        t(5, "C");
        t(330, "0");
        t(100, "AcDbDictionary");
        t(0, "ENDSEC");
        t(0, "EOF");
        return text_;
    }

private:
    // Writes one group as two lines, the code padded to three places: 0 becomes "  0", 10 becomes
    // " 10", and 1001 keeps its four digits. The fault cases below search for exactly this
    // padding.
    void t(int code, std::string_view value) {
        char c[8];
        std::snprintf(c, sizeof c, "%3d", code);
        text_ += c;
        text_ += eol_;
        text_ += value;
        text_ += eol_;
    }
    void section(const char* name) {
        t(0, "SECTION");
        t(2, name);
    }
    // Each record opens with the table's own name as its type. LTYPE and STYLE records get a few
    // more groups; the others need only a name and flags.
    void table(const char* name, std::initializer_list<std::string> records) {
        t(0, "TABLE");
        t(2, name);
        t(70, std::to_string(records.size()));
        for (const std::string& r : records) {
            t(0, name);
            t(2, r);
            t(70, "0");
            if (std::string_view(name) == "LTYPE") {
                t(3, "");
                t(72, "65");
                t(73, "0");
                t(40, "0");
            }
            if (std::string_view(name) == "STYLE") {
                t(40, "0");
                t(41, "1");
                t(3, "txt");
            }
        }
        t(0, "ENDTAB");
    }
    // "墙体", "新层" and "卧室" in the file's code page.
    std::string wall() const { return gbk_ ? "\xC7\xBD\xCC\xE5" : "墙体"; }
    std::string fresh(int n) const { return (gbk_ ? "\xD0\xC2\xB2\xE3" : "新层") + std::to_string(n); }
    std::string room() const { return gbk_ ? "\xCE\xD4\xCA\xD2" : "卧室"; }

    // Counts up in hexadecimal from 100, clear of the dictionary's fixed handle C. The only repeat
    // is the one entity() makes by stepping the counter back.
    std::string handle() {
        char h[24];
        std::snprintf(h, sizeof h, "%X", next_++);
        return h;
    }
    void head(const char* type, const std::string& layer) {
        t(0, type);
        t(5, handle());
        t(8, layer);
    }
    // The y code is the x code plus 10, so 11 goes with 21. std::to_string keeps six decimals,
    // enough for the thousandths by which entity() shifts its points.
    void point(int code, double x, double y) {
        t(code, std::to_string(x));
        t(code + 10, std::to_string(y));
    }

    static std::string blockName(int b) {
        std::string name = std::to_string(b);
        name.insert(name.begin(), 'B');
        return name;
    }
    // Blocks made by their BLOCK records (the file has no block records),
    // each holding the one before it.
    void block(int b) {
        t(0, "BLOCK");
        t(5, handle());
        t(8, "0");
        t(2, blockName(b));
        t(70, "0");
        point(10, 0, 0);
        // Blocks 4, 13, 22 and so on name a layer of their own, 新层104 for block 4. Numbers from
        // 100 up stay clear of the 0 to 9 that 1500 entities use, so these records come from the
        // blocks alone.
        head("LINE", b % 9 == 4 ? fresh(100 + b) : wall());
        point(10, 0, 0);
        point(11, 900 + b, 0.5);
        // The first block has none before it. References point only backwards, so the chain is
        // deep but never a loop.
        if (b > 0) {
            head("INSERT", "0");
            t(2, blockName(b - 1));
            point(10, 100, 0);
        }
        head("TEXT", "0");
        point(10, 0, 0);
        t(40, "100");
        t(1, room());
        t(0, "ENDBLK");
        t(5, handle());
        t(8, "0");
    }

    void entity(int i) {
        // Far from the origin, edges a little crooked.
        const double x = 40512300.0 + (i % 40) * 3600.0 + i * 1e-3, y = 3311200.0 + (i / 40) * 3000.0;
        // The last digit of `i` picks the kind, so each kind makes up a tenth of the drawing and
        // every piece is likely to hold a mixture.
        switch (i % 10) {
        case 0:
            head("LINE", wall());
            point(10, x, y);
            point(11, x + 3600, y + 0.25);
            break;
        case 1:
            head("LWPOLYLINE", wall());
            t(90, "4");
            t(70, i % 20 == 1 ? "1" : "0");
            for (int k = 0; k < 4; ++k)
                point(10, x + k * 100, y + (k % 2) * 240);
            break;
        case 2:
            head("TEXT", "0");
            point(10, x, y);
            t(40, "300");
            // Entity 2 reads "0", entity 12 "ENDSEC" and entity 22 the room name. A cut made by
            // looking at single lines instead of code and value pairs would take the first two for
            // the start of a record or the end of the section.
            t(1, i % 30 == 2 ? "0" : i % 30 == 12 ? "ENDSEC" : room());
            if (i == 152)
                t(7, "FANGSONG"); // a style the file lacks
            if (i % 20 == 2) {
                t(72, "1");
                point(11, x + 50, y);
            }
            break;
        case 3:
            head("INSERT", "0");
            // Code 66 announces followers. The ATTRIB and SEQEND after it belong to this
            // reference, so a piece must not begin between them.
            t(66, "1");
            t(2, "DOOR");
            point(10, x, y);
            t(0, "ATTRIB");
            t(5, handle());
            t(8, "0");
            point(10, x, y + 100);
            t(40, "100");
            t(1, "M" + std::to_string(i));
            t(2, "NO");
            t(70, "0");
            t(0, "SEQEND");
            t(5, handle());
            t(8, "0");
            break;
        case 4:
            head("POLYLINE", wall());
            t(66, "1");
            t(70, "0");
            point(10, 0, 0);
            for (int k = 0; k < 3; ++k) {
                t(0, "VERTEX");
                t(5, handle());
                t(8, wall());
                point(10, x + k * 500, y - k * 10);
            }
            // Entities 4, 74, 144 and so on leave out the SEQEND, so the next entity's record has
            // to end the polyline.
            if (i % 70 != 4) {
                t(0, "SEQEND");
                t(5, handle());
                t(8, wall());
            }
            break;
        case 5:
            // Every 150 entities share one new layer. In a drawing of 1500 these are 新层0 to 新层9,
            // the last first named by entity 1355, far from the start.
            head("CIRCLE", fresh(i / 150)); // records made as they are first named
            point(10, x, y);
            t(40, "400");
            break;
        case 6:
            head("KXWIDGET", "0");
            t(100, "AcDbEntity");
            t(100, "KxWidget");
            t(1, "payload " + std::to_string(i));
            point(10, x, y);
            break;
        case 7:
            head("MTEXT", "0");
            point(10, x, y);
            t(40, "250");
            t(50, "90");
            t(1, "{\\fSimSun;" + room() + "}\\P1. " + std::to_string(i));
            break;
        case 8:
            // Entity 337 took one handle, so one step back gives this line the same handle. Which
            // of the two keeps it must not depend on the thread that got there first.
            if (i == 338)
                --next_; // the handle of the entity before
            head("LINE", wall());
            // Entities 18, 58, 98 and so on lie in paper space, scattered among those of model
            // space.
            if (i % 40 == 18)
                t(67, "1");
            point(10, x, y);
            point(11, x, y + 2400);
            t(1001, "KXAPP");
            t(1000, "member " + std::to_string(i));
            t(1070, "3");
            break;
        default:
            // A comment whose value looks like the group code of a new record, placed just before
            // a real one.
            t(999, "0");
            head("POINT", "0");
            // DASHED is not in the LTYPE table, so entities 9, 59, 109 and so on name a linetype
            // without a record.
            t(6, i % 50 == 9 ? "DASHED" : "ByLayer");
            point(10, x, y);
        }
    }

    std::string eol_;
    bool gbk_;
    std::string text_;
    unsigned next_ = 0x100;
};

// Binary mode keeps the line endings as the plan made them. The temporary stream is closed at the
// end of its statement, so the file is complete when its path is returned.
fs::path writeText(const fs::path& dir, const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

} // namespace

TEST(DxfReadAhead, PlansReadInPiecesAsOneThreadReadsThem) {
    for (const bool gbk : {false, true}) {
        SCOPED_TRACE(gbk ? "GBK, CRLF" : "UTF-8, LF");
        const fs::path dir = kxtest::ScratchDir();
        const fs::path p = writeText(dir, "plan.dxf", Plan(gbk, gbk).make(1500));
        // More than twenty pieces show that the cutting took place, which equal results alone
        // would not.
        EXPECT_GT(expectSameAsOneThread(p, dir), 20u);
        // What was read is what was drawn.
        AcDbDatabase* raw = nullptr;
        std::wstring msg;
        ASSERT_EQ(kx::dxf::ReadDxf(p, raw, msg), Acad::eOk) << kx::ToUtf8(msg);
        std::unique_ptr<AcDbDatabase> db(raw);
        AcDbObjectIdArray ids;
        kx::AllObjectIds(db.get(), ids);
        // The bound is 2400: 1500 entities, two followers for each of 150 references and four for
        // each of 150 polylines. The few missing SEQENDs are outweighed by the 150 blocks and what
        // they hold.
        EXPECT_GT(ids.length(), 1500 + 150 * 2 + 150 * 4);
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        // This layer is in no table, only on circles late in the section, so its presence shows
        // that the last pieces reached the database.
        EXPECT_TRUE(layers->has(L"新层9"));
        EXPECT_TRUE(layers->has(L"墙体"));
        layers->close();
    }
}

// Faults late in the section, where a piece far from the start finds them:
// each is reported with the line and words one thread gives.
TEST(DxfReadAhead, FaultsAnywhereAreReportedAsOneThreadReportsThem) {
    const std::string plan = Plan(false, false).make(1500);
    // The match begins at the line break before a LINE record, so `late + 1` is where that record
    // starts and where a foreign one can be put in.
    const std::size_t late = plan.find("\n  0\nLINE\n", plan.size() * 3 / 4);
    ASSERT_NE(late, std::string::npos);
    // Start of the record's " 10" line. With LF endings the code fills `x` to `x + 2` and its
    // value starts at `x + 4`; CRLF would shift these offsets, hence the plain plan.
    const std::size_t x = plan.find("\n 10\n", late) + 1;
    struct Case {
        const char* name;
        std::string text;
    };
    // Most cases spoil one spot and leave the rest intact, so the reported line has to be that
    // spot. The lost line is the code " 10" itself: from there on values stand where codes belong.
    const Case cases[] = {
        {"a code that is no number", plan.substr(0, x) + " 1O" + plan.substr(x + 3)},
        {"a coordinate that is no number", plan.substr(0, x + 4) + "12.x" + plan.substr(plan.find('\n', x + 4))},
        {"a block among the entities", plan.substr(0, late + 1) + "  0\nBLOCK\n  2\nX\n" + plan.substr(late + 1)},
        {"a value line lost", plan.substr(0, x) + plan.substr(plan.find('\n', x) + 1)},
        {"cut short", plan.substr(0, plan.size() * 7 / 8)},
        {"no end of the section",
         plan.substr(0, plan.rfind("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS")) +
             plan.substr(plan.rfind("  0\nSECTION\n  2\nOBJECTS"))},
    };
    const fs::path dir = kxtest::ScratchDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = writeText(dir, "bad.dxf", c.text);
        // One thread has to refuse the file first; otherwise two reads that both accepted it would
        // count as agreement.
        EXPECT_NE(readAndSave(p, 1, 0, dir / "one.dxf").es, Acad::eOk);
        expectSameAsOneThread(p, dir);
    }
}

// Every drawing of ours, and the other offices' drawings when they are here.
TEST(DxfReadAhead, EveryDrawingReadsInPiecesAsOneThreadReadsIt) {
    std::vector<fs::path> drawings;
    for (const fs::path& root : {kxtest::FixtureDir(), kxtest::SharedDir() / "drawings"}) {
        // The shared drawings may be absent, and the fixtures are then read alone.
        if (root.empty() || !fs::exists(root))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && (e.path().extension() == ".dxf" || e.path().extension() == ".DXF"))
                drawings.push_back(e.path());
    }
    // Guards against a wrong folder, with which the loop below would have nothing to compare.
    ASSERT_GT(drawings.size(), 50u);
    const fs::path dir = kxtest::ScratchDir();
    std::size_t inPieces = 0;
    for (const fs::path& d : drawings)
        inPieces += expectSameAsOneThread(d, dir) > 0;
    // Agreement means little for a drawing that was never cut, so some of them must have been read
    // in pieces.
    EXPECT_GE(inPieces, 5u);
}
