#include "PlanSheet.h"

#include "DrawingParts.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using kx::dxf::TagWriter;

namespace kxbench {

namespace {

// The layers most entities stand on, as a Chinese office names them.
constexpr std::array<const char*, 15> kMainLayers = {"WALL",      "COLU",    "WINDOW",   "DOOR_FIRE", "AXIS",
                                                     "AXIS_TEXT", "PUB_DIM", "PUB_TEXT", "PUB_HATCH", "墙体",
                                                     "门窗",      "家具",    "楼梯",     "ROOM",      "TK"};
enum Main {
    kWall,
    kColu,
    kWindow,
    kDoor,
    kAxis,
    kAxisText,
    kDim,
    kText,
    kHatch,
    kWallCn,
    kOpening,
    kFurn,
    kStair,
    kRoom,
    kFrame
};

constexpr const char* kRoomNames[] = {"卧室", "客厅", "厨房", "卫生间", "阳台", "餐厅", "书房", "储藏间"};
constexpr const char* kFurniture[] = {"BED", "SOFA", "TABLE4", "WC", "SINK", "椅子"};

// Handles the tables and spaces have in every drawing of this kind.
constexpr const char* kLayerTable = "2";
constexpr const char* kStyleTable = "3";
constexpr const char* kLinetypeTable = "5";
constexpr const char* kViewportTable = "8";
constexpr const char* kAppTable = "9";
constexpr const char* kDimStyleTable = "A";

std::string hex(std::uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
    return buf;
}

struct Sheet : DrawingParts {
    const PlanSheetCounts& n;
    std::vector<std::string> layers; // main ones first, then the rest
    std::uint32_t seed = 12345;

    // A small deterministic wobble, as drawn by hand: -range..range.
    double jitter(double range) {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0) * range;
    }

    // A main layer, or now and then one of the others, so that every layer holds something.
    const std::string& layer(int i, Main main) const {
        const std::size_t rest = layers.size() - kMainLayers.size();
        if (rest > 0 && i % 17 == 16)
            return layers[kMainLayers.size() + static_cast<std::size_t>(i / 17) % rest];
        return layers[main];
    }

    // Bays of 3600 x 3000 in plans of 12 x 8 bays, far from the origin as surveyed plans are.
    void bay(int i, double& x, double& y) const {
        const int plan = i / 96, cell = i % 96;
        x = 512000.0 + (plan % 10) * 60000.0 + (cell % 12) * 3600.0;
        y = 3120000.0 + (plan / 10) * 40000.0 + (cell / 12) * 3000.0;
    }

    std::uint64_t record(const char* type, const char* table, const char* sub) {
        const std::uint64_t h = next();
        DrawingParts::record(type, h, table, sub);
        return h;
    }

    void text(std::string_view layerName, const std::string& owner, double x, double y, double height,
              std::string_view value, int hjust, int vjust, const char* style, double rotation = 0) {
        entity("TEXT", layerName, owner, "AcDbText");
        w.Pt(10, x, y, 0);
        w.Dbl(40, height);
        w.Str(1, value);
        if (rotation != 0)
            w.Dbl(50, rotation);
        w.Dbl(41, 0.7);
        w.Str(7, style);
        if (hjust)
            w.Int(72, hjust);
        if (hjust || vjust)
            w.Pt(11, x, y, 0);
        w.Str(100, "AcDbText");
        if (vjust)
            w.Int(73, vjust);
    }

    void line(std::string_view layerName, const std::string& owner, double x0, double y0, double x1,
              double y1) {
        entity("LINE", layerName, owner, "AcDbLine");
        w.Pt(10, x0, y0, 0);
        w.Pt(11, x1, y1, 0);
    }

    void solid(std::string_view layerName, const std::string& owner, const double (&p)[4][2]) {
        entity("SOLID", layerName, owner, "AcDbTrace");
        for (int k = 0; k < 4; ++k)
            w.Pt(10 + k, p[k][0], p[k][1], 0);
    }

    void polyline(std::string_view layerName, const std::string& owner,
                  const std::vector<std::array<double, 3>>& v, bool closed, double width = -1) {
        entity("LWPOLYLINE", layerName, owner, "AcDbPolyline");
        w.Int(90, static_cast<std::int64_t>(v.size()));
        w.Int(70, closed ? 1 : 0);
        if (width >= 0)
            w.Dbl(43, width);
        for (const auto& p : v) {
            w.Pt2(10, p[0], p[1]);
            if (p[2] != 0)
                w.Dbl(42, p[2]);
        }
    }

    void attribute(std::string_view layerName, const std::string& owner, double x, double y, double height,
                   std::string_view tag, std::string_view value) {
        entity("ATTRIB", layerName, owner, "AcDbText");
        w.Pt(10, x, y, 0);
        w.Dbl(40, height);
        w.Str(1, value);
        w.Str(7, "HZTXT");
        w.Str(100, "AcDbAttribute");
        w.Str(2, tag);
        w.Int(70, 0);
    }

    void attdef(const std::string& owner, double x, double y, double height, const char* tag,
                const char* prompt, const char* value) {
        entity("ATTDEF", "0", owner, "AcDbText");
        w.Pt(10, x, y, 0);
        w.Dbl(40, height);
        w.Str(1, value);
        w.Str(7, "HZTXT");
        w.Str(100, "AcDbAttributeDefinition");
        w.Str(3, prompt);
        w.Str(2, tag);
        w.Int(70, 0);
    }

    void header();
    void tables(std::vector<std::uint64_t>& blockRecords, const std::vector<std::string>& blockNames);
    void blockContents(const std::string& name, const std::string& owner, int dimension);
    void blocks(const std::vector<std::uint64_t>& blockRecords, const std::vector<std::string>& blockNames);
    void entities();
};

void Sheet::tables(std::vector<std::uint64_t>& blockRecords, const std::vector<std::string>& blockNames) {
    w.Str(0, "SECTION");
    w.Str(2, "TABLES");

    tableHead("VPORT", kViewportTable, 1);
    record("VPORT", kViewportTable, "AcDbViewportTableRecord");
    w.Str(2, "*Active");
    w.Int(70, 0);
    w.Pt2(10, 0, 0);
    w.Pt2(11, 1, 1);
    w.Pt2(12, 812000, 3300000);
    w.Dbl(40, 420000);
    w.Dbl(41, 1.8);
    w.Str(0, "ENDTAB");

    tableHead("LTYPE", kLinetypeTable, 6);
    plainLinetypes(kLinetypeTable, handle);
    handle += 3;
    struct Pattern {
        const char* name;
        const char* comment;
        std::vector<double> dashes;
    };
    const Pattern patterns[] = {{"CENTER", "Center ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}},
                                {"DASHED", "Dashed __ __ __ __", {12.7, -6.35}},
                                {"HIDDEN", "Hidden __ __ __ __", {6.35, -3.175}}};
    for (const Pattern& p : patterns) {
        record("LTYPE", kLinetypeTable, "AcDbLinetypeTableRecord");
        w.Str(2, p.name);
        w.Int(70, 0);
        w.Str(3, p.comment);
        w.Int(72, 65);
        w.Int(73, static_cast<std::int64_t>(p.dashes.size()));
        double total = 0;
        for (double d : p.dashes)
            total += d < 0 ? -d : d;
        w.Dbl(40, total);
        for (double d : p.dashes) {
            w.Dbl(49, d);
            w.Int(74, 0);
        }
    }
    w.Str(0, "ENDTAB");

    tableHead("LAYER", kLayerTable, static_cast<int>(layers.size()) + 2);
    auto layerRecord = [&](const std::string& name, int colour, const char* linetype, bool plot) {
        record("LAYER", kLayerTable, "AcDbLayerTableRecord");
        w.Str(2, name);
        w.Int(70, 0);
        w.Int(62, colour);
        w.Str(6, linetype);
        if (!plot)
            w.Int(290, 0);
        w.Int(370, -3);
    };
    layerRecord("0", 7, "Continuous", true);
    layerRecord("Defpoints", 7, "Continuous", false);
    for (std::size_t i = 0; i < layers.size(); ++i)
        layerRecord(layers[i], static_cast<int>(i % 254) + 1,
                    i == kAxis ? "CENTER" : (i % 23 == 5 ? "DASHED" : "Continuous"), true);
    w.Str(0, "ENDTAB");

    tableHead("STYLE", kStyleTable, 3);
    const char* styles[][3] = {{"Standard", "txt.shx", ""},
                               {"HZTXT", "tssdeng.shx", "hztxt.shx"},
                               {"DIM", "simplex.shx", "gbcbig.shx"}};
    std::uint64_t dimTextStyle = 0;
    for (auto& s : styles) {
        const std::uint64_t h = record("STYLE", kStyleTable, "AcDbTextStyleTableRecord");
        if (std::string_view(s[0]) == "DIM")
            dimTextStyle = h;
        w.Str(2, s[0]);
        w.Int(70, 0);
        w.Dbl(40, 0.0);
        w.Dbl(41, 0.7);
        w.Dbl(50, 0.0);
        w.Int(71, 0);
        w.Dbl(42, 350);
        w.Str(3, s[1]);
        w.Str(4, s[2]);
    }
    w.Str(0, "ENDTAB");

    tableHead("VIEW", "6", 0);
    w.Str(0, "ENDTAB");
    tableHead("UCS", "7", 0);
    w.Str(0, "ENDTAB");

    tableHead("APPID", kAppTable, 2);
    for (const char* app : {"ACAD", "TSSD"}) {
        record("APPID", kAppTable, "AcDbRegAppTableRecord");
        w.Str(2, app);
        w.Int(70, 0);
    }
    w.Str(0, "ENDTAB");

    tableHead("DIMSTYLE", kDimStyleTable, 2);
    record("DIMSTYLE", kDimStyleTable, "AcDbDimStyleTableRecord");
    w.Str(2, "Standard");
    w.Int(70, 0);
    record("DIMSTYLE", kDimStyleTable, "AcDbDimStyleTableRecord");
    w.Str(2, "_TCH_ARCH");
    w.Int(70, 0);
    w.Dbl(40, 100);
    w.Dbl(41, 1.5);
    w.Dbl(42, 2);
    w.Dbl(44, 2);
    w.Dbl(140, 3);
    w.Int(271, 0);
    w.Hex(340, dimTextStyle);
    w.Str(0, "ENDTAB");

    tableHead("BLOCK_RECORD", kBlockRecordTable, static_cast<int>(blockNames.size()) + 2);
    spaceRecords();
    for (const std::string& name : blockNames) {
        const std::uint64_t h = record("BLOCK_RECORD", kBlockRecordTable, "AcDbBlockTableRecord");
        blockRecords.push_back(h);
        w.Str(2, name);
        w.Str(340, "0");
        w.Int(70, 4); // millimetres
    }
    w.Str(0, "ENDTAB");
    w.Str(0, "ENDSEC");
}

// The contents of one block; dimension >= 0 makes the picture of that dimension.
void Sheet::blockContents(const std::string& name, const std::string& owner, int dimension) {
    if (dimension >= 0) {
        // A horizontal dimension between two axes: line, extension lines,
        // architectural ticks, the measurement and the definition points.
        const double len = 3600 + (dimension % 3) * 300;
        line("PUB_DIM", owner, 0, 800, len, 800);
        line("PUB_DIM", owner, 0, 0, 0, 900);
        line("PUB_DIM", owner, len, 0, len, 900);
        line("PUB_DIM", owner, -100, 700, 100, 900);
        line("PUB_DIM", owner, len - 100, 700, len + 100, 900);
        entity("MTEXT", "PUB_DIM", owner, "AcDbMText");
        w.Pt(10, len / 2, 900, 0);
        w.Dbl(40, 300);
        w.Int(71, 8);
        w.Str(1, std::to_string(static_cast<int>(len)));
        w.Str(7, "DIM");
        const double points[][2] = {{0, 0}, {len, 0}, {len, 800}};
        for (auto& p : points) {
            entity("POINT", "Defpoints", owner, "AcDbPoint");
            w.Pt(10, p[0], p[1], 0);
        }
        return;
    }
    if (name == "M0921") {
        line("0", owner, 0, 0, 0, 900);
        entity("ARC", "0", owner, "AcDbCircle");
        w.Pt(10, 0, 0, 0);
        w.Dbl(40, 900);
        w.Str(100, "AcDbArc");
        w.Dbl(50, 0);
        w.Dbl(51, 90);
        attdef(owner, 150, 150, 250, "NO", "门编号", "M0921");
    } else if (name == "C1518") {
        for (double y : {0.0, 80.0, 160.0, 240.0})
            line("0", owner, 0, y, 1500, y);
    } else if (name == "TK-A1") {
        polyline("0", owner, {{0, 0, 0}, {84100, 0, 0}, {84100, 59400, 0}, {0, 59400, 0}}, true);
        polyline("0", owner, {{2500, 1000, 0}, {83100, 1000, 0}, {83100, 58400, 0}, {2500, 58400, 0}}, true,
                 100);
        attdef(owner, 70000, 4000, 500, "TITLE", "图名", "平面图");
        attdef(owner, 70000, 3000, 350, "DWGNO", "图号", "A-101");
        attdef(owner, 76000, 3000, 350, "SCALE", "比例", "1:100");
        attdef(owner, 76000, 2000, 350, "DATE", "日期", "2024.05");
    } else if (name == "WC" || name == "SINK") {
        polyline("0", owner, {{0, 0, 0}, {450, 0, 0}, {450, 200, 0.4142135623730951}, {0, 200, 0}}, true);
        entity("CIRCLE", "0", owner, "AcDbCircle");
        w.Pt(10, 225, 450, 0);
        w.Dbl(40, 180);
    } else {
        const double size = name == "BED" ? 2000 : name == "SOFA" ? 1800 : 900;
        polyline("0", owner, {{0, 0, 0}, {size, 0, 0}, {size, size * 0.6, 0}, {0, size * 0.6, 0}}, true);
        polyline("0", owner,
                 {{50, 50, 0.2}, {size - 50, 50, 0.2}, {size - 50, size * 0.3, 0}, {50, size * 0.3, 0}},
                 true);
    }
}

void Sheet::blocks(const std::vector<std::uint64_t>& blockRecords,
                   const std::vector<std::string>& blockNames) {
    w.Str(0, "SECTION");
    w.Str(2, "BLOCKS");
    auto block = [&](const std::string& name, const std::string& owner, int flags, int dimension) {
        blockBegin(name, next(), owner, flags);
        if (!name.starts_with("*Model") && !name.starts_with("*Paper"))
            blockContents(name, owner, dimension);
        blockEnd(next(), owner);
    };
    block("*Model_Space", kModelSpace, 0, -1);
    block("*Paper_Space", kPaperSpace, 0, -1);
    int dimension = 0;
    for (std::size_t i = 0; i < blockNames.size(); ++i) {
        const bool anonymous = blockNames[i][0] == '*';
        const bool attributes = blockNames[i] == "M0921" || blockNames[i] == "TK-A1";
        block(blockNames[i], hex(blockRecords[i]),
              anonymous    ? 1
              : attributes ? 2
                           : 0,
              anonymous ? dimension++ : -1);
    }
    w.Str(0, "ENDSEC");
}

void Sheet::entities() {
    w.Str(0, "SECTION");
    w.Str(2, "ENTITIES");
    const std::string ms = kModelSpace;
    double x = 0, y = 0;

    for (int i = 0; i < n.polylines; ++i) {
        bay(i / 8, x, y);
        switch (i % 8) {
        case 0: // a wall along the bay, 240 thick
            polyline(layer(i, kWall), ms,
                     {{x, y, 0}, {x + 3600, y, 0}, {x + 3600, y + 240, 0}, {x, y + 240, 0}}, true);
            break;
        case 1: // a wall across it, drawn a hair crooked
            polyline(layer(i, kWallCn), ms,
                     {{x, y, 0},
                      {x + 240, y + jitter(0.5), 0},
                      {x + 240, y + 3000, 0},
                      {x, y + 3000 + jitter(0.5), 0}},
                     true);
            break;
        case 2: // a room outline with a corner cut out
            polyline(layer(i, kRoom), ms,
                     {{x + 240, y + 240, 0},
                      {x + 3600, y + 240, 0},
                      {x + 3600, y + 1800, 0},
                      {x + 2400, y + 1800, 0},
                      {x + 2400, y + 3000, 0},
                      {x + 240, y + 3000, 0}},
                     true);
            break;
        case 3: // a window sill as a wide line
            polyline(layer(i, kWindow), ms, {{x + 1050, y + 120, 0}, {x + 2550, y + 120, 0}}, false, 50);
            break;
        case 4: // rounded furniture
            polyline(layer(i, kFurn), ms,
                     {{x + 600, y + 600, 0},
                      {x + 1400, y + 600, 0.4142135623730951},
                      {x + 1600, y + 800, 0},
                      {x + 1600, y + 1400, 0.4142135623730951},
                      {x + 1400, y + 1600, 0},
                      {x + 600, y + 1600, 0}},
                     true);
            break;
        case 5: { // stair treads as one zigzag
            std::vector<std::array<double, 3>> v;
            for (int k = 0; k < 12; ++k)
                v.push_back({x + 300 + (k / 2) * 260.0, y + 300 + ((k + 1) / 2 % 2) * 1200.0, 0});
            polyline(layer(i, kStair), ms, v, false);
            break;
        }
        case 6: // a column outline
            polyline(
                layer(i, kColu), ms,
                {{x - 200, y - 200, 0}, {x + 200, y - 200, 0}, {x + 200, y + 200, 0}, {x - 200, y + 200, 0}},
                true);
            break;
        case 7: // a leader arrow with vertex widths
            entity("LWPOLYLINE", layer(i, kDim), ms, "AcDbPolyline");
            w.Int(90, 3);
            w.Int(70, 0);
            w.Pt2(10, x + 1800, y + 1500);
            w.Dbl(40, 0);
            w.Dbl(41, 120);
            w.Pt2(10, x + 2100, y + 1500);
            w.Dbl(40, 0);
            w.Dbl(41, 0);
            w.Pt2(10, x + 2600, y + 1900);
            break;
        }
    }

    char buf[64];
    for (int i = 0; i < n.texts; ++i) {
        bay(i / 6, x, y);
        switch (i % 6) {
        case 0:
            text(layer(i, kText), ms, x + 1800, y + 1500, 350, kRoomNames[(i / 6) % 8], 1, 2, "HZTXT");
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "%.2fm²", 8.0 + (i % 97) * 0.13);
            text(layer(i, kText), ms, x + 1800, y + 1050, 250, buf, 1, 2, "HZTXT");
            break;
        case 2:
            text(layer(i, kAxisText), ms, x, y - 1800, 500, std::to_string((i / 6) % 12 + 1), 4, 0,
                 "Standard");
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "M%04d", 700 + (i % 5) * 100 + 21);
            text(layer(i, kOpening), ms, x + 900, y + 400, 250, buf, 0, 0, "HZTXT", 90);
            break;
        case 4:
            text(layer(i, kText), ms, x + 200, y + 2600, 300, "±0.000", 0, 0, "HZTXT");
            // An elevation mark's data as the suite's tools attach it.
            w.Str(1001, "TSSD");
            w.Str(1000, "ELEV");
            w.Int(1070, 1);
            w.Dbl(1040, 0.0);
            break;
        case 5:
            text(layer(i, kAxisText), ms, x - 1800, y, 500,
                 std::string(1, static_cast<char>('A' + (i / 6) % 8)), 4, 0, "Standard");
            break;
        }
    }

    for (int i = 0; i < n.lines; ++i) {
        bay(i / 4, x, y);
        switch (i % 4) {
        case 0: // a vertical axis across the plan
            entity("LINE", layer(i, kAxis), ms, "AcDbLine");
            w.Pt(10, x, y - 1500, 0);
            w.Pt(11, x, y + 4500, 0);
            break;
        case 1: // a door jamb, split in two as plans often are
            line(layer(i, kWall), ms, x + 600, y, x + 600 + jitter(0.2), y + 120);
            break;
        case 2:
            line(layer(i, kHatch), ms, x + 300, y + 300, x + 900, y + 900);
            break;
        case 3:
            line(layer(i, kOpening), ms, x + 1050, y + 60, x + 2550, y + 60);
            break;
        }
    }

    for (int i = 0; i < n.solids; ++i) {
        bay(i, x, y);
        const double p[4][2] = {
            {x - 200, y - 200}, {x + 200, y - 200}, {x - 200, y + 200}, {x + 200, y + 200}};
        solid(layer(i, kColu), ms, p);
    }

    for (int i = 0; i < n.inserts; ++i) {
        bay(i, x, y);
        if (i % 1000 == 999) {
            // The sheet frame with its title, one per plan.
            entity("INSERT", layer(i, kFrame), ms, "AcDbBlockReference");
            w.Int(66, 1);
            w.Str(2, "TK-A1");
            w.Pt(10, x - 5000, y - 5000, 0);
            const char* values[][2] = {
                {"TITLE", "一层平面图"}, {"DWGNO", "A-101"}, {"SCALE", "1:100"}, {"DATE", "2024.05"}};
            double ty = y + 1000;
            for (auto& v : values)
                attribute(layer(i, kFrame), ms, x + 65000, ty -= 1000, 350, v[0], v[1]);
        } else if (i % 3 == 0) {
            entity("INSERT", layer(i, kDoor), ms, "AcDbBlockReference");
            w.Int(66, 1);
            w.Str(2, "M0921");
            w.Pt(10, x + 600, y + 120, 0);
            w.Dbl(50, (i / 3 % 4) * 90.0);
            attribute(layer(i, kDoor), ms, x + 750, y + 270, 250, "NO", "M0921");
        } else if (i % 3 == 1) {
            entity("INSERT", layer(i, kWindow), ms, "AcDbBlockReference");
            w.Str(2, "C1518");
            w.Pt(10, x + 1050, y, 0);
            w.Dbl(41, 1.0 + (i % 5) * 0.1);
        } else {
            entity("INSERT", layer(i, kFurn), ms, "AcDbBlockReference");
            w.Str(2, kFurniture[(i / 3) % 6]);
            w.Pt(10, x + 700, y + 900, 0);
            w.Dbl(50, (i % 2) * 90.0);
        }
        if (i % 3 != 0 && i % 1000 != 999)
            continue;
        seqEnd(layer(i, i % 1000 == 999 ? kFrame : kDoor), ms);
    }

    for (int i = 0; i < n.circles; ++i) {
        bay(i, x, y);
        entity("CIRCLE", layer(i, kAxis), ms, "AcDbCircle");
        w.Pt(10, x, y - 1800, 0);
        w.Dbl(40, 400);
    }

    for (int i = 0; i < n.dimensions; ++i) {
        bay(i, x, y);
        const double len = 3600 + (i % 3) * 300;
        entity("DIMENSION", layer(i, kDim), ms, "AcDbDimension");
        w.Str(2, "*D" + std::to_string(i + 1));
        w.Pt(10, x + len, y - 800 + 800, 0);
        w.Pt(11, x + len / 2, y + 900 - 800, 0);
        w.Int(70, 32);
        w.Str(3, "_TCH_ARCH");
        w.Str(100, "AcDbAlignedDimension");
        w.Pt(13, x, y - 800, 0);
        w.Pt(14, x + len, y - 800, 0);
        w.Dbl(50, 0);
        w.Str(100, "AcDbRotatedDimension");
    }

    for (int i = 0; i < n.mtexts; ++i) {
        bay(i * 7, x, y);
        entity("MTEXT", layer(i, kText), ms, "AcDbMText");
        w.Pt(10, x + 300, y + 2700, 0);
        w.Dbl(40, 300);
        w.Dbl(41, 3000);
        w.Int(71, 1);
        w.Int(72, 5);
        if (i % 10 == 0) {
            // A long note, in chunks of 250 as files hold them.
            std::string note = "{\\fSimSun|b0|i0|c134|p2;NOTES:}";
            for (int k = 1; k <= 12; ++k)
                note += "\\P" + std::to_string(k) +
                        ". All dimensions are in millimetres unless noted; check on site.";
            std::size_t at = 0;
            while (note.size() - at > 250) {
                w.Str(3, std::string_view(note).substr(at, 250));
                at += 250;
            }
            w.Str(1, std::string_view(note).substr(at));
        } else {
            w.Str(1, "{\\fSimSun|b0|i0|c134|p2;说明：}\\P本层建筑面积 " + std::to_string(300 + i % 200) +
                         ".5m²");
        }
        w.Str(7, "HZTXT");
    }

    for (int i = 0; i < n.hatches; ++i) {
        bay(i * 3, x, y);
        const bool solidFill = i % 2 == 0;
        entity("HATCH", layer(i, kHatch), ms, "AcDbHatch");
        w.Pt(10, 0, 0, 0);
        w.Pt(210, 0, 0, 1);
        w.Str(2, solidFill ? "SOLID" : "ANSI31");
        w.Int(70, solidFill ? 1 : 0);
        w.Int(71, 0);
        w.Int(91, 1);
        if (i % 4 == 3) {
            // A room floor bounded by edges: three lines and a bay window arc.
            w.Int(92, 1);
            w.Int(93, 4);
            const double pts[][4] = {
                {x, y, x + 3600, y}, {x + 3600, y, x + 3600, y + 3000}, {x, y + 3000, x, y}};
            for (auto& e : pts) {
                w.Int(72, 1);
                w.Pt2(10, e[0], e[1]);
                w.Pt2(11, e[2], e[3]);
            }
            w.Int(72, 2);
            w.Pt2(10, x + 1800, y + 3000);
            w.Dbl(40, 1800);
            w.Dbl(50, 0);
            w.Dbl(51, 180);
            w.Int(73, 1);
        } else {
            w.Int(92, 3); // an external polyline loop
            w.Int(72, 0);
            w.Int(73, 1);
            w.Int(93, 4);
            const double size = solidFill ? 400 : 3000;
            for (int k = 0; k < 4; ++k)
                w.Pt2(10, x - 200 + (k == 1 || k == 2 ? size : 0), y - 200 + (k >= 2 ? size : 0));
        }
        w.Int(97, 0);
        w.Int(75, 0);
        w.Int(76, 1);
        if (!solidFill) {
            w.Dbl(52, 0);
            w.Dbl(41, 50);
            w.Int(77, 0);
            w.Int(78, 1);
            w.Dbl(53, 45);
            w.Dbl(43, 0);
            w.Dbl(44, 0);
            w.Dbl(45, -112.25);
            w.Dbl(46, 112.25);
            w.Int(79, 0);
        }
        w.Int(98, 0);
    }
    w.Str(0, "ENDSEC");
}

} // namespace

PlanSheetCounts ScaledCounts(double factor) {
    PlanSheetCounts c;
    for (int* n : {&c.polylines, &c.texts, &c.lines, &c.solids, &c.inserts, &c.circles, &c.dimensions,
                   &c.mtexts, &c.hatches})
        *n = static_cast<int>(*n * factor);
    return c;
}

bool WritePlanSheet(const std::filesystem::path& path, const PlanSheetCounts& counts, std::string& message) {
    // The body first, in memory: the header's handle seed must exceed every handle in it.
    TagWriter body;
    Sheet s{{body}, counts, {}, 12345};
    for (const char* l : kMainLayers)
        s.layers.emplace_back(l);
    char name[48];
    const char* families[] = {"E-LITE-%03d", "P-FIXT-%03d", "楼层%02d-墙", "S-BEAM-%03d", "a-anno-%03d"};
    for (int i = 0; static_cast<int>(s.layers.size()) + 2 < counts.layers; ++i) {
        std::snprintf(name, sizeof name, families[i % 5], i / 5 + 1);
        s.layers.emplace_back(name);
    }
    std::vector<std::string> blockNames = {"M0921", "C1518", "TK-A1"};
    for (const char* f : kFurniture)
        blockNames.emplace_back(f);
    for (int i = 0; i < counts.dimensions; ++i)
        blockNames.push_back("*D" + std::to_string(i + 1));
    std::vector<std::uint64_t> blockRecords;
    s.tables(blockRecords, blockNames);
    s.blocks(blockRecords, blockNames);
    s.entities();
    s.objectsAndEnd();

    TagWriter head;
    WriteHeaderStart(head);
    head.Str(9, "$LTSCALE");
    head.Dbl(40, 100);
    head.Str(9, "$DIMSCALE");
    head.Dbl(40, 100);
    head.Str(9, "$DIMSTYLE");
    head.Str(2, "_TCH_ARCH");
    WriteHeaderEnd(head, s.handle);

    kx::dxf::AtomicFile file(path);
    if (!file.Open(message))
        return false;
    if (!file.Write(head.buffer()) || !file.Write(body.buffer())) {
        message = "cannot write " + path.string();
        return false;
    }
    return file.Commit(message);
}

} // namespace kxbench
