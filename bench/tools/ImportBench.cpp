// Times what a user waits for: "DRTZ" of a large drawing into an empty one
// (the whole kxcad run: the copy, the read, the question about foreign
// entities, the font repair, the insertion, the explosion of large blocks)
// against kxcad opening that drawing and doing nothing else. Target: the
// import takes at most twice as long as the opening.
//
//   bench_import [--drawing=PATH] [--kxcad=PATH] [--runs=N]
//
// Without --drawing the core benchmark's plan sheet is used (plansheet.dxf
// beside this program, written by bench_plan --write when it is missing).
// What the runs write goes to a scratch folder that is removed at the end.

#include "bench/support/ProcessRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Run = kxbench::ProcessRun;
using kxbench::Median;

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The smallest drawing kxcad opens: an R2000 header and empty sections.
const char* kEmptyDrawing = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                            "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

} // namespace

int main(int argc, char** argv) {
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    fs::path drawing, kxcad = here / ".." / "bin" / "kxcad";
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--drawing=", 10) == 0)
            drawing = argv[i] + 10;
        else if (std::strncmp(argv[i], "--kxcad=", 8) == 0)
            kxcad = argv[i] + 8;
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else {
            std::fprintf(stderr, "usage: %s [--drawing=PATH] [--kxcad=PATH] [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    if (drawing.empty()) {
        drawing = here / "plansheet.dxf";
        if (!fs::exists(drawing)) {
            const std::string write = (here / "bench_plan").string() + " --write=" + drawing.string();
            if (std::system(write.c_str()) != 0 || !fs::exists(drawing)) {
                std::fprintf(stderr, "cannot write the plan sheet with bench_plan\n");
                return 1;
            }
        }
    }
    drawing = fs::absolute(drawing);
    const fs::path scratch = fs::temp_directory_path() / ("kx-bench-import-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "tmp");
    write(scratch / "empty.dxf", kEmptyDrawing);
    write(scratch / "open.scr", "; nothing: the drawing is opened and the module loaded\n");
    write(scratch / "import.scr", "DRTZ\n\"" + drawing.string() + "\"\n");
    const std::string project = (scratch / "proj").string();

    std::vector<double> opened, imported;
    for (int i = 0; i < runs; ++i) {
        const Run open = kxbench::RunProcess(
            {kxcad.string(), "--project", project, drawing.string(), (scratch / "open.scr").string()},
            scratch / "tmp");
        const Run import =
            kxbench::RunProcess({kxcad.string(), "--project", project, (scratch / "empty.dxf").string(),
                                 (scratch / "import.scr").string()},
                                scratch / "tmp");
        if (!open.ok || !import.ok || import.output.find("图纸加载完成!") == std::string::npos) {
            std::fprintf(stderr, "a run failed:\n%s\n%s\n", open.output.c_str(), import.output.c_str());
            fs::remove_all(scratch);
            return 1;
        }
        opened.push_back(open.seconds);
        imported.push_back(import.seconds);
    }
    fs::remove_all(scratch);
    const double o = Median(opened), d = Median(imported);
    std::printf("drawing            %s (%.1f MB)\n", drawing.c_str(),
                static_cast<double>(fs::file_size(drawing)) / 1e6);
    std::printf("kxcad opens it     %.2f s (median of %d)\n", o, runs);
    std::printf("DRTZ imports it    %.2f s (median of %d)\n", d, runs);
    std::printf("import / open      %.2f (target: at most 2.00) %s\n", d / o, d <= 2 * o ? "met" : "NOT MET");
    return 0;
}
