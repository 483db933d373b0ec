#pragma once
// What the opening tests share: the doors, windows and holes a drawing holds
// as text, candidates as text, and wall records made in code.

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/walls/WallTestSupport.h"
#include "walls/openings/DoorWinData.h"

namespace kxtest::walls {

// "DOOR M1021 (1450,120) w=900 in TWQ240" per opening, sorted; corner
// windows list their outline points after "at".
inline std::vector<std::string> OpeningsOf(const AcDbDatabase* db, double ox = 0, double oy = 0) {
    std::vector<std::string> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        ReadOpen<CKxAcDWH> opening(id);
        if (!opening)
            continue;
        const kx::model::ModelKind kind = opening->GetKind();
        std::string s = kind == kx::model::ModelKind::Door     ? "DOOR "
                        : kind == kx::model::ModelKind::Window ? "WINDOW "
                                                               : "HOLE ";
        s.append(kx::ToUtf8(opening->GetComName().GetString()))
            .append(" ")
            .append(Pt(opening->GetInsertPoint(), ox, oy))
            .append(" w=")
            .append(Num(opening->GetDotWidth()));
        ReadOpen<CKxAcWall> wall(opening->GetHostWall());
        s.append(" in ").append(wall ? kx::ToUtf8(wall->GetComName().GetString()) : "(no wall)");
        out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the command line (or any text) holds the part.
inline bool Said(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

inline std::string CurveText(const AcGeCurve3d* curve) {
    if (!curve)
        return "(none)";
    std::string s;
    if (curve->type() == AcGe::kLineSeg3d) {
        const auto* line = static_cast<const AcGeLineSeg3d*>(curve);
        return s.append(Pt(line->startPoint())).append("-").append(Pt(line->endPoint()));
    }
    const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
    return s.append("arc ")
        .append(Num(arc->startAng() * 180 / kPi))
        .append("..")
        .append(Num(arc->endAng() * 180 / kPi));
}

inline std::vector<std::string> CurvesOf(const DoorWinCandArray& candidates) {
    std::vector<std::string> out;
    for (const DoorWinCandidate* c : candidates)
        out.push_back(CurveText(c->m_pCurve));
    return out;
}

// A wall record along its axis, as a run reads it from the drawing.
inline DoorWinWall* WallRecord(AcGePoint3d begin, AcGePoint3d end, double thickness, double bulge = 0.0) {
    auto* wall = new DoorWinWall();
    wall->Set(begin, end, bulge, thickness);
    return wall;
}

} // namespace kxtest::walls
