// kxcad on drawings of other programs, as a user runs it: it opens them,
// saves them in the version and code page they came in, and refuses a DWG
// or a broken file with a message that says why, in the host's language.

#include "base/Utf.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/host/dxf/DxfTestDrawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numbers>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int status = -1;
    std::string err;
};

// kxcad --save OUT DRAWING with an empty script, in `dir`.
Outcome kxcad(const fs::path& dir, const fs::path& drawing, const fs::path& out) {
    kxtest::WriteFile(dir / "none.scr", "");
    const std::string cmd = "cd '" + dir.string() + "' && KX_MODULE='" KX_TEST_MODULE "' '" +
                            (kxtest::BuildDir() / "bin" / "kxcad").string() + "' --save '" + out.string() +
                            "' '" + drawing.string() + "' none.scr </dev/null >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, kxtest::ReadFile(dir / "err.txt")};
}

std::unique_ptr<AcDbDatabase> read(const fs::path& p) {
    return kxtest::ReadDrawing(p);
}

template <class T>
std::vector<const T*> modelSpace(const AcDbDatabase& db) {
    return kxtest::ModelSpace<T>(db);
}
} // namespace

// A Chinese R2000 plan: its door block keeps its name, and the saved drawing
// is R2000 in GBK, which the office's older program opens.
TEST(DxfKxcad, SavesAPlanInTheVersionAndCodePageItCameIn) {
    const fs::path dir = kxtest::ScratchDir();
    fs::copy_file(kxtest::FixtureDir() / "dxf" / "fidelity" / "block_names_gbk.dxf", dir / "plan.dxf");
    const Outcome r = kxcad(dir, dir / "plan.dxf", dir / "saved.dxf");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = kxtest::ReadFile(dir / "saved.dxf");
    EXPECT_TRUE(saved.starts_with("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"));
    EXPECT_NE(saved.find("\xC3\xC5M1"), std::string::npos) << "门M1 in GBK";
    auto db = read(dir / "saved.dxf");
    ASSERT_TRUE(db);
    const auto refs = modelSpace<AcDbBlockReference>(*db);
    ASSERT_EQ(refs.size(), 1u);
    const auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(refs[0]->blockTableRecord()));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name(), L"门M1");
    EXPECT_EQ(kxtest::ReadFile(dir / "plan.dxf"),
              kxtest::ReadFile(kxtest::FixtureDir() / "dxf" / "fidelity" / "block_names_gbk.dxf"))
        << "the drawing opened is never written to";
}

// Labels drawn at an angle stay at it through kxcad.
TEST(DxfKxcad, RotatedLabelsKeepTheirAngle) {
    const fs::path dir = kxtest::ScratchDir();
    const Outcome r =
        kxcad(dir, kxtest::FixtureDir() / "dxf" / "fidelity" / "embedded_objects.dxf", dir / "saved.dxf");
    ASSERT_EQ(r.status, 0) << r.err;
    auto db = read(dir / "saved.dxf");
    ASSERT_TRUE(db);
    const auto texts = modelSpace<AcDbMText>(*db);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[1]->rotation(), std::numbers::pi / 2, 1e-12);
}

// A DWG, or a DXF cut short, is refused with exit status 3, the reason in
// Chinese, and no drawing saved.
TEST(DxfKxcad, RefusesDwgAndBrokenFilesSayingWhy) {
    const fs::path dir = kxtest::ScratchDir();
    kxtest::WriteFile(dir / "plan.dwg", std::string("AC1032\0\0\0\0\0\x1f\x8c\x02", 14) + "binary data");
    const std::string good = kxtest::ReadFile(kxtest::FixtureDir() / "dxf" / "entities_r2000.dxf");
    kxtest::WriteFile(dir / "cut.dxf", good.substr(0, good.size() / 2));
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"plan.dwg", "这是 DWG 图形，此处不能读取：请在 CAD 程序中将它另存为 DXF"},
        {"cut.dxf", "文件不完整"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = kxcad(dir, dir / c.file, dir / "saved.dxf");
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("无法打开图形"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("line "), std::string::npos) << "one language: " << r.err;
        EXPECT_FALSE(fs::exists(dir / "saved.dxf"));
    }
}
