#include "LargeDrawing.h"

#include "DrawingParts.h"

#include <cmath>

using kx::dxf::TagWriter;

namespace kxbench {

namespace {
constexpr const char* kLayers[] = {"AXIS", "WALL",     "COLU",    "WINDOW",   "DOOR",
                                   "BEAM", "PUB_TEXT", "PUB_DIM", "AXIS_TEXT"};

} // namespace

bool WriteLargeDrawing(const std::filesystem::path& path, int entities, std::string& message) {
    kx::dxf::AtomicFile file(path);
    if (!file.Open(message))
        return false;
    TagWriter w;
    file.Attach(w);
    DrawingParts g{w};

    WriteHeaderStart(w);
    // Every handle below is less than this; entities start at 0x100.
    WriteHeaderEnd(w, 0x100 + static_cast<std::uint64_t>(entities) * 3 + 1000);

    w.Str(0, "SECTION");
    w.Str(2, "TABLES");
    g.tableHead("VPORT", "8", 0);
    w.Str(0, "ENDTAB");
    g.tableHead("LTYPE", "5", 4);
    g.plainLinetypes("5", 0x14);
    g.record("LTYPE", 0x17, "5", "AcDbLinetypeTableRecord");
    w.Str(2, "DASHDOT");
    w.Int(70, 0);
    w.Str(3, "Dash dot __ . __ . __");
    w.Int(72, 65);
    w.Int(73, 4);
    w.Dbl(40, 2.0);
    for (double d : {1.0, -0.25, 0.0, -0.25}) {
        w.Dbl(49, d);
        w.Int(74, 0);
    }
    w.Str(0, "ENDTAB");
    g.tableHead("LAYER", "2", 10);
    g.record("LAYER", 0x30, "2", "AcDbLayerTableRecord");
    w.Str(2, "0");
    w.Int(70, 0);
    w.Int(62, 7);
    w.Str(6, "Continuous");
    std::uint64_t lh = 0x31;
    int colour = 1;
    for (const char* layer : kLayers) {
        g.record("LAYER", lh++, "2", "AcDbLayerTableRecord");
        w.Str(2, layer);
        w.Int(70, 0);
        w.Int(62, colour++);
        w.Str(6, std::string_view(layer) == "AXIS" ? "DASHDOT" : "Continuous");
    }
    w.Str(0, "ENDTAB");
    g.tableHead("STYLE", "3", 1);
    g.record("STYLE", 0x11, "3", "AcDbTextStyleTableRecord");
    w.Str(2, "Standard");
    w.Int(70, 0);
    w.Dbl(40, 0.0);
    w.Dbl(41, 1.0);
    w.Dbl(50, 0.0);
    w.Int(71, 0);
    w.Dbl(42, 2.5);
    w.Str(3, "txt.shx");
    w.Str(4, "gbcbig.shx");
    w.Str(0, "ENDTAB");
    g.tableHead("VIEW", "6", 0);
    w.Str(0, "ENDTAB");
    g.tableHead("UCS", "7", 0);
    w.Str(0, "ENDTAB");
    g.tableHead("APPID", "9", 2);
    g.record("APPID", 0x12, "9", "AcDbRegAppTableRecord");
    w.Str(2, "ACAD");
    w.Int(70, 0);
    g.record("APPID", 0x13, "9", "AcDbRegAppTableRecord");
    w.Str(2, "KX_MODEL");
    w.Int(70, 0);
    w.Str(0, "ENDTAB");
    g.tableHead("DIMSTYLE", "A", 1);
    g.record("DIMSTYLE", 0x27, "A", "AcDbDimStyleTableRecord");
    w.Str(2, "Standard");
    w.Int(70, 0);
    w.Str(0, "ENDTAB");
    g.tableHead("BLOCK_RECORD", "1", 3);
    g.spaceRecords();
    g.record("BLOCK_RECORD", 0x40, kBlockRecordTable, "AcDbBlockTableRecord");
    w.Str(2, "DOOR900");
    w.Str(340, "0");
    w.Str(0, "ENDTAB");
    w.Str(0, "ENDSEC");

    w.Str(0, "SECTION");
    w.Str(2, "BLOCKS");
    struct Block {
        std::uint64_t begin, end;
        const char* owner;
        const char* name;
    };
    const Block blocks[] = {{0x20, 0x21, "1F", "*Model_Space"},
                            {0x1C, 0x1D, "1B", "*Paper_Space"},
                            {0x41, 0x42, "40", "DOOR900"}};
    for (const Block& b : blocks) {
        const bool door = std::string_view(b.name) == "DOOR900";
        g.blockBegin(b.name, b.begin, b.owner, door ? 2 : 0);
        if (door) {
            g.entity("LINE", "0", "40", "AcDbLine");
            w.Pt(10, 0, 0, 0);
            w.Pt(11, 0, 900, 0);
            g.entity("ARC", "0", "40", "AcDbCircle");
            w.Pt(10, 0, 0, 0);
            w.Dbl(40, 900);
            w.Str(100, "AcDbArc");
            w.Dbl(50, 0);
            w.Dbl(51, 90);
            g.entity("ATTDEF", "0", "40", "AcDbText");
            w.Pt(10, 100, 100, 0);
            w.Dbl(40, 250);
            w.Str(1, "M1021");
            w.Str(100, "AcDbAttributeDefinition");
            w.Str(3, "门编号");
            w.Str(2, "NO");
            w.Int(70, 0);
        }
        g.blockEnd(b.end, b.owner);
    }
    w.Str(0, "ENDSEC");

    w.Str(0, "SECTION");
    w.Str(2, "ENTITIES");
    const char* ms = "1F";
    for (int i = 0; i < entities;) {
        const double x = (i % 500) * 3600.0, y = (i / 500) * 3000.0;
        const char* layer = kLayers[i % 8];
        switch (i % 12) {
        case 0:
        case 1:
        case 2:
            g.entity("LINE", layer, ms, "AcDbLine");
            w.Pt(10, x, y, 0);
            w.Pt(11, x + 3600, y + (i % 3) * 0.5, 0);
            break;
        case 3:
            g.entity("ARC", layer, ms, "AcDbCircle");
            w.Pt(10, x, y, 0);
            w.Dbl(40, 900);
            w.Str(100, "AcDbArc");
            w.Dbl(50, 0);
            w.Dbl(51, 90);
            break;
        case 4:
            g.entity("CIRCLE", "AXIS", ms, "AcDbCircle");
            w.Pt(10, x, y - 1000, 0);
            w.Dbl(40, 400);
            break;
        case 5:
            g.entity("LWPOLYLINE", layer, ms, "AcDbPolyline");
            w.Int(90, 6);
            w.Int(70, 1);
            w.Dbl(43, 0);
            for (int k = 0; k < 6; ++k) {
                w.Pt2(10, x + 250 * std::cos(k), y + 250 * std::sin(k));
                if (k == 2)
                    w.Dbl(42, 0.4142135623730951);
            }
            break;
        case 6:
            g.entity("TEXT", "AXIS_TEXT", ms, "AcDbText");
            w.Pt(10, x, y - 1000, 0);
            w.Dbl(40, 500);
            w.Str(1, std::to_string(i / 12 % 50 + 1));
            w.Int(72, 1);
            w.Pt(11, x, y - 1000, 0);
            w.Str(100, "AcDbText");
            w.Int(73, 2);
            break;
        case 7:
            g.entity("MTEXT", "PUB_TEXT", ms, "AcDbMText");
            w.Pt(10, x + 500, y + 500, 0);
            w.Dbl(40, 300);
            w.Dbl(41, 2000);
            w.Int(71, 1);
            w.Str(1, "{\\fSimSun|b0;卧室}\\P12.5m²");
            break;
        case 8:
            g.entity("INSERT", "DOOR", ms, "AcDbBlockReference");
            w.Int(66, 1);
            w.Str(2, "DOOR900");
            w.Pt(10, x + 1000, y, 0);
            w.Dbl(50, (i % 4) * 90.0);
            g.entity("ATTRIB", "DOOR", ms, "AcDbText");
            w.Pt(10, x + 1100, y + 100, 0);
            w.Dbl(40, 250);
            w.Str(1, "M1021");
            w.Str(100, "AcDbAttribute");
            w.Str(2, "NO");
            w.Int(70, 0);
            g.seqEnd("DOOR", ms);
            break;
        case 9:
            g.entity("HATCH", "COLU", ms, "AcDbHatch");
            w.Pt(10, 0, 0, 0);
            w.Pt(210, 0, 0, 1);
            w.Str(2, "SOLID");
            w.Int(70, 1);
            w.Int(71, 0);
            w.Int(91, 1);
            w.Int(92, 3); // an external, polyline loop
            w.Int(72, 0);
            w.Int(73, 1);
            w.Int(93, 4);
            for (int k = 0; k < 4; ++k)
                w.Pt2(10, x + (k == 1 || k == 2 ? 500 : 0), y + (k >= 2 ? 500 : 0));
            w.Int(97, 0);
            w.Int(75, 0);
            w.Int(76, 1);
            w.Int(98, 0);
            break;
        case 10:
            g.entity("POINT", layer, ms, "AcDbPoint");
            w.Pt(10, x, y, 0);
            break;
        case 11:
            g.entity("LINE", "WALL", ms, "AcDbLine");
            w.Pt(10, x, y + 120, 0);
            w.Pt(11, x + 3600, y + 120, 0);
            // A model wall: extended data as the suite writes it.
            w.Str(1001, "KX_MODEL");
            w.Str(1000, "WALL");
            w.Int(1071, 1);
            w.Int(1071, i);
            w.Str(1000, "Q1");
            w.Pt(1011, x, y + 120, 0);
            w.Pt(1011, x + 3600, y + 120, 0);
            w.Dbl(1040, 0);
            w.Dbl(1040, 240);
            w.Dbl(1040, 0);
            break;
        }
        ++i;
    }
    w.Str(0, "ENDSEC");

    g.objectsAndEnd();
    if (!w.Flush())
        return file.Commit(message), false;
    return file.Commit(message);
}

} // namespace kxbench
