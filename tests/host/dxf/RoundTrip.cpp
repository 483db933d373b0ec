#include "tests/host/dxf/RoundTrip.h"

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace kxtest {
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

} // namespace

std::string RunDxfScript(const char* script, const std::vector<fs::path>& files) {
    return kxtest::PythonReport(kxtest::SourceDir() / "tests" / "host" / "dxf" / script, files);
}

namespace {
std::vector<std::string> lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// What ezdxf's audit finds in a file, with the handles and lines it names
// taken out: a copy may keep a fault of its source, under another handle.
std::set<std::string> auditProblems(const fs::path& p) {
    static const std::regex names("#[0-9A-Za-z]*|near line [0-9]+");
    std::set<std::string> out;
    for (const std::string& line : lines(RunDxfScript("ezdxf_check.py", {p})))
        if (line.starts_with("audit ") || line.starts_with("recover ") || line.starts_with("read error"))
            out.insert(std::regex_replace(line, names, "#"));
    return out;
}

// Objects the copy may have that its source lacks: the layouts and
// dictionaries, tables, block records and markers a drawing of an older
// program lacks, and the default records.
bool mayBeAdded(const std::string& line) {
    std::istringstream in(line);
    std::string added, type, handle, name;
    in >> added >> type >> handle;
    std::getline(in, name);
    static const std::set<std::string> kinds = {"LAYOUT", "DICTIONARY", "TABLE", "BLOCK_RECORD",
                                                "BLOCK",  "ENDBLK",     "SEQEND"};
    static const std::set<std::string> defaults = {" 0",        " ByBlock", " ByLayer", " Continuous",
                                                   " Standard", " ACAD",    ""};
    return kinds.count(type) || defaults.count(name);
}

// The first line where two texts differ, with the line before it.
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

} // namespace

// The same handle, type, layer, groups, extended data, vertices and texts,
// and the header variables, but what the README says the writer changes.
void DxfRoundTrip(const fs::path& source) {
    SCOPED_TRACE(source.string());
    const fs::path dir = kxtest::ScratchDir();
    auto db = read(source);
    ASSERT_TRUE(db);
    write(*db, dir / "once.dxf");
    auto again = read(dir / "once.dxf");
    ASSERT_TRUE(again);
    write(*again, dir / "twice.dxf");
    EXPECT_EQ(firstDifference(kxtest::ReadFile(dir / "once.dxf"), kxtest::ReadFile(dir / "twice.dxf")), "")
        << "a second save changed the file";
    const std::vector<std::string> compared =
        lines(RunDxfScript("ezdxf_compare.py", {source, dir / "once.dxf"}));
    ASSERT_FALSE(compared.empty());
    EXPECT_EQ(compared.back(), "ok") << RunDxfScript("ezdxf_compare.py", {source, dir / "once.dxf"});
    for (const std::string& line : compared) {
        if (line.starts_with("added ")) {
            EXPECT_TRUE(mayBeAdded(line)) << line;
        }
    }
    const std::set<std::string> theirs = auditProblems(source);
    for (const std::string& problem : auditProblems(dir / "once.dxf")) {
        EXPECT_TRUE(theirs.count(problem)) << "the copy has a fault its source has not: " << problem;
    }
}

std::vector<fs::path> DxfDrawingsIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".dxf")
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace kxtest
