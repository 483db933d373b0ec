#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kxtest {

fs::path SourceDir() {
    if (const char* s = std::getenv("KX_SOURCE_DIR"))
        return fs::path(s);
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

fs::path FixtureDir() {
    return SourceDir() / "tests" / "fixtures";
}

fs::path BuildDir() {
    if (const char* s = std::getenv("KX_BUILD_DIR"))
        return fs::path(s);
    // Run by hand from another build folder, a test must not pick up the
    // programs of the default one.
    return fs::path(KX_TEST_BUILD_DIR);
}

fs::path SharedDir() {
    const fs::path p = SourceDir().parent_path() / "shared";
    std::error_code ec;
    return fs::is_directory(p, ec) ? p : fs::path();
}

fs::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    const fs::path p = fs::temp_directory_path() / ("kxtest-" + std::to_string(::getpid())) / name;
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string PythonReport(const fs::path& script, const std::vector<fs::path>& files) {
    std::string cmd = "/usr/bin/python3 '" + script.string() + "'";
    for (const fs::path& f : files)
        cmd += " '" + f.string() + "'";
    cmd += " 2>&1";
    std::string out;
    if (FILE* f = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
            out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

std::string PythonReport(const fs::path& script, const fs::path& drawing) {
    return PythonReport(script, std::vector<fs::path>{drawing});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace kxtest
