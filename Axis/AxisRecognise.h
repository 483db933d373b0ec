#pragma once
// One conversion of a drawn grid: dimensions, bubbles and axis lines are
// gathered from the picked layers, assembled into named axes, drawn into
// the grid model of the working drawing and locked. Every run starts afresh;
// what stays readable afterwards is the common bubble radius and the ids of
// everything the drawer has drawn, over all runs.
//
// The grid of a drawing can also be kept outside it, in a detail parameter
// map (SaveData_DetailParmMap, the keys and texts in AxisDetailMap.h), and
// drawn again from one (LoadData_DetailParmMap). Saving recognises the grid
// model again, with the grid correction while the adjust flag is set.
//
// The older conversion of orthogonal grids (Recognise1) takes every bubble
// as an axis record, gives it the axis line that ends at it, sorts the
// bubbles to the four sides of the grid, straightens the lines onto the
// positions of the dimension chains and has the grid model build the grid
// from four spacing tables.

#include "Axis/AxisData.h"
#include "Axis/AxisDimensionManage.h"
#include "Axis/AxisLineManage.h"
#include "Axis/AxisRecords.h"
#include "Axis/AxisSymbolManage.h"
#include "Axis/DimensionManage.h"
#include "Axis/DrawAxis.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/Collections.h"

class AcDbDatabase;
class CBim_ParmDetailMap;
class CPickUpManage;
class CRecogniseSelSet;

class CAxisRecognise {
public:
    CAxisRecognise();
    virtual ~CAxisRecognise();
    CAxisRecognise(const CAxisRecognise&) = delete;
    CAxisRecognise& operator=(const CAxisRecognise&) = delete;

    // Forgets the older conversion's references and releases its records.
    void Release();
    // Empties the six side groups of the older conversion (their records
    // stay).
    void ReleaseZFGroup();

    // The conversion run on the host's working drawing: dimensions and
    // bubbles from the bubble picker's layers, axis lines from those and the
    // axis-line picker's layers, within the selection's range. The
    // selection's layer filter is left as the run set it.
    void Recognise(const CPickUpManage& symbolPicker, const CPickUpManage& linePicker,
                   CRecogniseSelSet* selSet);

    // The older conversion of an orthogonal grid on the host's working
    // drawing. The bubble picker holds a picked bubble (a reference of the
    // bubble block, whose references on the bubble layers all become
    // bubbles) and gives the bubble layers, where the dimension chains are
    // looked for too; the axis-line picker holds a picked axis line and
    // gives the axis-line layers. Nothing happens when a picker holds no
    // picked entity or no bubble is found.
    void Recognise1(const CPickUpManage& symbolPicker, const CPickUpManage& linePicker,
                    CRecogniseSelSet* selSet);

    // The grid model of the database recognised again and written into the
    // map (bubbles, axes, dimensions, dimension style). 1 when the grid had
    // an axis line or a bubble, 0 (nothing written) when it had neither.
    // The database is only read.
    int SaveData_DetailParmMap(AcDbDatabase* db, CBim_ParmDetailMap& map);
    // The grid of the map drawn into the database's grid model. 1 when
    // something was drawn; 0, drawing nothing, when the map holds a bubble
    // version without bubbles, a version this build does not know, a text
    // cut short inside a record, or nothing to draw. Axes and dimensions
    // load without the version key; records that break the format's rules
    // (a dimension kind outside 1 to 6, an axis line of another class than
    // its key's) are left out. What is left out is in the error log.
    int LoadData_DetailParmMap(AcDbDatabase* db, CBim_ParmDetailMap& map);

    // The steps of the two. Every bubble, axis and axis line written gets a
    // number from a counter of its kind that only grows while the module
    // stays loaded; links are these numbers.
    int SaveasdDatas(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map);
    int SaveadDatas(KxArray<AxisData*>* axes, CBim_ParmDetailMap& map);
    int SavelineDatas(AxisLineData*& line, CString& text);
    int SavedimDatas(KxArray<DimensionData*>* dims, CBim_ParmDetailMap& map);
    int SaveDimStyle(KxArray<DimensionData*>* dims, CBim_ParmDetailMap& map);
    int LoadasdDatas(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map);
    int LoadasdDatas2(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map);
    int LoadadDatas(KxArray<AxisData*>* axes, KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map);
    int LoaddimDatas(KxArray<DimensionData*>* dims, KxArray<AxisData*>* axes, CBim_ParmDetailMap& map);
    static AxisSymbolData* GetSymbolData(const KxArray<AxisSymbolData*>& symbols, int number);
    static AxisData* GetAxisData(KxArray<AxisData*>* axes, int number);
    // The counters as at load, for tests.
    static void ResetRecordCounters();

    // Appends the ids of everything drawn since construction.
    void GetZWAllObjIDArr(AcArray<AcDbObjectId>& ids) const;
    double GetCommonRadius() const { return m_dCommonRadius; }

    // Locks (non-zero) or unlocks the grid layers of the database.
    void LockAxis(AcDbDatabase* db, int lock);

    // Gives each bubble its lead line: of the straight entities among the
    // ids shorter than 5000 that lie within a square of half side radius +
    // 500 about the bubble and whose line passes nearer than 10 to its
    // centre, the longest (the first of equal ones). A bubble without such
    // an entity keeps an empty lead line.
    void JudgeAxisExtendLine(KxArray<AxisSymbolData*>& symbols, const AcArray<AcDbObjectId>& ids) const;

    // Delete every record of the lists and empty them.
    static void ReleaseAxisDataList(KxArray<CAxisData*>& list);
    static void ReleaseDimensionDatas(KxArray<DimensionData*>* lists);
    static void ReleaseAxisDatas(KxArray<AxisData*>* lists);
    static void ReleaseSymbolDatas(KxArray<AxisSymbolData*>& list);

    // Longest lead line that still counts, and the reach around a bubble.
    static constexpr double kMaxLeadLength = 5000.0;
    static constexpr double kLeadReach = 500.0;
    static constexpr double kLeadOffset = 10.0;

private:
    friend struct OrthogonalGridProbe;

    void LockAxis(AcDbDatabase* db);
    // The last map load's records, cut short or left out.
    void LogMapFault(const wchar_t* what, unsigned key, int record) const;
    // Logs a text cut short inside the record and marks the load broken; 1.
    int MapCutShort(unsigned key, int record);
    bool m_bMapBroken = false; // a load met a text cut short inside a record

    // The steps of the older conversion.
    void CombineAllAxis();
    void RevisePos();
    void ReviseXPos(KxArray<AxisLineData*>& lines);
    void ReviseYPos(KxArray<AxisLineData*>& lines);
    // Merge walks of bubbles and lines both sorted along x (y): each bubble
    // takes the nearest line less than the common radius away, lines in
    // order; a bubble without one keeps its own coordinate as position.
    void CombineByX(KxArray<CAxisData*>& records, const KxArray<AxisLineData*>& lines);
    void CombineByY(KxArray<CAxisData*>& records, const KxArray<AxisLineData*>& lines);

    // The older conversion's references (not owned).
    const CStringArray* m_pSymbolLayers = nullptr;
    const CStringArray* m_pLineLayers = nullptr;
    const AcArray<AcDbObjectId>* m_pSymbolIds = nullptr;
    const AcArray<AcDbObjectId>* m_pLineIds = nullptr;
    CRecogniseSelSet* m_pSelSet = nullptr;
    KxArray<CAxisData*> m_arrAxisData;
    KxArray<CAxisData*> m_arrZFGroups[6];
    KxArray<AxisLineData*>* m_pAxisLines = nullptr;
    double m_dCommonRadius = 0.0;
    CDimensionManage m_dimManage;
    CAxisDimensionManage m_axisDimManage;
    CAxisSymbolManage m_symbolManage;
    CAxisLineManage m_lineManage;
    CDrawAxis m_drawAxis;
};
