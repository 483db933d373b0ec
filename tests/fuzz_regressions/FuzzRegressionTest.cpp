// Every input a fuzz target found a fault with is kept under
// tests/fixtures/fuzz/<reader>/ and replayed here through the target's own
// checks: a crash, a sanitizer report or a broken invariant fails the test.
// The cases below spell out what the fixed behaviour is.

#include "fuzz/FuzzSupport.h"

#include "base/Utf.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/Resbuf.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "ed/Prompts.h"
#include "ed/SysVars.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Findings(const char* reader) {
    std::vector<fs::path> files;
    const fs::path dir = kxtest::FixtureDir() / "fuzz" / reader;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(const char* reader, void (*entry)(std::string_view)) {
    const auto files = Findings(reader);
    if (files.empty())
        GTEST_SKIP() << "no findings kept for " << reader;
    const kxfuzz::FailureHandler previous =
        kxfuzz::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        entry(kxtest::ReadFile(f));
    }
    kxfuzz::SetFailureHandler(previous);
}

using Db = std::unique_ptr<AcDbDatabase>;

// A kept DXF finding as read, and as read again from the file saved of it.
struct Reopened {
    Db read, again;
    std::string saved; // the file's text
};

Reopened Reopen(const char* finding) {
    Reopened r;
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    const fs::path source = kxtest::FixtureDir() / "fuzz" / "dxf" / finding;
    EXPECT_EQ(kx::dxf::ReadDxf(source, db, msg), Acad::eOk) << kx::ToUtf8(msg);
    r.read.reset(db);
    if (!db)
        return r;
    const fs::path copy = kxtest::ScratchDir() / "saved.dxf";
    EXPECT_EQ(kx::dxf::WriteDxf(*db, copy, msg), Acad::eOk) << kx::ToUtf8(msg);
    r.saved = kxtest::ReadFile(copy);
    db = nullptr;
    EXPECT_EQ(kx::dxf::ReadDxf(copy, db, msg), Acad::eOk) << kx::ToUtf8(msg);
    r.again.reset(db);
    return r;
}

template <class T = AcDbSymbolTableRecord>
const T* Record(AcDbObjectId tableId, const std::wstring& name) {
    AcDbObjectId id;
    if (const auto* t = AcDbSymbolTable::cast(kx::PeekObject(tableId)))
        t->getAt(name.c_str(), id);
    return T::cast(kx::PeekObject(id));
}

std::vector<const AcDbEntity*> Entities(AcDbObjectId btrId) {
    std::vector<const AcDbEntity*> out;
    if (const auto* btr = AcDbBlockTableRecord::cast(kx::PeekObject(btrId)))
        for (AcDbObjectId id : btr->entityIds())
            if (const auto* e = AcDbEntity::cast(kx::PeekObject(id)))
                out.push_back(e);
    return out;
}

std::size_t Count(AcDbObjectId tableId) {
    const auto* t = AcDbSymbolTable::cast(kx::PeekObject(tableId));
    return t ? t->recordIds().size() : 0;
}

} // namespace

TEST(FuzzRegressions, DxfFindingsReplay) {
    Replay("dxf", kxfuzz::Dxf);
}

TEST(FuzzRegressions, ProfileFindingsReplay) {
    Replay("profile", kxfuzz::Profile);
}

TEST(FuzzRegressions, InputFindingsReplay) {
    Replay("input", kxfuzz::Input);
}

// Typed values near the largest double: an angle in degrees stays finite in
// radians, and a point that would leave the range of a double is refused
// with the host's message rather than returned as infinite.
TEST(FuzzRegressions, PromptAnswersNearTheLargestDouble) {
    using namespace kx::ed;
    struct Case {
        std::vector<std::wstring> items;
        bool angle; // else a point from the base (1e308, 0, 0)
        int rc;
        const wchar_t* message;
    } cases[] = {
        {{L"1e308"}, true, RTNORM, L""},
        {{L"-1.7e308"}, true, RTNORM, L""},
        {{L"@1e308,0"}, false, RTCAN, L"\n无效的点。*取消*"},
        {{L"@1e308<0", L"@1,2"}, false, RTNORM, L"\n无效的点。"},
        {{L"1<1e308"}, false, RTNORM, L""},
        {{L"1e308<0"}, false, RTNORM, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.items.front()));
        ResetSysVars();
        SetInputSource(MakeScriptSource(c.items));
        CommandLineCapture line;
        const ads_point base = {1e308, 0, 0};
        ads_point p = {0, 0, 0};
        ads_real a = 0;
        const int rc = c.angle ? acedGetAngle(nullptr, L"", &a) : acedGetPoint(base, L"", p);
        EXPECT_EQ(rc, c.rc);
        if (rc == RTNORM) {
            EXPECT_TRUE(std::isfinite(a) && std::isfinite(p[0]) && std::isfinite(p[1]) &&
                        std::isfinite(p[2]));
        }
        EXPECT_EQ(line.Text(), c.message);
        SetInputSource(nullptr);
    }
}

// A name is the same when a record is stored and when something names it:
// blanks around it dropped, cut at a NUL, a carriage return read as the
// space the writer makes of it. Reopening a saved drawing finds the same
// records, and every line stays on its layer with its colour.
TEST(FuzzRegressions, DxfNamesAreStoredAsTheyAreLookedUp) {
    struct Case {
        const char* finding;
        std::vector<std::pair<std::wstring, int>> layers; // name and colour, besides "0"
        std::size_t blocks;                               // besides the two spaces
    } cases[] = {
        {"names-with-trailing-space.dxf", {{L"WALL", 1}}, 1},
        {"names-with-nul-and-carriage-return.dxf", {{L"A", 3}, {L"WALL", 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        const Reopened r = Reopen(c.finding);
        ASSERT_TRUE(r.read && r.again);
        for (AcDbDatabase* db : {r.read.get(), r.again.get()}) {
            EXPECT_EQ(Count(db->layerTableId()), c.layers.size() + 1);
            EXPECT_EQ(Count(db->blockTableId()), c.blocks + 2);
            std::vector<AcDbObjectId> layerIds;
            for (const auto& [name, colour] : c.layers) {
                const auto* layer = Record<AcDbLayerTableRecord>(db->layerTableId(), name);
                ASSERT_TRUE(layer) << kx::ToUtf8(name);
                EXPECT_EQ(layer->color().colorIndex(), colour);
                layerIds.push_back(layer->objectId());
            }
            // Each line on the layer it names, in the file's order.
            std::vector<AcDbObjectId> used;
            for (const AcDbEntity* e : Entities(db->modelSpaceId()))
                if (e->isA() != AcDbBlockReference::desc())
                    used.push_back(e->layerId());
            EXPECT_EQ(used, layerIds);
        }
        if (c.blocks) {
            const auto* task = Record<AcDbBlockTableRecord>(r.again->blockTableId(), L"Task");
            ASSERT_TRUE(task);
            EXPECT_EQ(Entities(task->objectId()).size(), 1u);
        }
    }
}

// Values that no enumeration of the database holds: an extended record's
// merge style stays as read (the record is kept whole), a layer's
// lineweight is refused with its line.
TEST(FuzzRegressions, DxfValuesOutsideTheirEnumerations) {
    const Reopened r = Reopen("xrecord-merge-style-out-of-range.dxf");
    ASSERT_TRUE(r.again);
    EXPECT_NE(r.saved.find("XRECORD"), std::string::npos);
    EXPECT_NE(r.saved.find("280\n9\n  1\ntext\n"), std::string::npos) << r.saved;

    AcDbDatabase* db = nullptr;
    std::wstring msg;
    EXPECT_NE(kx::dxf::ReadDxf(kxtest::FixtureDir() / "fuzz" / "dxf" / "layer-lineweight-out-of-range.dxf",
                               db, msg),
              Acad::eOk);
    EXPECT_EQ(db, nullptr);
    EXPECT_EQ(kx::ToUtf8(msg), "第 21 行：线宽 8318 超出范围（应为 -3 到 211）");
}

// A 102 that opens no application group, a stray closing brace and a group
// left open take nothing of the record with them: each line stays on its
// layer and keeps its extended data, braces and all.
TEST(FuzzRegressions, DxfApplicationGroupsThatDoNotClose) {
    const Reopened r = Reopen("application-group-not-opened.dxf");
    ASSERT_TRUE(r.read && r.again);
    for (AcDbDatabase* db : {r.read.get(), r.again.get()}) {
        const auto lines = Entities(db->modelSpaceId());
        ASSERT_EQ(lines.size(), 3u);
        const wchar_t* layers[] = {L"WALL", L"DOOR", L"WIN"};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto* layer = AcDbLayerTableRecord::cast(kx::PeekObject(lines[k]->layerId()));
            ASSERT_TRUE(layer);
            EXPECT_EQ(layer->name(), layers[k]);
        }
        resbuf* xd = lines[0]->xData(L"APP");
        std::vector<int> codes;
        for (const resbuf* rb = xd; rb; rb = rb->rbnext)
            codes.push_back(rb->restype);
        acutRelRb(xd);
        EXPECT_EQ(codes, (std::vector<int>{1001, 1002, 1000, 1002}));
    }
}

// More dashes than the linetype's count: the pattern is the dashes as they
// stand, the shape style of the third one included.
TEST(FuzzRegressions, DxfLinetypeWithMoreDashesThanItsCount) {
    const Reopened r = Reopen("linetype-more-dashes-than-its-count.dxf");
    ASSERT_TRUE(r.read && r.again);
    for (AcDbDatabase* db : {r.read.get(), r.again.get()}) {
        const auto* lt = Record<AcDbLinetypeTableRecord>(db->linetypeTableId(), L"DASHDOT");
        ASSERT_TRUE(lt);
        ASSERT_EQ(lt->numDashes(), 4);
        EXPECT_EQ(lt->dashLengthAt(0), 1.0);
        EXPECT_EQ(lt->dashLengthAt(1), -0.25);
        EXPECT_EQ(lt->dashLengthAt(2), 0.0);
        EXPECT_EQ(lt->dashLengthAt(3), -0.25);
        EXPECT_EQ(lt->shapeStyleAt(2), Record(db->textStyleTableId(), L"Standard")->objectId());
        EXPECT_STREQ(lt->textAt(2), L"X");
    }
}

// Sections and entries that name what is not there: an ENTITIES section
// whose name goes on after a NUL is the ENTITIES section; a dictionary's
// entries for handles the file lacks keep them, and the layouts a save adds
// take others.
TEST(FuzzRegressions, DxfSectionsAndEntriesNamingWhatIsNotThere) {
    {
        const Reopened r = Reopen("entities-section-name-with-nul.dxf");
        ASSERT_TRUE(r.read && r.again);
        EXPECT_EQ(Entities(r.read->modelSpaceId()).size(), 2u);
        EXPECT_EQ(Entities(r.again->modelSpaceId()).size(), 2u);
    }
    const Reopened r = Reopen("dictionary-entries-to-missing-handles.dxf");
    ASSERT_TRUE(r.again);
    for (const char* entry : {"  3\nGONE\n350\nE\n", "  3\nALSO\n350\nF\n", "  3\nBEYOND\n350\n2000\n"})
        EXPECT_NE(r.saved.find(entry), std::string::npos) << entry;
    const auto* root = AcDbDictionary::cast(kx::PeekObject(r.again->namedObjectsDictionaryId()));
    ASSERT_TRUE(root);
    AcDbObjectId layouts;
    ASSERT_EQ(root->getAt(L"ACAD_LAYOUT", layouts), Acad::eOk);
    const auto* dict = AcDbDictionary::cast(kx::PeekObject(layouts));
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->ownerId(), root->objectId());
    for (const wchar_t* name : {L"Model", L"Layout1"}) {
        AcDbObjectId id;
        ASSERT_EQ(dict->getAt(name, id), Acad::eOk);
        EXPECT_GT(id.handle().value(), 0x2000u);
        EXPECT_EQ(kx::PeekObject(id)->ownerId(), layouts);
    }
}

// A multiline text's direction given beside its rotation wins, also where it
// is the default one, and a direction out of the text's plane comes back
// from the saved file in the same digits: the text keeps its angle over saves.
TEST(FuzzRegressions, DxfMTextDirectionBesideARotation) {
    struct Case {
        const char* finding;
        const wchar_t* block;   // the text's
        AcGeVector3d direction; // as the database keeps it: in the text's plane, of unit length
        const char* saved;      // the direction's groups in the saved file
    } cases[] = {
        {"mtext-direction-of-the-default-beside-a-rotation.dxf",
         L"6",
         {1, 0, 0},
         " 11\n5.0\n 21\n0.0\n 31\n0.0\n"},
        {"mtext-direction-not-of-unit-length.dxf", L"0", AcGeVector3d(1, 1, 0).normal(),
         " 11\n0.7071067811865475\n 21\n0.7071067811865475\n 31\n0.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        const Reopened r = Reopen(c.finding);
        ASSERT_TRUE(r.read && r.again);
        EXPECT_NE(r.saved.find(c.saved), std::string::npos) << r.saved;
        for (AcDbDatabase* db : {r.read.get(), r.again.get()}) {
            const auto* block = Record<AcDbBlockTableRecord>(db->blockTableId(), c.block);
            ASSERT_TRUE(block);
            const auto texts = Entities(block->objectId());
            ASSERT_EQ(texts.size(), 1u);
            const auto* text = AcDbMText::cast(texts[0]);
            ASSERT_TRUE(text);
            const AcGeVector3d d = text->direction();
            EXPECT_NEAR(d.x, c.direction.x, 1e-15);
            EXPECT_NEAR(d.y, c.direction.y, 1e-15);
            EXPECT_NEAR(d.z, c.direction.z, 1e-15);
        }
    }
}
