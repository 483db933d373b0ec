// kxcad on drawings of other programs, as a user runs it: it opens them,
// saves them in the version and code page they came in, and refuses a DWG
// or a broken file with a message that says why, in the host's language.

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <numbers>

namespace fs = std::filesystem;

namespace {
fs::path fidelity(const char* name) {
    return kxtest::FixtureDir() / "dxf" / "fidelity" / name;
}
} // namespace

// A Chinese R2000 plan: its door block keeps its name, and the saved drawing
// is R2000 in GBK, which the office's older program opens.
TEST(DxfKxcad, SavesAPlanInTheVersionAndCodePageItCameIn) {
    kxtest::Kxcad kx;
    kx.Module(KX_TEST_MODULE).SaveTo("saved.dxf");
    const fs::path plan = kx.Copy(fidelity("block_names_gbk.dxf"));
    const kxtest::Outcome r = kx.Script(plan.filename().string(), "");
    ASSERT_EQ(r.status, 0) << r;
    const std::string saved = kxtest::ReadFile(r.saved);
    EXPECT_TRUE(saved.starts_with("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"));
    EXPECT_NE(saved.find("\xC3\xC5M1"), std::string::npos) << "门M1 in GBK";
    const auto db = r.Saved();
    ASSERT_TRUE(db);
    const auto refs = kxtest::ModelSpaceOf<AcDbBlockReference>(*db);
    ASSERT_EQ(refs.size(), 1u);
    const auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(refs[0]->blockTableRecord()));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name(), L"门M1");
    EXPECT_EQ(kxtest::ReadFile(plan), kxtest::ReadFile(fidelity("block_names_gbk.dxf")))
        << "the drawing opened is never written to";
}

// Labels drawn at an angle stay at it through kxcad.
TEST(DxfKxcad, RotatedLabelsKeepTheirAngle) {
    kxtest::Kxcad kx;
    kx.Module(KX_TEST_MODULE).SaveTo("saved.dxf");
    kx.Copy(fidelity("embedded_objects.dxf"));
    const kxtest::Outcome r = kx.Script("embedded_objects.dxf", "");
    ASSERT_EQ(r.status, 0) << r;
    const auto db = r.Saved();
    ASSERT_TRUE(db);
    const auto texts = kxtest::ModelSpaceOf<AcDbMText>(*db);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[1]->rotation(), std::numbers::pi / 2, 1e-12);
}

// A DWG, or a DXF cut short, is refused with exit status 3, the reason in
// Chinese, and no drawing saved.
TEST(DxfKxcad, RefusesDwgAndBrokenFilesSayingWhy) {
    kxtest::Kxcad kx;
    kx.Module(KX_TEST_MODULE).SaveTo("saved.dxf");
    kx.Write("plan.dwg", std::string("AC1032\0\0\0\0\0\x1f\x8c\x02", 14) + "binary data");
    const std::string good = kxtest::ReadFile(kxtest::FixtureDir() / "dxf" / "entities_r2000.dxf");
    kx.Write("cut.dxf", good.substr(0, good.size() / 2));
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"plan.dwg", "这是 DWG 图形，此处不能读取：请在 CAD 程序中将它另存为 DXF"},
        {"cut.dxf", "文件不完整"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const kxtest::Outcome r = kx.Script(c.file, "");
        EXPECT_EQ(r.status, 3) << r;
        EXPECT_TRUE(kxtest::Has(r.err, c.says)) << r;
        EXPECT_TRUE(kxtest::Has(r.err, "无法打开图形")) << r;
        EXPECT_FALSE(kxtest::Has(r.err, "line ")) << "one language: " << r;
        EXPECT_FALSE(fs::exists(kx.Folder() / "saved.dxf"));
    }
}
