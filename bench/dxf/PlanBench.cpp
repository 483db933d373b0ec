// Times what a user times: the whole `kxcad --save OUT DRAWING` run on a
// generated plan sheet, against python3-ezdxf's readfile plus saveas of the
// same file, and reports how many times faster kxcad is and its peak memory
// as a multiple of the file's size.
//
//   bench_plan [--drawing=PATH] [--kxcad=PATH] [--runs=N] [--no-ezdxf]
//   bench_plan --write=PATH [--scale=F]   only writes the sheet, F times as many entities
//
// Without --drawing the sheet is written beside this program (plansheet.dxf)
// unless it is there already; kxcad defaults to ../bin/kxcad from here. What
// the runs write (the saved drawings, kxcad's project) goes to a scratch
// folder that is removed at the end.

#include "PlanSheet.h"
#include "bench/support/ProcessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Run = kxbench::ProcessRun;
using kxbench::Median;

} // namespace

int main(int argc, char** argv) {
    const fs::path here = fs::weakly_canonical(fs::absolute(argv[0])).parent_path();
    fs::path drawing, kxcad = here / ".." / "bin" / "kxcad";
    int runs = 5;
    bool ezdxf = true;
    fs::path writeOnly;
    double scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--drawing=", 10) == 0)
            drawing = argv[i] + 10;
        else if (std::strncmp(argv[i], "--kxcad=", 8) == 0)
            kxcad = argv[i] + 8;
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strcmp(argv[i], "--no-ezdxf") == 0)
            ezdxf = false;
        else if (std::strncmp(argv[i], "--write=", 8) == 0)
            writeOnly = argv[i] + 8;
        else if (std::strncmp(argv[i], "--scale=", 8) == 0)
            scale = std::atof(argv[i] + 8);
        else {
            std::fprintf(stderr,
                         "usage: %s [--drawing=PATH] [--kxcad=PATH] [--runs=N] [--no-ezdxf] | --write=PATH "
                         "[--scale=F]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!writeOnly.empty()) {
        std::string message;
        if (!kxbench::WritePlanSheet(writeOnly, kxbench::ScaledCounts(scale), message)) {
            std::fprintf(stderr, "cannot write the drawing: %s\n", message.c_str());
            return 1;
        }
        return 0;
    }
    if (drawing.empty()) {
        drawing = here / "plansheet.dxf";
        std::string message;
        if (!fs::exists(drawing) && !kxbench::WritePlanSheet(drawing, kxbench::PlanSheetCounts{}, message)) {
            std::fprintf(stderr, "cannot write the drawing: %s\n", message.c_str());
            return 1;
        }
    }
    const double size = static_cast<double>(fs::file_size(drawing));
    // The saved drawings and kxcad's project go to a scratch folder, not beside the drawing.
    std::string scratchName = (fs::temp_directory_path() / "kx-bench-plan-XXXXXX").string();
    if (!::mkdtemp(scratchName.data())) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        return 1;
    }
    const fs::path scratch = scratchName;
    const fs::path ours = scratch / "kxcad.dxf";
    const fs::path theirs = scratch / "ezdxf.dxf";
    const fs::path project = scratch / "plansheet.kxproj";
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{scratch};
    std::printf("drawing %s: %.1f MB\n", drawing.c_str(), size / 1e6);

    // A warm-up run puts the file and the programs in the page cache.
    std::vector<double> seconds;
    long peakKb = 0;
    for (int r = 0; r <= runs; ++r) {
        const Run run = kxbench::RunProcess(
            {kxcad.string(), "--project", project.string(), "--save", ours.string(), drawing.string()});
        if (!run.ok) {
            std::fprintf(stderr, "kxcad failed on the drawing\n");
            return 1;
        }
        if (r == 0)
            continue;
        seconds.push_back(run.seconds);
        peakKb = std::max(peakKb, run.peakKb);
    }
    const double ourSeconds = Median(seconds);
    std::printf("kxcad --save: %.3f s (median of %d; %.3f to %.3f), peak memory %.1f MB = %.2f x the file\n",
                ourSeconds, runs, *std::min_element(seconds.begin(), seconds.end()),
                *std::max_element(seconds.begin(), seconds.end()), peakKb / 1024.0, peakKb * 1024.0 / size);
    if (!ezdxf)
        return 0;

    // Timed inside Python, so that its start and the import do not count against it.
    const Run py = kxbench::RunProcess({"/usr/bin/python3", "-c",
                                        "import sys, time, ezdxf\n"
                                        "t = time.perf_counter()\n"
                                        "doc = ezdxf.readfile(sys.argv[1])\n"
                                        "doc.saveas(sys.argv[2])\n"
                                        "print(time.perf_counter() - t)\n",
                                        drawing.string(), theirs.string()});
    double pySeconds = 0;
    if (!py.ok || std::sscanf(py.output.c_str(), "%lf", &pySeconds) != 1) {
        std::printf("ezdxf: could not read and save the drawing (is python3-ezdxf installed?)\n");
        return 0;
    }
    std::printf("ezdxf readfile + saveas: %.3f s, peak memory %.1f MB\n", pySeconds, py.peakKb / 1024.0);
    std::printf("kxcad is %.1f x faster; its peak memory is %.2f x the file size\n", pySeconds / ourSeconds,
                peakKb * 1024.0 / size);
    return 0;
}
