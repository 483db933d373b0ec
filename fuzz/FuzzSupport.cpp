#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kxfuzz {
namespace {

FailureHandler& Handler() {
    static FailureHandler handler;
    return handler;
}

struct Scratch {
    fs::path dir;
    Scratch() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        dir = base / ("kx-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir, ec);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

} // namespace

FailureHandler SetFailureHandler(FailureHandler handler) {
    FailureHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void Fail(const std::string& what) {
    if (Handler()) {
        Handler()(what);
        return;
    }
    std::fprintf(stderr, "kx fuzz invariant broken: %s\n", what.c_str());
    // abort() runs no destructors: a run in fork mode would leave a scratch
    // folder behind for every finding. The finding itself is the artifact.
    std::error_code ec;
    fs::remove_all(ScratchDir(), ec);
    std::abort();
}

const fs::path& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "cannot write the scratch file " + p.string());
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace kxfuzz
