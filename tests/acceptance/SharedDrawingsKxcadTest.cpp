// Every drawing beside the project (../shared/drawings: real ones from other
// programs and the feature drawings) through every recogniser of a floor and
// the preparation tools, as a user who takes whatever is drawn would run
// them: each pick takes the whole drawing. Whatever a drawing holds, no
// command may throw or crash, and the saved drawing must read back.
#include "db/AcDbDatabase.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kxtest {
namespace {

struct Conversion {
    const char* name;
    const char* script;
};

const Conversion kConversions[] = {
    {"floor", "SBZW\nclick 201\nall\n\nclick 204\nall\n\nclick 206\n"
              "SBZ\nclick 204\nall\n\nclick 201\nall\n\nok\n"
              "SBQ\nclick 265\nclick 268\nall\n\nclick 250\nclick 1\nclick 1\n"
              "VQSBL\nclick 201\nall\n\nclick 204\nall\n\nclick 1\n"
              "SBB\nclick 1\n"},
    {"rooms", "SBFJ\nclick 269\nall\n\nclick 1\n"},
    {"balcony", "ZHYT\nall\n\n\n"},
    {"merge", "HBWZ\ndialog 237 click 268\nall\n\n\ndialog 237 click 331\ndialog 237 click 333\n"},
    {"prepare", "XVKFJ\nDRTZ\nother.dxf\nXGZT\n"},
};

std::vector<fs::path> SharedDrawings() {
    std::vector<fs::path> out;
    for (const char* folder : {"real", "features"}) {
        const fs::path dir = SharedDir() / "drawings" / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".dxf")
                out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SharedDrawingsInKxcad, EveryRecogniserTakesEveryDrawingWithoutFailingAndTheSaveReadsBack) {
    KX_REQUIRE_SHARED();
    const std::vector<fs::path> drawings = SharedDrawings();
    if (drawings.empty())
        GTEST_SKIP() << "no drawings in " << SharedDir() / "drawings";
    const fs::path other = SharedDir() / "drawings" / "features" / "features_R2000_gbk.dxf";
    for (const fs::path& drawing : drawings) {
        for (const Conversion& run : kConversions) {
            SCOPED_TRACE(drawing.filename().string() + " " + run.name);
            const fs::path folder = ScratchDir() / drawing.stem() / run.name;
            fs::create_directories(folder);
            Kxcad kx(folder);
            kx.Copy(drawing);
            if (fs::exists(other))
                fs::copy_file(other, folder / "other.dxf", fs::copy_options::overwrite_existing);
            const Outcome r =
                kx.Project("proj").SaveTo("out.dxf").Script(drawing.filename().string(), run.script);
            // 1 is a pick that found nothing the dialog could convert; never a
            // signal, a command that threw or a crash guard's copy.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << r;
            EXPECT_FALSE(Has(r.out, "出错")) << r.out;
            for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
                EXPECT_EQ(e.path().string().find(".recover."), std::string::npos) << e.path();
            }
            if (r.status == 0) {
                EXPECT_TRUE(r.Saved()) << r;
            }
        }
    }
}

} // namespace
} // namespace kxtest
