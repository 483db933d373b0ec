#pragma once
// The grid model of a drawing as the grid tests read it (what the grid
// library recorded on each entity), for the tests in process and the runs
// of kxcad alike: host libraries only.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/Resbuf.h"
#include "db/AcDbSymbolTable.h"
#include "mfc/Collections.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace kxtest {

// One entity of a drawing's grid model.
struct GridObject {
    std::string cls; // "AcDbLine", "AcDbCircle", ...
    std::wstring layer;
    bool axis = false; // an AXIS record (else AXIS_PART)
    int role = 0;
    std::wstring name, name2, group;
    int libInt = 0;
    int colour = 0;
    AcDbObjectId id;

    // What a table of expected rows compares: all but the id and the group.
    bool operator==(const GridObject& o) const {
        return cls == o.cls && layer == o.layer && axis == o.axis && role == o.role && name == o.name &&
               name2 == o.name2 && libInt == o.libInt && colour == o.colour;
    }
};

inline std::ostream& operator<<(std::ostream& os, const GridObject& g) {
    return os << g.cls << " " << kx::ToUtf8(g.layer) << (g.axis ? " AXIS" : " PART") << " 0x" << std::hex
              << g.role << std::dec << " " << kx::ToUtf8(g.name) << "/" << kx::ToUtf8(g.name2) << " int "
              << g.libInt << " colour " << g.colour;
}

// The entities of model space that carry a grid record, in drawing order.
inline std::vector<GridObject> GridObjects(AcDbDatabase* db) {
    std::vector<GridObject> out;
    kx::model::ForEachModelEntity(db, [&](const AcDbEntity& e, AcDbObjectId id) {
        kx::model::ModelData d;
        if (!kx::model::ModelRecordOf(e, d) ||
            (d.kind != kx::model::ModelKind::Axis && d.kind != kx::model::ModelKind::AxisPart))
            return;
        GridObject g;
        g.cls = kx::ToUtf8(e.isA()->name());
        ACHAR* layer = e.layer();
        g.layer = layer;
        acutDelString(layer);
        g.axis = d.kind == kx::model::ModelKind::Axis;
        g.role = d.role;
        g.name = d.name;
        g.name2 = d.name2;
        g.group = d.group;
        g.libInt = d.libInt;
        g.colour = e.colorIndex();
        g.id = id;
        out.push_back(g);
    });
    return out;
}

// How many grid objects are lines or arcs of axes.
inline int AxisCount(const std::vector<GridObject>& grid) {
    int n = 0;
    for (const GridObject& g : grid)
        n += g.axis ? 1 : 0;
    return n;
}

// The names of the axis lines and arcs, in drawing order.
inline std::vector<std::wstring> AxisNames(const std::vector<GridObject>& grid) {
    std::vector<std::wstring> names;
    for (const GridObject& g : grid)
        if (g.axis)
            names.push_back(g.name);
    return names;
}

// Whether the layer of the database is locked (false when there is none).
inline bool IsLayerLocked(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    AcDbLayerTableRecord* layer = nullptr;
    bool locked = false;
    if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        if (table->getAt(name, layer, AcDb::kForRead) == Acad::eOk) {
            locked = layer->isLocked();
            layer->close();
        }
        table->close();
    }
    return locked;
}

} // namespace kxtest
