#pragma once
// CGirderMultiSection: beams that run over several supports and carry
// several labels are cut into spans. A straight beam with two labels or
// more is divided where other beams, columns and walls cross it; each
// label takes the spans up to the supports between it and its neighbours
// (a section label ends its span at the first support after it, a span
// before a section label ends at the last support before it, two name
// labels share the supports between them at the middle one). The beam's
// own record keeps one span; the others are new records appended to the
// beam list, each with a line pair of its own.
//
// Supports: the beams of the list (a crossing beam labelled as a frame beam,
// type 101, is a support; another one only divides), the columns of the
// drawing (read through the model gateway once per object) and its walls of
// types 302, 303 and 308 (read anew for every division; a wall within 15
// degrees of the beam's direction is none). R-trees of their boxes decide
// which ones are tested against each beam, in list order.

#include "base/AcArray.h"
#include "beams/GirderData.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "suite/BaseClassLib/KxArray.h"

#include <memory>
#include <vector>

class AcDbPolyline;
namespace kx {
class BoxIndex;
}

class CGirderMultiSection {
public:
    // One beam to be cut: its division points by distance from the start
    // (the last one the end of its centre), whether each is a support, and
    // the start of its centre. Segment k runs from point k - 1 (the start
    // for k = 0) to point k.
    struct DivideLineData {
        GirderData* m_pData = nullptr;
        AcArray<AcGePoint3d> m_arrPts;
        std::vector<char> m_arrSupports;
        AcGePoint3d m_ptStart;
    };

    CGirderMultiSection();
    virtual ~CGirderMultiSection();
    // The object owns the outlines and wall curves it read: it is not copied.
    CGirderMultiSection(const CGirderMultiSection&) = delete;
    CGirderMultiSection& operator=(const CGirderMultiSection&) = delete;

    // Divides the beams that carry two labels or more; a beam without a
    // name label first takes its only section label as its link and its
    // name. widthTol < 0: every span is valid; else a span is valid when
    // its width differs from its pair's by less than widthTol.
    void DivideWithSection(KxArray<GirderData*>& beams, double labelDist, int widthTol);
    // The first steps of DivideWithSection: the links and names of step one
    // set, and a record (appended; the caller deletes it) for each beam that
    // is to be cut.
    void GetDivideLineDatas(KxArray<GirderData*>& beams, int widthTol, KxArray<DivideLineData*>& records);
    // Deletes the column outlines; they are not read again.
    void Release();

    // Beams drawn span by span: a piece (a beam with only section labels)
    // takes the name and type of a collinear labelled neighbour whose facing
    // end lies within gapTol + their mean width, when a frame beam crosses
    // the gap between them (both centres then end on it) or the neighbour is
    // itself a frame beam. A named piece names further pieces in turn.
    void DoIt(const KxArray<GirderData*>& beams, int gapTol);
    // The same test with a column across the gap (its centre, a cross
    // segment of the mean width); the module does not call it.
    bool IsFitWithPillar(DistLine* a, DistLine* b, const AcGeLineSeg3d& gap);

    // For n segments: ends[k] is the last segment of the span that the
    // label of segment k starts, -1 for a segment without a label.
    static void CalSegPos(AcArray<int>& ends, const std::vector<char>& supports,
                          const KxArray<GirderSymbol*>& labels);

private:
    bool IsFitSection(GirderData* piece, const GirderData* labelled, const KxArray<GirderData*>& frames,
                      double gapTol) const;
    // The centres are parallel, b's line passes within their mean width of
    // a's start, and two facing ends lie closer than gapTol + the mean width:
    // the gap between those ends.
    static bool IsFit(AcGeLineSeg3d& gap, const DistLine* a, const DistLine* b, double gapTol);
    static bool IsFitWithMainGirder(DistLine* a, DistLine* b, const KxArray<GirderData*>& frames,
                                    const AcGeLineSeg3d& gap);
    // The support crosses the gap and both centre lines: each centre's
    // nearer end moves onto its crossing.
    static bool IsFitWithLine(DistLine* a, DistLine* b, const AcGeLineSeg3d& support,
                              const AcGeLineSeg3d& gap);
    static void SetOtherPoint(AcGeLineSeg3d& segment, const AcGePoint3d& point);

    int GetPillars();
    int GetJLWalls();
    void ReleseWallDatas();
    AcDbExtents* GetGirderExtents(const GirderData* beam) const;
    static void SetValid(GirderData* beam, int widthTol);
    static void Sort(AcArray<AcGePoint3d>& points, std::vector<char>& supports, const AcGePoint3d& from);
    void DivideLine(KxArray<GirderData*>& beams, const KxArray<DivideLineData*>& records, double labelDist,
                    int widthTol);
    void DivideLine(KxArray<GirderData*>& beams, const DivideLineData* record, double labelDist,
                    int widthTol);
    static void DivideLineSegNew(GirderData* beam, KxArray<GirderData*>& beams,
                                 const AcArray<AcGePoint3d>& points, const std::vector<char>& supports,
                                 const AcGePoint3d& start, const KxArray<GirderSymbol*>& labels,
                                 int widthTol);
    const AcGePoint3d& PillarCenter(int i);

    KxArray<AcDbPolyline*> m_arrPillars;
    AcArray<AcGePoint3d> m_arrPillarCenters;
    KxArray<AcDbExtents*> m_arrPillarExtents;
    std::vector<char> m_arrCenterDone;
    bool m_bPillarsLoaded = false;
    AcArray<AcDbObjectId> m_arrWallIds;
    KxArray<AcGeLineSeg3d*> m_arrWallLines;
    KxArray<AcDbExtents*> m_arrWallLineExtents;
    KxArray<AcGeCircArc3d*> m_arrWallArcs;
    KxArray<AcDbExtents*> m_arrWallArcExtents;
    std::unique_ptr<kx::BoxIndex> m_pPillarIndex, m_pWallLineIndex, m_pWallArcIndex;
};
