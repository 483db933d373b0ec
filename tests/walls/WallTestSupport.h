#pragma once
// What the wall tests share: pair records made in code, a project with the
// current document for a test, the walls a drawing holds as text, and wall
// parameters as the dialogs fill them.

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/support/Drawing.h"
#include "tests/support/PairRecords.h"
#include "tests/support/Shapes.h"
#include "walls/WallParam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kxtest::walls {

// A number as the tests compare it: at most six decimals, no trailing zeros.
inline std::string Num(double v) {
    if (std::fabs(v) < 5e-7)
        v = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

inline std::string Pt(const AcGePoint3d& p, double ox = 0, double oy = 0) {
    std::string s = "(";
    s.append(Num(p.x - ox)).append(",").append(Num(p.y - oy)).append(")");
    return s;
}

// The texts of a string array, for comparisons.
inline std::vector<std::string> Of(const CStringArray& texts) {
    std::vector<std::string> out;
    for (const CString& t : texts)
        out.push_back(kx::ToUtf8(t.GetString()));
    return out;
}

// (Built by appending: GCC 12 warns falsely on chains of string temporaries.)
inline std::string CentreOf(const CEquidistantData* pair) {
    std::string s;
    if (pair->m_eType == CEquidistantData::EQUIDISTANT_LINE) {
        const auto* line = static_cast<const AcGeLineSeg3d*>(pair->GetCenter());
        return s.append(Pt(line->startPoint())).append("-").append(Pt(line->endPoint()));
    }
    const auto* arc = static_cast<const AcGeCircArc3d*>(pair->GetCenter());
    return s.append("c")
        .append(Pt(arc->center()))
        .append(" r")
        .append(Num(arc->radius()))
        .append(" ")
        .append(Num(arc->startAng() * 180 / kPi))
        .append("..")
        .append(Num(arc->endAng() * 180 / kPi));
}

inline std::vector<std::string> CentresOf(const KxArray<CEquidistantData*>& pairs) {
    std::vector<std::string> out;
    for (const CEquidistantData* p : pairs) {
        std::string s = std::to_string(p->m_nWidth);
        out.push_back(s.append(" ").append(CentreOf(p)));
    }
    return out;
}

// Every wall of the drawing as "name width (x0,y0)-(x1,y1) [b=bulge]" from
// the origin given, sorted.
inline std::vector<std::string> WallsOf(const AcDbDatabase* db, double ox = 0, double oy = 0) {
    std::vector<std::string> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        ReadOpen<CKxAcWall> wall(id);
        if (!wall)
            continue;
        std::string s = kx::ToUtf8(wall->GetComName().GetString());
        s.append(" ")
            .append(Num(wall->GetQH()))
            .append(" ")
            .append(Pt(wall->GetBeginPoint(), ox, oy))
            .append("-")
            .append(Pt(wall->GetEndPoint(), ox, oy));
        if (wall->GetBulge() != 0.0)
            s.append(" b=").append(Num(wall->GetBulge()));
        out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A wall parameter: its type, edge layers, widths and colours.
inline WallParam* Param(const wchar_t* type, std::vector<const wchar_t*> layers,
                        std::vector<const wchar_t*> widths, std::vector<const wchar_t*> colours = {}) {
    auto* p = new WallParam();
    p->m_strTypeName = type;
    for (const wchar_t* layer : layers) {
        p->m_pickUp.AddToLayer(layer);
        p->m_pickUp.AddToDifferentLayer(layer);
    }
    for (const wchar_t* w : widths)
        p->m_arrWidth.Add(w);
    for (const wchar_t* c : colours)
        p->m_arrColor.Add(c);
    return p;
}

// A new project with a drawing open as the current document (and the
// working database) for each test; the catalogue read again for each.
class WallDocument : public ::testing::Test {
protected:
    void SetUp() override { CDataAccess::Release(); }
    void TearDown() override { CDataAccess::Release(); }

    std::vector<std::string> Walls(double ox = 0, double oy = 0) const {
        return WallsOf(drawing.db(), ox, oy);
    }
    // The wall types of the floor as "name code width", by code, then in the order registered.
    std::vector<std::string> WallTypes() const {
        std::vector<std::string> out;
        kx::suite::ProjectStore& store = project.store();
        for (int code = 301; code <= 309; ++code)
            for (const auto& row : store.Components(store.CurrentFloor(), code))
                out.push_back(kx::ToUtf8(row.name) + " " + std::to_string(code) + " " +
                              kx::ToUtf8(store.Attribute(row.id, L"宽度").value_or(L"-")));
        return out;
    }

    ScopedProject project; // first: the document goes before its project
    ScopedDocument drawing;
    kx::ed::CommandLineCapture commandLine;
};

} // namespace kxtest::walls
