#pragma once
// What the drawing-preparation tests share: a temporary folder of the test's
// own (TMPDIR), settings of the DWG converter for the test's scope, a fonts
// folder of stand-in font files on the host's search path, and the class of
// the architecture plug-in that the tests load.

#include "db/AcDbEntity.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kxtest::tools {

// An environment variable set (or, with no value, removed) while the scope lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// The system's temporary folder is a folder of the test's scratch folder
// (ScratchDir() makes a new one on each call: take it once, before this);
// the user's private folder in it is where the import puts its copy.
struct TempFolder {
    explicit TempFolder(const std::filesystem::path& scratch)
        : root(scratch / "tmp"), env("TMPDIR", (std::filesystem::create_directories(root), root.string())) {}
    std::filesystem::path Private() const;
    // The files in the private folder, by name.
    std::vector<std::string> Files() const;
    std::filesystem::path root;
    ScopedEnv env;
};

// Empty stand-in font files in a folder on the host's search path, and an
// empty fonts folder of the system, while the scope lives.
class FontFolder {
public:
    FontFolder(const std::filesystem::path& scratch, const std::vector<std::string>& files);
    ~FontFolder();
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;
    const std::filesystem::path& SystemFonts() const { return mSystem; }

private:
    std::filesystem::path mFolder, mSystem;
    ScopedEnv mWindows;
};

} // namespace kxtest::tools

// An entity of the architecture plug-in, as the plug-in registers it: the
// reader makes it from its DXF name.
class TDbTestWall : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TDbTestWall);
    AcRxObject* clone() const override { return new TDbTestWall(*this); }
};
