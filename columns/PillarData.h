#pragma once
// The record of one recognised column, handed from the recognition run to
// the creation of the columns: its outline, its label (or none), the kind of
// its section and the sizes of it, and the name used when it has no label.
// A record owns neither its outline nor its label.

#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;
class CTextAndLinkLine;

class CPillarData {
public:
    CPillarData() = default;
    explicit CPillarData(AcDbPolyline* outline) : m_pPolyline(outline) {}
    CPillarData(AcDbPolyline* outline, CTextAndLinkLine* label) : m_pPolyline(outline), m_pTextData(label) {}
    CPillarData(const CPillarData&) = default;
    CPillarData& operator=(const CPillarData&) = default;
    virtual ~CPillarData() = default;

    // The label's text (its matched group) when a label is attached, else the name.
    CString GetName() const;

    // One new record, without label, for each outline, appended in order.
    static void Create(KxArray<CPillarData*>& records, const KxArray<AcDbPolyline*>& outlines);

    AcDbPolyline* m_pPolyline = nullptr;     // not owned
    CTextAndLinkLine* m_pTextData = nullptr; // not owned
    // The outline's class (CBoundaryType): 0 rectangle, 1 circle, 13 other;
    // the recognition run sets it on every record before creation.
    int m_nType = 0;
    double m_dAngle = 0; // a rectangle's rotation, radians
    int m_nB = 0;        // a rectangle's width and height
    int m_nH = 0;
    double m_dR = 0; // a circle's radius
    CString m_strName;
};
