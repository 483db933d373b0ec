/*
 * Lists the user's private temporary folder in sorted order and puts a test's font files on the
 * host's support path while an object lives, all on folders beneath the test's scratch folder.
 */
#include "tests/tools/ToolsTestSupport.h"

#include "base/PathText.h"
#include "ed/EditorCalls.h"

#include <unistd.h>

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(TDbTestWall, AcDbEntity, L"KXTESTWALL", L"KxTestPlugin");

namespace fs = std::filesystem;

namespace kxtest::tools {

fs::path TempFolder::Private() const {
    return root / ("kestrane-" + std::to_string(::geteuid()));
}

std::vector<std::string> TempFolder::Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads do not throw, so a private folder that does not exist yet gives an
    // empty list.
    for (fs::directory_iterator it(Private(), ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

FontFolder::FontFolder(const fs::path& scratch, const std::vector<std::string>& files)
    : mFolder(scratch / "fonts"), mSystem(scratch / "windows" / "Fonts"),
      mWindows("KX_WINDOWS_DIR",
               (fs::create_directories(scratch / "windows" / "Fonts"), (scratch / "windows").string())) {
    fs::create_directories(mFolder);
    for (const std::string& f : files)
        WriteFile(mFolder / f, "");
    kx::ed::SetSupportPaths({kx::PathText(mFolder)});
}

FontFolder::~FontFolder() {
    // Empties the list rather than putting back the paths set before construction.
    kx::ed::SetSupportPaths({});
}

} // namespace kxtest::tools
