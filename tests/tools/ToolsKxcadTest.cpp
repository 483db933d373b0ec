// "DRTZ", the font prompts of a drawing opened by a script, and the font
// repair commands, in kxcad as a user runs them.
#include "tests/support/Kxcad.h"

#include "tests/support/Drawing.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbUnmodelledEntity.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fs = std::filesystem;
using kxtest::Has;
using kxtest::Outcome;

namespace {

fs::path Fixture(const char* name) {
    return kxtest::FixtureDir() / "tools" / name;
}

// Maps each text style to the big font file it names. The strings are copied, so the map does not
// depend on the database staying open.
std::map<std::wstring, std::wstring> BigFonts(const AcDbDatabase& db) {
    std::map<std::wstring, std::wstring> out;
    const auto* table = AcDbTextStyleTable::cast(kx::PeekObject(db.textStyleTableId()));
    for (AcDbObjectId id : table->recordIds())
        if (const auto* s = AcDbTextStyleTableRecord::cast(kx::PeekObject(id)))
            out[s->name()] = s->bigFontFileName();
    return out;
}

class ToolsInKxcad : public ::testing::Test {
protected:
    // The project, the output file and the environment set here stay on the shared object, so each
    // test only has to copy its own drawings and call Script, even several times in a row.
    void SetUp() override {
        kx.Copy(kxtest::SourceDir() / "samples" / "sample_floor.dxf");
        kx.Project("proj").SaveTo("out.dxf").Env("TMPDIR=" + kxtest::Quoted(kx.Folder()) +
                                                 " KX_DWG_CONVERTER=");
    }
    kxtest::Kxcad kx;
};

TEST_F(ToolsInKxcad, AnOfficeDrawingArrivesAtTheOriginWithItsLargeBlocksExplodedAndItsFontsRepaired) {
    kx.Copy(Fixture("office.dxf"));
    // The sample's own entity count is the baseline for the import. The temporary database lives
    // to the end of this statement, long enough to be counted.
    const std::size_t sample =
        kxtest::ModelSpaceIds(kxtest::ReadDrawing(kx.Folder() / "sample_floor.dxf").get()).size();
    const Outcome r = kx.Script("sample_floor.dxf", "DRTZ\noffice.dxf\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "\n正在加载图纸，请稍候......")) << r;
    EXPECT_TRUE(Has(r.out, "\n图纸加载完成!")) << r;
    EXPECT_FALSE(Has(r.out, "是否继续导入")) << "a leader is no entity of a missing application";
    const auto saved = r.Saved();
    ASSERT_TRUE(saved);
    // More entities than before shows that the import added to the open drawing instead of
    // replacing it.
    EXPECT_GT(kxtest::ModelSpaceIds(saved.get()).size(), sample);

    // The walls with their extents corner at the origin.
    bool wallAtOrigin = false;
    // One line that starts at the origin and ends at x = 30000 is enough. The result is gathered
    // over all lines because their order does not matter.
    for (const AcDbLine* l : kxtest::ModelSpaceOf<AcDbLine>(*saved))
        wallAtOrigin |= l->startPoint().isEqualTo(AcGePoint3d(0, 0, 0)) && l->endPoint().x == 30000.0;
    EXPECT_TRUE(wallAtOrigin);
    // The visible 2000 x 10 block exploded into its line, the 1999 x 1999 one,
    // the title block and the invisible one kept.
    std::map<std::wstring, int> refs;
    for (const AcDbBlockReference* b : kxtest::ModelSpaceOf<AcDbBlockReference>(*saved)) {
        const auto* rec = AcDbBlockTableRecord::cast(kx::PeekObject(b->blockTableRecord()));
        // Hidden references are counted under a name of their own, so the visible BIG that must go
        // and the hidden BIG that must stay can be told apart.
        ++refs[rec->name() + (b->visibility() == AcDb::kInvisible ? L" hidden" : L"")];
    }
    EXPECT_EQ(refs[L"BIG"], 0);
    EXPECT_EQ(refs[L"BIG hidden"], 1);
    // The limit shows between these blocks: BIG goes with 2000 in one direction and just 10 in the
    // other, while SMALL stays with 1999 in both.
    EXPECT_EQ(refs[L"SMALL"], 1);
    EXPECT_EQ(refs[L"TITLE"], 1);
    bool piece = false;
    // The line of the exploded block runs 2000 along x and 10 along y, which is the full size of
    // the reference it came from, at its place in the moved drawing.
    for (const AcDbLine* l : kxtest::ModelSpaceOf<AcDbLine>(*saved))
        piece |= l->startPoint().isEqualTo(AcGePoint3d(10000, 10000, 0)) &&
                 l->endPoint().isEqualTo(AcGePoint3d(12000, 10010, 0));
    EXPECT_TRUE(piece);
    bool leader = false;
    for (AcDbObjectId id : kxtest::ModelSpaceIds(saved.get()))
        leader |= AcDbUnmodelledEntity::cast(kx::PeekObject(id)) != nullptr;
    EXPECT_TRUE(leader);
    // Only the missing big font changed.
    auto fonts = BigFonts(*saved);
    // HZ gets the replacement font and GB keeps the one it has. TT still names a missing file, as
    // this repair leaves that style alone.
    EXPECT_EQ(fonts[L"HZ"], L"HZTXT.SHX");
    EXPECT_EQ(fonts[L"GB"], L"gbcbig.shx");
    EXPECT_EQ(fonts[L"TT"], L"missingbig.shx");
}

TEST_F(ToolsInKxcad, ACancelledImportStillExplodesTheLargeBlocks) {
    // The cancel answers the prompt for the drawing to import. Nothing is loaded, but the step
    // that explodes large blocks still runs on the open drawing.
    const Outcome r = kx.Script("sample_floor.dxf", "DRTZ\n*cancel*\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_FALSE(Has(r.out, "正在加载图纸")) << r;
    EXPECT_TRUE(Has(r.out, "\n分解了 1 个大块参照。")) << r; // the sample's north arrow
}

TEST_F(ToolsInKxcad, ADrawingOpenedAfterTheModuleLoadedHasItsFontPromptsRefusedAndItsBigFontsReplaced) {
    kx.Copy(Fixture("fonts.dxf"));
    kx.Copy(Fixture("missing_shx.dxf"));
    struct Case {
        const char* what;
        const char* script;
        // Only the styles listed are compared, so a case can leave out those it makes no claim
        // about.
        std::map<std::wstring, std::wstring> fonts;
        const char* complaint; // on standard error when the prompt was shown
        bool shown;
    };
    // The first two cases never give STARTHOOK, so they show that the hook is already in place
    // once the module has loaded. In the first, GB is replaced although its own font is not
    // missing. After ENDHOOK the same drawing keeps its fonts and the prompt appears.
    const Case cases[] = {
        {"a missing big font: all big fonts replaced",
         "OPEN\nfonts.dxf\n",
         {{L"HZ", L"HZTXT.SHX"}, {L"GB", L"HZTXT.SHX"}, {L"NOEXT", L"HZTXT.SHX"}, {L"TT", L"missingbig.shx"}},
         "找不到大字体文件 missingbig.shx",
         false},
        {"a missing SHX font: refused, no repair",
         "OPEN\nmissing_shx.dxf\n",
         {{L"GB", L"gbcbig.shx"}},
         "找不到字体文件 missingfont.shx",
         false},
        {"the hook removed",
         "ENDHOOK\nOPEN\nfonts.dxf\n",
         {{L"HZ", L"missingbig.shx"}, {L"GB", L"gbcbig.shx"}},
         "找不到大字体文件 missingbig.shx",
         true},
        {"and installed again",
         "ENDHOOK\nSTARTHOOK\nOPEN\nfonts.dxf\n",
         {{L"HZ", L"HZTXT.SHX"}, {L"GB", L"HZTXT.SHX"}},
         "找不到大字体文件 missingbig.shx",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sample is opened first and the script then opens the drawing under test, so the hook
        // is at work when that drawing is read. The saved file holds the fonts of the drawing
        // opened last.
        const Outcome r = kx.Script("sample_floor.dxf", c.script);
        ASSERT_EQ(r.status, 0) << r;
        // The comparison works both ways: the complaint must appear when the hook is removed and
        // must be absent when it is installed.
        EXPECT_EQ(Has(r.err, c.complaint), c.shown) << r;
        const auto saved = r.Saved();
        ASSERT_TRUE(saved);
        auto fonts = BigFonts(*saved);
        // A style that is not in the drawing yields an empty font name and fails under its own
        // name.
        for (const auto& [style, big] : c.fonts)
            EXPECT_EQ(fonts[style], big) << kx::ToUtf8(style);
    }
}

TEST_F(ToolsInKxcad, TheRepairCommandsOnTheCurrentDrawing) {
    kx.Copy(Fixture("fonts.dxf"));
    struct Case {
        const char* script;
        std::map<std::wstring, std::wstring> fonts;
    };
    // XGZT replaces the missing font of HZ but accepts "gbcbig" without its extension as present.
    // SZZT replaces the fonts that are present too, yet leaves TT as it is.
    const Case cases[] = {
        {"XGZT\n", {{L"HZ", L"HZTXT.SHX"}, {L"GB", L"gbcbig.shx"}, {L"NOEXT", L"gbcbig"}}},
        {"SZWZYS\n", {{L"HZ", L"HZTXT.SHX"}, {L"GB", L"gbcbig.shx"}}},
        {"SZZT\n",
         {{L"HZ", L"HZTXT.SHX"},
          {L"GB", L"HZTXT.SHX"},
          {L"NOEXT", L"HZTXT.SHX"},
          {L"TT", L"missingbig.shx"}}},
        {"XGWZYS\n", {{L"GB", L"HZTXT.SHX"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Here the drawing is opened at the start and not through OPEN. GB keeping its font in the
        // first case shows that this alone does not replace big fonts, so the changes come from
        // the command.
        const Outcome r = kx.Script("fonts.dxf", c.script);
        ASSERT_EQ(r.status, 0) << r;
        const auto saved = r.Saved();
        ASSERT_TRUE(saved);
        auto fonts = BigFonts(*saved);
        for (const auto& [style, big] : c.fonts)
            EXPECT_EQ(fonts[style], big) << kx::ToUtf8(style);
    }
}

TEST_F(ToolsInKxcad, XvkfjExplodesTheLargeBlocksOfTheCurrentDrawing) {
    kx.Copy(Fixture("office.dxf"));
    const Outcome r = kx.Script("office.dxf", "XVKFJ\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "\n分解了 1 个大块参照。")) << r;
    const auto saved = r.Saved();
    ASSERT_TRUE(saved);
    // One of the four references is exploded. The hidden BIG, SMALL and TITLE remain, the same
    // choice as in the import.
    EXPECT_EQ(kxtest::ModelSpaceOf<AcDbBlockReference>(*saved).size(), 3u);
}

} // namespace
