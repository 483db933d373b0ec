#pragma once
// The creation of the columns of one run: the records are grouped by name,
// each name split into sub-groups of one shape (the same size, or the same
// polygon turned or mirrored), one section type registered per sub-group and
// all its columns created in one call through the model gateway, each placed
// at its centre and turned (or mirrored) as drawn. The largest sub-group of a
// name takes the name, the others "name(1)", "name(2)", ... The batch of
// registrations ends once a run, and the new columns are snapped to the axes.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class CPillarData;

class CPillarDrawer {
public:
    // One column while its group is made.
    struct LoopData {
        explicit LoopData(const CPillarData& record);

        const CPillarData* pRecord = nullptr;
        AcGePoint3d centre; // a rectangle's: the middle of vertex 0 and vertex 2
        double dArea = 0;
        int nVertices = 0;
        AcArray<AcGePoint3d> points;
        AcArray<double> bulges;
        bool bUpright = false;         // the first edge runs along an axis
        KxArray<AcGeVector3d> vectors; // vertex minus centre, in vertex order
        // How the section, placed at the centre, becomes the outline as
        // drawn; identity while the flag is clear.
        bool bHasTransform = false;
        AcGeMatrix3d transform;
        KxArray<AcGeVector3d> mirrorVectors; // built on demand (GetMirrorVect)
        int nType = 0;
        double dAngle = 0;
        int nB = 0;
        int nH = 0;
        double dR = 0;
    };
    using SubGroup = KxArray<LoopData*>;

    // Creates the columns. A group's type code is that of the label of its
    // first record, or the default code when that record has no label.
    // Returns the number of columns created.
    static int DrawNew(const KxArray<CPillarData*>& records, int defaultCode);
    // The same with one type code for every group.
    static int Draw(const KxArray<CPillarData*>& records, int typeCode);

    // The steps, for the callers that look inside.
    static void CreateLoopDatas(const KxArray<CPillarData*>& records, KxArray<LoopData*>& loops);
    // The upright loops first, then the others, each part in input order.
    static void SortByIsUpright(KxArray<LoopData*>& loops);
    // Each loop joins the first sub-group whose first loop it fits, or opens one.
    static void GeomFit(KxArray<SubGroup*>& subGroups, const KxArray<LoopData*>& loops);
    // Whether the candidate has the reference's shape; on a fit of turned or
    // mirrored polygons the candidate's transform is set.
    static bool IsFit(LoopData& reference, LoopData& candidate);
    // The largest sub-group first, and so on (the earliest of equal ones).
    static void SortByNum(KxArray<SubGroup*>& subGroups);
    // The section the sub-group's types are registered with, about the origin.
    static void GetSection(const LoopData& reference, AcArray<AcGePoint3d>& points, AcArray<double>& bulges);

    // The tolerances of the shape tests.
    static constexpr double kMaxAreaDifference = 800.0;
    static constexpr double kSizeTolerance = 5.0;
    static constexpr double kLengthTolerance = 10.0;

private:
    CPillarDrawer() = default;
    virtual ~CPillarDrawer() = default;

    static int DrawGroups(const KxArray<CPillarData*>& records, int code, bool codeFromLabels);
    static void DrawOneGroupPillarNew(const CString& name, const KxArray<CPillarData*>& group, int typeCode,
                                      AcArray<AcDbObjectId>& ids);
    static void DrawOneSubGroup(const SubGroup& subGroup, const CString& name, int typeCode,
                                AcArray<AcDbObjectId>& ids);
    // The turned fit of the candidate's vectors on the reference vectors
    // (bulges compared when given): the angle that turns the reference into
    // the candidate, about +Z.
    static bool IsFitRotated(const KxArray<AcGeVector3d>& reference, const AcArray<double>* referenceBulges,
                             const LoopData& candidate, const AcGeTol& tol, double lengthTol, bool& turned,
                             double& angle);
    static void GetMirrorVect(LoopData& reference);
};
