#pragma once
// Paths the tests need. The drawings beside the project (../shared) are
// optional: a test that uses them calls SharedDir() and skips when it is empty.

#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {
// The project's source folder (from KX_SOURCE_DIR, else this file's location).
std::filesystem::path SourceDir();
// tests/fixtures under the source folder.
std::filesystem::path FixtureDir();
// The build folder (KX_BUILD_DIR, else the one the tests were built in),
// where bin/kxcad and lib/ live.
std::filesystem::path BuildDir();
// ../shared beside the project, or an empty path when it does not exist.
std::filesystem::path SharedDir();
// A new, empty folder for the running test, removed by the next run.
std::filesystem::path ScratchDir();
// Whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);
// What an independent reader (ezdxf, through the system's Python) reports
// of drawings: the standard output and error of the script run on the files.
std::string PythonReport(const std::filesystem::path& script,
                         const std::vector<std::filesystem::path>& files);
std::string PythonReport(const std::filesystem::path& script, const std::filesystem::path& drawing);
} // namespace kxtest

// Skips the current test when the drawings beside the project are absent.
#define KX_REQUIRE_SHARED()                                                                                  \
    do {                                                                                                     \
        if (kxtest::SharedDir().empty())                                                                     \
            GTEST_SKIP() << "../shared is not beside the project";                                           \
    } while (0)
