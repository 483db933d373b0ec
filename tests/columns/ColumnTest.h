#pragma once
// What the column tests share: a drawing of a new project, current in the
// editor, with an edge layer and a label layer; the columns a conversion
// left in a drawing, read back; the pick lists of a run.

#include "db/AcDbHatch.h"
#include "db/AcDbSolid.h"
#include "gateway/DataAccess.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/support/Drawing.h"
#include "tests/support/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace kxtest::columns {

inline constexpr const wchar_t* kEdges = L"柱";
inline constexpr const wchar_t* kLabels = L"柱标注";

// A column model entity as a conversion left it.
struct Column {
    std::wstring name;
    int code = 0;
    int comId = 0;
    double x = 0, y = 0; // insertion point
    double rotation = 0;
    double width = 0, height = 0;
    std::vector<AcGePoint3d> outline; // as drawn
};

// The columns of the database, by name, then position.
inline std::vector<Column> Columns(const AcDbDatabase* db) {
    std::vector<Column> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        ReadOpen<CKxAcPole> pole(id);
        if (!pole)
            continue;
        Column c;
        c.name = pole->GetComName().GetString();
        c.code = pole->GetComType();
        c.comId = pole->GetComId();
        c.x = pole->GetInsertPoint().x;
        c.y = pole->GetInsertPoint().y;
        c.rotation = pole->GetRotation();
        c.width = pole->GetDotWidth();
        c.height = pole->GetDotHeight();
        for (unsigned i = 0; i < pole->numVerts(); ++i) {
            AcGePoint3d p;
            pole->getPointAt(i, p);
            c.outline.push_back(p);
        }
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Column& a, const Column& b) {
        return std::tie(a.name, a.x, a.y) < std::tie(b.name, b.x, b.y);
    });
    return out;
}

// The names of the columns, one per column, sorted.
inline std::vector<std::wstring> Names(const std::vector<Column>& columns) {
    std::vector<std::wstring> names;
    for (const Column& c : columns)
        names.push_back(c.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Whether two closed outlines have the same corners (any start, either
// direction), within tol.
inline bool SameCorners(std::vector<AcGePoint3d> a, std::vector<AcGePoint3d> b, double tol) {
    if (a.size() != b.size())
        return false;
    const std::size_t n = a.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t shift = 0; shift < n; ++shift) {
            bool same = true;
            for (std::size_t i = 0; same && i < n; ++i)
                same = a[i].distanceTo(b[(i + shift) % n]) <= tol;
            if (same)
                return true;
        }
        std::reverse(b.begin(), b.end());
    }
    return false;
}

// A new project whose drawing is the current document, with the edge and
// label layers made. The catalogue and the recognition context are read
// afresh for each test.
class ColumnDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        drawing.Layer(kEdges);
        drawing.Layer(kLabels);
        drawing.Layer(L"墙");
    }
    void TearDown() override {
        CDataAccess::Release();
        CRecigniseManage::Release();
    }

    AcDbObjectId Rect(double x, double y, double w, double h, const wchar_t* layer = kEdges) {
        return drawing.Polyline({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}}, layer, true);
    }
    // An L of legs 600 by 200 with its corner at (x, y).
    void LShape(double x, double y) {
        drawing.Polyline({{x, y, 0},
                          {x + 600, y, 0},
                          {x + 600, y + 200, 0},
                          {x + 200, y + 200, 0},
                          {x + 200, y + 600, 0},
                          {x, y + 600, 0}},
                         kEdges, true);
    }
    AcDbObjectId Label(double x, double y, const wchar_t* text, const wchar_t* layer = kLabels) {
        auto* t = new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId(), 250.0);
        return drawing.Add(t, layer);
    }
    AcDbObjectId Solid(double x, double y, double w, double h) {
        return drawing.Add(new AcDbSolid(AcGePoint3d(x, y, 0), AcGePoint3d(x + w, y, 0),
                                         AcGePoint3d(x, y + h, 0), AcGePoint3d(x + w, y + h, 0)),
                           kEdges);
    }
    // A solid hatch of one polyline loop, and further loops inside it.
    AcDbObjectId Hatch(const std::vector<std::vector<AcGePoint2d>>& loops, const wchar_t* layer = kEdges,
                       AcDbObjectId owner = AcDbObjectId()) {
        auto* hatch = new AcDbHatch();
        hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        for (std::size_t k = 0; k < loops.size(); ++k) {
            AcGePoint2dArray vertices;
            AcGeDoubleArray bulges;
            for (const AcGePoint2d& p : loops[k]) {
                vertices.append(p);
                bulges.append(0);
            }
            hatch->appendLoop(k == 0 ? AcDbHatch::kExternal | AcDbHatch::kPolyline : AcDbHatch::kPolyline,
                              vertices, bulges);
        }
        return drawing.Add(hatch, layer, owner);
    }

    // The pick lists of a run: the layers as a dialog leaves them.
    static void PickLayers(CPickUpManage& picker, const wchar_t* layer) {
        picker.AddToDifferentLayer(layer);
        picker.AddToLayer(layer);
    }

    ScopedProject project; // first: the document goes before its project
    ScopedDocument drawing;
};

} // namespace kxtest::columns
