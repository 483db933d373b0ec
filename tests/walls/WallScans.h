#pragma once
// For the tests that hold the calculators' box searches to the plain scans
// they stand for: the scans switched to comparing every box for a scope,
// and curves written out bit for bit.

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantData.h"
#include "suite/BaseClassLib/KxArray.h"
#include "walls/CentreLineIndex.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kxtest::walls {

class PlainScans {
public:
    explicit PlainScans(bool plain) : m_was(kx::walls::BoxScan::s_bPlain) {
        kx::walls::BoxScan::s_bPlain = plain;
    }
    ~PlainScans() { kx::walls::BoxScan::s_bPlain = m_was; }
    PlainScans(const PlainScans&) = delete;
    PlainScans& operator=(const PlainScans&) = delete;

private:
    bool m_was;
};

inline std::string Exactly(const AcGePoint3d& p) {
    char text[128];
    std::snprintf(text, sizeof text, "(%a,%a,%a)", p.x, p.y, p.z);
    return text;
}

inline std::string Exactly(const AcGeLineSeg3d& s) {
    return Exactly(s.startPoint()) + "-" + Exactly(s.endPoint());
}

inline std::string Exactly(const AcGeCircArc3d& a) {
    char text[128];
    std::snprintf(text, sizeof text, " r%a %a..%a", a.radius(), a.startAng(), a.endAng());
    return Exactly(a.center()) + text;
}

inline std::vector<std::string> Exactly(const KxArray<CEquidistantData*>& pairs) {
    std::vector<std::string> out;
    for (CEquidistantData* p : pairs) {
        std::string s = std::to_string(p->m_nWidth) + " ";
        if (p->m_eType == CEquidistantData::EQUIDISTANT_LINE)
            s += Exactly(*static_cast<const AcGeLineSeg3d*>(p->GetCenter()));
        else
            s += Exactly(*static_cast<const AcGeCircArc3d*>(p->GetCenter()));
        out.push_back(s);
    }
    return out;
}

} // namespace kxtest::walls
