#pragma once
// Door, window and hole recognition: turns the door and window symbols on
// the opening layers into doors, windows, wall holes and corner windows in
// the walls the drawing already holds. Recognise names the openings from
// their labels (registered types, or texts with the door and window
// identifiers); RecogniseNoSymbol names them by width ("M900", "C1500").
//
// Reported on the command line:
//   "\n没有墙的信息,请先识别墙!"   the drawing holds no wall;
//   "\n不能注册构件类型: %s "     a type named by width that cannot be registered
//                                 (its openings are left out);
//   "\n%d个门未能生成。" (窗, 墙洞, 异形窗)  openings the model refused;
//   "\n门窗标注“%s”过长，类型名取前64个字符。"  a label too long for a type name.
// A second run over the same symbols replaces the openings of the first:
// an opening of a kind that overlaps an older one in its wall removes it.

#include "mfc/Collections.h"
#include "suite/CadBaseLib/GeEdge.h"
#include "walls/openings/DoorWinData.h"
#include "walls/openings/DoorWinTextMatch.h"

class CPickUpManage;
class CRecogniseSelSet;

class CDoorWinRecognise {
public:
    // The creation calls of the model gateway.
    using CreateFn = int (*)(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                             const AcGeVector3d& direction, AcDbObjectId& id);

    // Takes the door and window tolerances of the recognition context.
    CDoorWinRecognise();
    virtual ~CDoorWinRecognise() = default;

    // The straight wall edge lines of the wall run: openings between two of
    // them take their width and place from them.
    void SetJambEdges(const CArray<CGeEdge>& edges);

    // registeredOnly non-zero: only texts equal to a registered door or
    // window type name openings; noHoles 1: openings without a label are
    // dropped, otherwise they become holes of holeHeight. Leaves the
    // selection's layers on the edge layers.
    void Recognise(const CPickUpManage& labelLayers, const CPickUpManage& edgeLayers, CRecogniseSelSet& sel,
                   int registeredOnly, const CString& doorId, const CString& windowId, int noHoles,
                   int holeHeight);
    // Doors and windows named by width, of the given heights.
    void RecogniseNoSymbol(const CPickUpManage& edgeLayers, CRecogniseSelSet& sel, int doorHeight,
                           int windowHeight);

    // The steps, for the callers and the tests.
    static int GetWallDatas(DoorWinWallArray& walls);
    // A door and a window of one wall at most 5 apart: one door over both.
    static void UniteDoorWindow(DoorWinCandArray& doors, DoorWinCandArray& windows);
    void FitToJambs(DoorWinCandArray& openings) const;
    // The labels fitted to the openings that have none.
    void FitLabels(DoorWinCandArray& openings, DoorWinLabelArray& labels) const;
    // Pairs of windows meeting at a corner, one of them labelled, leave the
    // list as one shaped window each.
    static void PairCornerWindows(DoorWinCandArray& windows, DiffWinArray& shaped);
    // One label per rounded width ("%s%d"), registered; openings whose
    // width cannot be registered are released and leave the list.
    static void NameBySize(DoorWinLabelArray& labels, DoorWinCandArray& openings, int height, int typeCode,
                           const CString& prefix);
    // The number created; the others are reported (kindName: "门", "窗", "墙洞").
    static int CreateOpenings(DoorWinCandArray& openings, int typeCode, CreateFn create,
                              AcArray<AcDbObjectId>& ids, int height, const wchar_t* kindName);
    static int CreateDoors(DoorWinCandArray& openings);
    static int CreateWins(DoorWinCandArray& openings);
    static int CreateHoles(DoorWinCandArray& openings, int holeHeight);
    static int CreateDiffWins(DiffWinArray& shaped);
    static int CreateDiffWindows(DiffWinArray& shaped, int typeCode, AcArray<AcDbObjectId>& ids, int height);
    // The outline of a shaped window: first point, corner, second point;
    // false when the two curves meet in no corner.
    static bool MakeDiffWinOutline(const DiffWinCandidate& shaped, AcArray<AcGePoint2d>& points,
                                   AcArray<double>& firstValues, AcArray<AcDbObjectId>& wallIds,
                                   AcArray<double>& secondValues);
    // The type name a label gives, blanks removed, at most kMaxNameLength
    // characters (said on the command line when cut).
    static CString LabelTypeName(const DoorWinLabel& label);

    static constexpr int kMaxNameLength = 64;
    static constexpr double kDoorWindowJoin = 5.0;
    static constexpr double kCornerReach = 80.0;

    double GetMaxTextDistance() const { return m_dMaxTextDist; }
    // The door and window finders' tolerances from this run's settings.
    void SetFinderTolerances() const;

private:
    CDoorWinTextMatch m_textMatch;
    CArray<CGeEdge> m_arrJambs;
    double m_dMinLenScale = 0.2;
    double m_dMaxLenScale = 5;
    double m_dMaxDistance = 50;
    double m_dMaxTextDist = 1000;
};
