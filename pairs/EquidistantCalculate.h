#pragma once
// CEquidistantCalculate: the object through which wall and beam recognition
// use the pair search. A recogniser sets the width rule, turns the members
// drawn as one wide polyline straight into pairs (GetConstWidthPolyline),
// lets the object gather the edge curves of a selection or of identifiers
// and find their pairs (GetDistEntitys: arcs first, then lines), and then
// lets it join the centres of neighbouring pairs (CreateCenter), reading
// the width and the centre of every record it is handed.
//
// Pair records are created on the heap and appended to the caller's lists,
// line pairs to the first and arc pairs to the second; the caller owns them.
// Gathered curves belong to the operation that gathers them.
//
// Centres: a pair's centre covers the common part of its edges, so at a
// corner, a tee or a crossing the centres stop about half a width short of
// each other. CreateCenter extends every centre by its width, intersects
// the extended centres of pairs whose boxes come within 0.5 of each other
// (pairs i < j, line pairs first), and moves each centre end to the nearest
// meeting point within half the largest width (at least 100) plus 4.
// CreateCenterExtend extends by a given length, also joins collinear pieces
// across a gap, sets the ends from the meeting points and splits a centre
// at the meeting points that remain in its middle. A line centre of length
// zero is not extended and takes no part in the meetings.

#include "base/AcArray.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantData.h"
#include "pairs/EquidistantTol.h"
#include "suite/BaseClassLib/KxArray.h"

#include <vector>

class AcDbArc;
class AcDbEntity;
class AcDbLine;
class AcDbPolyline;
class CEquidistantArc;
class CEquidistantLine;
class CRecogniseSelSet;

class CEquidistantCalculate {
public:
    // One meeting point of two pair centres.
    struct IntersectData {
        // Cleared when an end-setting step used the point and then moved past
        // it; only points still set may divide a centre.
        bool m_bDivide = true;
        // Positions of the two pairs in the combined pair list.
        int m_nIndex1 = -1;
        int m_nIndex2 = -1;
        AcGePoint3d m_ptInsert;
    };
    // Prepared data of one pair for the prepared CreateCenterExtend; the
    // caller builds it. The curve lies within its extents; the meeting
    // lists are empty on entry and left empty.
    struct CenterCalData {
        AcDbExtents m_extCurve;
        AcGePoint3d m_ptStart;
        AcGePoint3d m_ptEnd;
        // The pair's extended curve (an AcDbLine or AcDbArc in no database).
        AcDbEntity* m_pCurve = nullptr;
        KxArray<IntersectData*> m_arrInters;
        AcArray<AcGePoint3d> m_arrDividePts;
    };

    CEquidistantCalculate() = default;
    CEquidistantCalculate(const CEquidistantCalculate&) = default;
    CEquidistantCalculate& operator=(const CEquidistantCalculate&) = default;
    virtual ~CEquidistantCalculate() = default;

    // The width rule's setters (CEquidistantTol), passed through.
    void SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth, double uniteLineTol,
                     double calExtendLen, double uniteGap);
    void SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth, double uniteLineTol,
                     double calExtendLen, double uniteGap, double jpAngle);
    void SetDistance(int uniteDist, double unused, const AcArray<int>& widths, double uniteLineTol,
                     double widthTol, double calExtendLen, double uniteGap);
    void SetJPAngle(double angle);

    // The selection's circles (as full-circle arcs) and the lines, arcs,
    // polyline and spline pieces and exploded block contents it holds, with
    // the outlines of hatches, solids, regions and wide polylines when
    // outlines is set; collinear pieces merged.
    void GetDistEntitys(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                        const CRecogniseSelSet* selSet, bool outlines) const;
    // The same over identifiers; those that do not open are skipped.
    void GetDistEntitys(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                        const AcArray<AcDbObjectId>& ids, bool outlines) const;
    // Lines, arcs and the pieces of polylines, not merged; no circles.
    void GetDistEntitys(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                        const AcArray<AcDbObjectId>& lineIds, const AcArray<AcDbObjectId>& arcIds,
                        const AcArray<AcDbObjectId>& polylineIds) const;
    void GetDistEntitys(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                        const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcs,
                        const KxArray<AcDbPolyline*>& polylines) const;
    // The core: the given heap curves are searched and consumed (arcs when
    // there are two or more, segments likewise).
    void GetDistEntitys(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                        KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs) const;

    // Apart by more than 0.5 in x or in y.
    static bool OutIntersect(const AcDbExtents& a, const AcDbExtents& b);
    // Each lightweight polyline among the ids (visited last to first) whose
    // constant width, plus 0.49 and truncated, equals one of the widths
    // becomes pairs of that width and leaves the id list. A polyline that
    // gives no pair (one that cannot be exploded) keeps its id, so the
    // gathering still sees it.
    static void GetConstWidthPolyline(KxArray<CEquidistantData*>& linePairs,
                                      KxArray<CEquidistantData*>& arcPairs, AcArray<AcDbObjectId>& ids,
                                      const AcArray<int>& widths);
    // One record per piece: a line pair per straight piece and an arc pair
    // per arc piece, each with both edges equal to its centre (in the plan,
    // z = 0) and the given width, without extents. Returns the number made.
    static int GetConstWidthPolyline(KxArray<CEquidistantData*>& linePairs,
                                     KxArray<CEquidistantData*>& arcPairs, const AcDbPolyline* polyline,
                                     int width);

    // Modifies the records of both lists; their extents are not recomputed.
    void CreateCenter(const KxArray<CEquidistantData*>& linePairs,
                      const KxArray<CEquidistantData*>& arcPairs) const;
    // Extends by length, joins and divides; the pieces made by division are
    // appended to out. A single pair only gets its extents.
    void CreateCenterExtend(const KxArray<CEquidistantData*>& linePairs,
                            const KxArray<CEquidistantData*>& arcPairs, double length,
                            KxArray<CEquidistantData*>& out) const;
    // The core: pairs holds the line pairs first; extents and curves run
    // parallel to it (a null curve takes no part); starts and ends are not
    // consulted.
    static void CreateCenterExtend(const KxArray<CEquidistantData*>& pairs, int lineCount,
                                   const KxArray<AcDbExtents*>& extents, const KxArray<AcDbEntity*>& curves,
                                   const AcArray<AcGePoint3d>& starts, const AcArray<AcGePoint3d>& ends,
                                   double searchDist, const AcGeTol& tol, KxArray<CEquidistantData*>& out);
    // The prepared form: the first divideCount pairs may be divided.
    static void CreateCenterExtend(const KxArray<CEquidistantData*>& pairs, int divideCount,
                                   double searchDist, const KxArray<CenterCalData*>& data, const AcGeTol& tol,
                                   KxArray<CEquidistantData*>& out);
    // A point where a third pair's curve crosses both a's and b's curves at
    // distances from their nearer ends equal within 251.
    static bool CheckParalle(CenterCalData* a, CenterCalData* b, const KxArray<CenterCalData*>& all,
                             AcGePoint3d& point);
    // The join of two parallel line centres across the gap between their
    // facing ends (or over an overlap of at most 4000): false unless the
    // second lies within the first's width of its line and half the gap is
    // below length. p: the middle of the gap; q: its foot on the second line.
    static bool GetParralLineMid(const CEquidistantLine& first, const CEquidistantLine& second, double length,
                                 const AcGeTol& tol, AcGePoint3d& p, AcGePoint3d& q);
    // The same join offered to the slot of the centre end at which it lies
    // (each slot a distance and a point, taken when the half gap is below the
    // slot's distance); true when a join was found.
    static bool GetLineMid(const CEquidistantLine& first, const CEquidistantLine& second, double length,
                           const AcGeTol& tol, const AcGePoint3d& unused1, const AcGePoint3d& unused2,
                           const AcGePoint3d& unused3, const AcGePoint3d& unused4, double& firstStartDist,
                           AcGePoint3d& firstStart, double& firstEndDist, AcGePoint3d& firstEnd,
                           double& secondStartDist, AcGePoint3d& secondStart, double& secondEndDist,
                           AcGePoint3d& secondEnd);
    // Leaves both lists as they are.
    static void Unite(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                      const AcGeTol& tol, double dist);

    // Dividing points of one line pair this close along its axis count as one.
    static double s_dEndEqualTol;
    static constexpr double kDefaultEndEqualTol = 10.0;

    CEquidistantTol m_EquidistantTol;

private:
    static void SetStartEndPointLine(const KxArray<CEquidistantData*>& all, KxArray<IntersectData*>* points,
                                     CEquidistantLine* line);
    static void SetStartEndPointArc(double searchDist, const KxArray<CEquidistantData*>& all,
                                    KxArray<IntersectData*>* points, CEquidistantArc* arc);
    static bool AddToMidInsPts(const IntersectData* point, const CEquidistantLine* line);
    static void DivideSubLine(AcArray<AcGePoint3d>& points, CEquidistantLine* line,
                              KxArray<CEquidistantData*>& out);
    static void DivideSubArc(AcArray<AcGePoint3d>& points, CEquidistantArc* arc,
                             KxArray<CEquidistantData*>& out);

    static bool SetNewPoint(const AcGePoint3d& point, double dist, AcGePoint3d& slotPoint, double& slotDist);
    static bool SetMinDistPoint(double limit, const AcGePoint3d& a, const AcGePoint3d& b, double& slotDist,
                                AcGePoint3d& slotPoint);
    static bool GetMidPoint(int axis, const AcGePoint3d& a, const AcGePoint3d& b, double tol,
                            AcGePoint3d& out);
    static bool IsInLineMid(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, double width);

    static bool CheckParalleAmong(CenterCalData* a, CenterCalData* b, const KxArray<CenterCalData*>& all,
                                  const std::vector<int>& candidates, AcGePoint3d& point);

    friend struct EquidistantCalculateProbe;
};
