#include "DrawingParts.h"

#include <initializer_list>
#include <utility>

namespace kxbench {

void WriteHeaderStart(kx::dxf::TagWriter& w) {
    w.Str(0, "SECTION");
    w.Str(2, "HEADER");
    w.Str(9, "$ACADVER");
    w.Str(1, "AC1032");
    w.Str(9, "$DWGCODEPAGE");
    w.Str(3, "ANSI_936");
    w.Str(9, "$INSUNITS");
    w.Int(70, 4);
}

void WriteHeaderEnd(kx::dxf::TagWriter& w, std::uint64_t handseed) {
    w.Str(9, "$HANDSEED");
    w.Hex(5, handseed);
    w.Str(0, "ENDSEC");
    w.Str(0, "SECTION");
    w.Str(2, "CLASSES");
    w.Str(0, "ENDSEC");
}

void DrawingParts::entity(const char* type, std::string_view layer, std::string_view owner, const char* sub) {
    entity(type, next(), layer, owner, sub);
}

void DrawingParts::entity(const char* type, std::uint64_t h, std::string_view layer, std::string_view owner,
                          const char* sub) {
    w.Str(0, type);
    w.Hex(5, h);
    w.Str(330, owner);
    w.Str(100, "AcDbEntity");
    w.Str(8, layer);
    w.Str(100, sub);
}

void DrawingParts::seqEnd(std::string_view layer, std::string_view owner) {
    w.Str(0, "SEQEND");
    w.Hex(5, next());
    w.Str(330, owner);
    w.Str(100, "AcDbEntity");
    w.Str(8, layer);
}

void DrawingParts::tableHead(const char* name, const char* h, int count) {
    w.Str(0, "TABLE");
    w.Str(2, name);
    w.Str(5, h);
    w.Str(330, "0");
    w.Str(100, "AcDbSymbolTable");
    w.Int(70, count);
    if (std::string_view(name) == "DIMSTYLE")
        w.Str(100, "AcDbDimStyleTable");
}

void DrawingParts::record(const char* type, std::uint64_t h, const char* table, const char* sub) {
    w.Str(0, type);
    w.Hex(std::string_view(type) == "DIMSTYLE" ? 105 : 5, h);
    w.Str(330, table);
    w.Str(100, "AcDbSymbolTableRecord");
    w.Str(100, sub);
}

void DrawingParts::plainLinetypes(const char* table, std::uint64_t firstHandle) {
    const char* plain[][2] = {{"ByBlock", ""}, {"ByLayer", ""}, {"Continuous", "Solid line"}};
    for (auto& lt : plain) {
        record("LTYPE", firstHandle++, table, "AcDbLinetypeTableRecord");
        w.Str(2, lt[0]);
        w.Int(70, 0);
        w.Str(3, lt[1]);
        w.Int(72, 65);
        w.Int(73, 0);
        w.Dbl(40, 0.0);
    }
}

void DrawingParts::spaceRecords() {
    const char* spaces[][3] = {{kModelSpace, "*Model_Space", "22"}, {kPaperSpace, "*Paper_Space", "1E"}};
    for (auto& s : spaces) {
        w.Str(0, "BLOCK_RECORD");
        w.Str(5, s[0]);
        w.Str(330, kBlockRecordTable);
        w.Str(100, "AcDbSymbolTableRecord");
        w.Str(100, "AcDbBlockTableRecord");
        w.Str(2, s[1]);
        w.Str(340, s[2]);
    }
}

void DrawingParts::blockBegin(std::string_view name, std::uint64_t h, std::string_view owner, int flags) {
    entity("BLOCK", h, "0", owner, "AcDbBlockBegin");
    w.Str(2, name);
    w.Int(70, flags);
    w.Pt(10, 0, 0, 0);
    w.Str(3, name);
    w.Str(1, "");
}

void DrawingParts::blockEnd(std::uint64_t h, std::string_view owner) {
    entity("ENDBLK", h, "0", owner, "AcDbBlockEnd");
}

void DrawingParts::objectsAndEnd() {
    w.Str(0, "SECTION");
    w.Str(2, "OBJECTS");
    auto dict = [&](const char* hd, const char* owner,
                    std::initializer_list<std::pair<const char*, const char*>> items) {
        w.Str(0, "DICTIONARY");
        w.Str(5, hd);
        w.Str(330, owner);
        w.Str(100, "AcDbDictionary");
        w.Int(281, 1);
        for (auto& [k, v] : items) {
            w.Str(3, k);
            w.Str(350, v);
        }
    };
    dict("C", "0", {{"ACAD_GROUP", "D"}, {"ACAD_LAYOUT", "1A"}});
    dict("D", "C", {});
    dict("1A", "C", {{"Layout1", "1E"}, {"Model", "22"}});
    const char* layouts[][4] = {{"22", "Model", "0", kModelSpace}, {"1E", "Layout1", "1", kPaperSpace}};
    for (auto& l : layouts) {
        w.Str(0, "LAYOUT");
        w.Str(5, l[0]);
        w.Str(330, "1A");
        w.Str(100, "AcDbPlotSettings");
        w.Str(1, "");
        w.Int(70, 0);
        w.Str(100, "AcDbLayout");
        w.Str(1, l[1]);
        w.Int(70, 1);
        w.Str(71, l[2]);
        w.Pt2(10, 0, 0);
        w.Pt2(11, 420, 297);
        w.Str(330, l[3]);
    }
    w.Str(0, "ENDSEC");
    w.Str(0, "EOF");
}

} // namespace kxbench
