#pragma once
// CDistEntity: the older finder of edge pairs, kept in the module's
// interface for the suite's other modules. Among lines, arcs and polylines
// it finds the pairs of parallel segments and of concentric arcs whose
// distance its width rule admits, records each as a DistLine or DistArc
// (edges copied, centre over the edges' common span), and shapes the
// centres of a whole set of pairs: ends snapped to nearby junctions
// (CreateCenter), centres lengthened to meet (UniteCreateCenter), or
// centres cut at their crossings (WallCreateCenter).
//
// The width rule is its own: a range of whole widths, a distance rounded
// half up (no rounding of widths ending in 9 or 1), or a list of widths
// each within the width tolerance, the first close one in list order
// winning. A new finder has no rule and finds nothing.
//
// Every search appends to the caller's arrays without clearing them; the
// caller owns every record appended. The drawing is only read.
//
// The line search merges the segments into long pieces, sorts them into
// horizontal, vertical and oblique groups, bridges small gaps between
// collinear pieces and pairs each group in repeated passes; a pass consumes
// the pieces a pair covers to within 1000, and a piece that outlasts a pair
// can pair again in a later pass. Two pieces are paired once: the passes end
// when one finds no new pair. Pairs whose centre is shorter than the length
// scale times the width are dropped at the end, over the whole array.

#include "base/AcArray.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"
#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbArc;
class AcDbLine;
class AcDbPolyline;
class CRecogniseSelSet;

class CDistEntity {
public:
    enum Mode { MODE_NONE = 0, MODE_RANGE = 1, MODE_LIST = 2 };

    // No rule; takes the recognition context's current tolerance.
    CDistEntity();
    CDistEntity(const CDistEntity&) = default;
    CDistEntity& operator=(const CDistEntity&) = default;
    virtual ~CDistEntity() = default;

    // Range form: every whole width from minWidth to maxWidth (maximum
    // first). Not valid when both bounds are positive and the minimum
    // exceeds the maximum.
    void SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth, double uniteLineTol);
    // List form, valid with at least one width; the second argument is not
    // used (the length scale and the range keep their values).
    void SetDistance(int uniteDist, double unused, const AcArray<int>& widths, double uniteLineTol,
                     double widthTol);
    bool IsValid() const;

    // The lines, polylines and arcs of the selection.
    void GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                        const CRecogniseSelSet* selSet) const;
    // Each id is taken as a line, an arc or a polyline, whichever it opens as.
    void GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                        const AcArray<AcDbObjectId>& ids) const;
    // Ids that do not open as their array's class are left out.
    void GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                        const AcArray<AcDbObjectId>& lineIds, const AcArray<AcDbObjectId>& arcIds,
                        const AcArray<AcDbObjectId>& polylineIds) const;
    // Polylines are broken into line and arc pieces, which are searched
    // after the given lines and arcs. Lines are searched before arcs.
    void GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                        const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcs,
                        const KxArray<AcDbPolyline*>& polylines) const;
    // At least two lines are needed.
    void GetDistLines(KxArray<DistLine*>& linePairs, const KxArray<AcDbLine*>& lines) const;
    // The line search; the segments are read, not changed.
    void GetDistLines(KxArray<DistLine*>& linePairs, const KxArray<AcGeLineSeg3d*>& segs) const;
    void GetDistArcs(KxArray<DistArc*>& arcPairs, const KxArray<AcDbArc*>& arcs) const;
    // The arc search: arcs of one circle are merged (within 1.0, across gaps
    // of 10 along the arc), and each merged arc pairs with the first later
    // arc of its centre at an admissible radius difference whose span
    // overlaps its own. The arcs are read, not changed.
    void GetDistArcs(KxArray<DistArc*>& arcPairs, const KxArray<AcGeCircArc3d*>& arcs) const;

    // Arcs first, then lines.
    void CreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs, double factor) const;
    // Each centre is reset to its edges' common span, and an end moves to the
    // crossing of the extended centres of two pairs when that lies within
    // factor x width of the end and of the other centre. Nothing happens to
    // a single pair.
    void CreateCenter(KxArray<DistLine*>& linePairs, double factor) const;
    // Each centre arc is set to its edges' mean radius and common span.
    void CreateCenter(KxArray<DistArc*>& arcPairs, double factor) const;
    // Every centre is lengthened by factor x width at both ends (an arc by
    // at most 5 degrees, and not when that would close it); each end moves
    // to the nearest crossing of the lengthened centres when that lies
    // within factor x width of it, else to the edges' common span.
    void UniteCreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs, double factor) const;
    // Every centre is lengthened by length and cut at the crossings of the
    // lengthened centres into consecutive pieces; an end within half the
    // width of a crossing gives way to it. The pieces after the first are
    // appended as records holding a width and a centre.
    static void WallCreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs, double length);

    // Apart in x or in y; extents that only touch are not.
    static bool OutIntersect(const AcDbExtents& a, const AcDbExtents& b);
    // Appends the point unless an equal one is listed.
    static void AddPoint(AcArray<AcGePoint3d>& points, const AcGePoint3d& point);
    static void AddPoint(AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& more);
    // Ascending along x when the first two points differ more in x than in
    // y, else along y (a selection sort: the first smallest goes first).
    static void SortPoints(AcArray<AcGePoint3d>& points);
    // One angle per point about the centre, in [0, 2pi), raised a turn when
    // below the reference angle, sorted ascending; the points stay.
    static void SortByAngle(AcArray<double>& angles, const AcArray<AcGePoint3d>& points,
                            const AcGePoint3d& centre, double reference);

    int m_nMode = MODE_NONE;
    int m_nUniteDist = 0;
    // Collinear pieces closer than this are joined.
    double m_dUniteDist = 0.5;
    // A line pair whose centre is shorter than this times its width is dropped.
    double m_dLenScale = 1.5;
    int m_nMaxWidth = 0;
    int m_nMinWidth = 0;
    AcArray<int> m_arrWidths = AcArray<int>(0, 8);
    // Offset across a line within which horizontal or vertical pieces are one line.
    double m_dUniteLineTol = 0.5;
    double m_dWidthTol = 1.0;
    bool m_bValid = false;
    // The tolerance of every parallel test, taken once by the constructor.
    AcGeTol m_GeTol;

private:
    using Segs = KxArray<AcGeLineSeg3d*>;

    bool IsFit(int& width, double dist) const;
    double GetMaxDistance() const;
    bool IsSptFit(double overlap, int width) const;
    // No distance beyond this fits (with some slack).
    double FitReach() const;

    void UniteLine(Segs* groups, const Segs& segs) const;
    void UnitedHorLine(Segs& group) const;
    void UnitedVerLine(Segs& group) const;
    void UnitedObliqueLine(Segs& group) const;
    bool IsNeedUnite(double& min, double& max, double min1, double max1, double min2, double max2) const;
    bool IsUnited(AcGePoint3d& p1, AcGePoint3d& p2, const AcGePoint3d& q1, const AcGePoint3d& q2) const;
    static void GetMinMax(double& min, double& max, double a, double b);
    static void GetMinMaxByX(AcGePoint3d& p1, AcGePoint3d& p2);
    static double IsSuperposition(double a1, double a2, double b1, double b2);

    void GetHorDistLine(KxArray<DistLine*>& linePairs, Segs& group) const;
    void GetVerDistLine(KxArray<DistLine*>& linePairs, Segs& group) const;
    void GetHorDistLineNew(KxArray<DistLine*>& linePairs, Segs& group) const;
    void GetObliqueDistLine(KxArray<DistLine*>& linePairs, Segs& group) const;
    void GetOneDirectionDistLine(KxArray<DistLine*>& linePairs, Segs& group) const;
    bool IsSuited(int& width, double& overlap, const AcGeLineSeg3d* s1, const AcGeLineSeg3d* s2) const;
    // The passes of the three forms above: horizontal (x along, y across) or
    // vertical, with or without the scan limit of the newer form.
    void GetAxisDistLine(KxArray<DistLine*>& linePairs, Segs& group, bool horizontal, bool limited) const;

    void GetSameCenterDistArcs(KxArray<DistArc*>& arcPairs, const KxArray<AcGeCircArc3d*>& arcs) const;
    void JudgeMinDist(AcArray<double>& best, AcArray<AcGePoint3d>& snaps, int index,
                      const AcArray<double>& search, const AcGePoint3d& point, const AcGePoint3d& end) const;

    friend struct DistEntityProbe;
};
