// Round trips: a drawing read, written, read again and written again gives
// the same file; the written file reads in an independent reader (ezdxf)
// without errors or repairs and with every entity the source had.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::unique_ptr<AcDbDatabase> read(const fs::path& p) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    const Acad::ErrorStatus es = kx::dxf::ReadDxf(p, db, msg);
    EXPECT_EQ(es, Acad::eOk) << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(es == Acad::eOk ? db : nullptr);
}

void write(const AcDbDatabase& db, const fs::path& p) {
    std::wstring msg;
    ASSERT_EQ(kx::dxf::WriteDxf(db, p, msg), Acad::eOk) << kx::ToUtf8(msg);
}

// ezdxf's report of a file: "ok" last when it read and audited cleanly.
std::string ezdxf(const fs::path& p) {
    return kxtest::PythonReport(kxtest::SourceDir() / "tests" / "host" / "dxf" / "ezdxf_check.py", p);
}

// The entity counts of an ezdxf report (without what its audit says: a
// source drawing need not be clean).
std::string counts(const std::string& report) {
    std::istringstream in(report);
    std::string line, out;
    while (std::getline(in, line))
        if (line.starts_with("model ") || line.starts_with("block "))
            out += line + "\n";
    return out;
}

// The first line where two texts differ, with a few lines around it.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb, before;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(ia, la));
        const bool gb = static_cast<bool>(std::getline(ib, lb));
        if (!ga && !gb)
            return "";
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(line) + " after \"" + before + "\": \"" + (ga ? la : "<end>") +
                   "\" vs \"" + (gb ? lb : "<end>") + "\"";
        before = la;
    }
}

// Reads `source`, writes it, reads and writes the result again: the two
// written files are the same, and ezdxf finds in the first what it finds in
// the source, without complaint.
void roundTrip(const fs::path& source, bool compareWithSource = true) {
    SCOPED_TRACE(source.string());
    const fs::path dir = kxtest::ScratchDir();
    auto db = read(source);
    ASSERT_TRUE(db);
    write(*db, dir / "once.dxf");
    auto again = read(dir / "once.dxf");
    ASSERT_TRUE(again);
    write(*again, dir / "twice.dxf");
    EXPECT_EQ(firstDifference(kxtest::ReadFile(dir / "once.dxf"), kxtest::ReadFile(dir / "twice.dxf")), "")
        << "a second round trip changed the file";
    const std::string theirs = ezdxf(dir / "once.dxf");
    EXPECT_TRUE(theirs.ends_with("ok\n")) << theirs;
    if (compareWithSource) {
        EXPECT_EQ(counts(theirs), counts(ezdxf(source))) << "entities lost or gained";
    }
}
} // namespace

TEST(DxfRoundTrip, OwnFixturesKeepEveryEntity) {
    for (const char* name : {"entities_r2000.dxf", "entities_r12.dxf", "codepage_gbk.dxf"})
        roundTrip(kxtest::FixtureDir() / "dxf" / name);
}

TEST(DxfRoundTrip, SharedFeatureDrawingsKeepEveryEntity) {
    KX_REQUIRE_SHARED();
    const fs::path drawings = kxtest::SharedDir() / "drawings";
    for (const auto& e : fs::directory_iterator(drawings / "features"))
        roundTrip(e.path());
    roundTrip(drawings / "barcelona_pabellon.dxf");
}

TEST(DxfRoundTrip, NewDatabaseWritesAFileOthersRead) {
    AcDbDatabase db;
    const fs::path p = kxtest::ScratchDir() / "new.dxf";
    write(db, p);
    const std::string theirs = ezdxf(p);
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
