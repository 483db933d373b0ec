// Round trips: a drawing read, written, read again and written again gives
// the same file; the written file reads in an independent reader (ezdxf)
// with every object of the source as it was, and no fault the source has not.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "tests/host/dxf/RoundTrip.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(DxfRoundTrip, OwnFixturesKeepEveryObject) {
    for (const char* name : {"entities_r2000.dxf", "entities_r12.dxf", "codepage_gbk.dxf"})
        kxtest::DxfRoundTrip(kxtest::FixtureDir() / "dxf" / name);
    for (const fs::path& p : kxtest::DxfDrawingsIn(kxtest::FixtureDir() / "dxf" / "fidelity"))
        kxtest::DxfRoundTrip(p);
}

TEST(DxfRoundTrip, NewDatabaseWritesAFileOthersRead) {
    AcDbDatabase db;
    const fs::path p = kxtest::ScratchDir() / "new.dxf";
    std::wstring msg;
    ASSERT_EQ(kx::dxf::WriteDxf(db, p, msg), Acad::eOk) << kx::ToUtf8(msg);
    const std::string theirs = kxtest::RunDxfScript("ezdxf_check.py", {p});
    EXPECT_TRUE(theirs.ends_with("ok\n")) << theirs;
}

TEST(DxfRoundTrip, FailedWriteLeavesTheTargetAlone) {
    AcDbDatabase db;
    const fs::path dir = kxtest::ScratchDir();
    std::wstring msg;
    EXPECT_NE(kx::dxf::WriteDxf(db, dir / "missing" / "x.dxf", msg), Acad::eOk);
    EXPECT_FALSE(msg.empty());
    fs::create_directories(dir / "busy" / "inside");
    EXPECT_NE(kx::dxf::WriteDxf(db, dir / "busy", msg), Acad::eOk);
    EXPECT_TRUE(fs::is_directory(dir / "busy" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "a temporary was left";
}
