#pragma once
// A plan-sheet drawing as architects' offices send them: many floor plans on
// one sheet, mostly polylines and texts, with lines, column solids, door and
// window references with attributes, axis bubbles, dimensions with their
// picture blocks, notes in multiline text, hatches and a few hundred layers.
// Generated, so that the benchmark needs no drawing from outside.

#include <filesystem>
#include <string>

namespace kxbench {

struct PlanSheetCounts {
    int polylines = 160000;
    int texts = 60000;
    int lines = 58000;
    int solids = 15000;
    int inserts = 12000; // a third of them doors with a number attribute
    int circles = 5000;
    int dimensions = 5000;
    int mtexts = 3000;
    int hatches = 2500;
    int layers = 300; // with "0" and "Defpoints"
};

// The counts times factor (the layers stay as they are).
PlanSheetCounts ScaledCounts(double factor);

// Writes the sheet to path; false with a message when it cannot.
bool WritePlanSheet(const std::filesystem::path& path, const PlanSheetCounts& counts, std::string& message);

} // namespace kxbench
