#pragma once
// GirderData: one recognised beam. It lies on one line pair or one arc pair
// (exactly one of the two is set), carries the labels fitted to it (its
// name labels with their distances, and its section labels), the label
// that names it (the link), and what registration and creation need: the
// type code, name, section and the valid mark (an invalid beam is created
// for review). The labels and the pairs are borrowed from the run's lists,
// except the line pair of a span cut off a longer beam, which the span
// holds itself.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "suite/BaseClassLib/KxArray.h"

#include <memory>

class AcGeCurve3d;
class GirderSymbol;

class GirderData {
public:
    // The pair width of a beam with no pair: wider than any beam.
    static constexpr int kNoPairWidth = 9999999;

    GirderData() = default;
    ~GirderData() = default;
    GirderData(const GirderData&) = delete;
    GirderData& operator=(const GirderData&) = delete;

    // The line pair's width, else the arc pair's, else kNoPairWidth.
    int GetPairWidth() const;
    // The centre segment or centre arc; null with neither pair.
    const AcGeCurve3d* GetCenterCurve() const;
    // A line pair of the beam's own (a span cut off another beam): a copy of
    // the given pair's width and edges with the centre given.
    void SetOwnLine(const DistLine& edges, const AcGeLineSeg3d& centre);

    GirderSymbol* m_pLink = nullptr;
    DistLine* m_pLine = nullptr;
    DistArc* m_pArc = nullptr;
    KxArray<GirderSymbol*> m_arrSecSymbols;
    KxArray<GirderSymbol*> m_arrSymbols;
    AcArray<double> m_arrSymbolDists;
    bool m_bValid = false;
    int m_nType = 0;
    CString m_strName;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bSectionOnly = false;
    AcDbObjectId m_id;

private:
    std::unique_ptr<DistLine> m_pOwnLine;
};
