#pragma once
// One column recognition run: the entities on the column edge layers become
// closed outlines (the six recognisers of PillarTrans.h), which are filtered
// by size, snapped to whole tens, cleaned of overlaps and snapped to the
// corrected grid; the label texts are found by the identifier rules and
// paired with the outlines; the unlabelled columns are dropped or named by
// their size; and the columns are created by name and shape (CPillarDrawer).
//
// A run owns its outlines, labels and records and releases them before
// Recognise returns.

#include <functional>
#include <vector>

#include "columns/ComponentFitTextData.h"
#include "columns/PillarTolerance.h"
#include "columns/PillarTrans.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class CMapStringToPtr;
class CPickUpManage;
class CPillarData;
class CRecogniseSelSet;
struct SymbolTypeParam;

class CPillarRecognise {
public:
    CPillarRecognise() = default;
    CPillarRecognise(const CPillarRecognise&) = default;
    CPillarRecognise& operator=(const CPillarRecognise&) = default;
    virtual ~CPillarRecognise() = default;

    // The run. The label layers and the identifier rules give the labels;
    // noLabel 0 drops the unlabelled columns, otherwise they are named by
    // their size after the default type's identifier ("Z" without one) and
    // created with its type code (201 without one). A perimeter above 0
    // drops the outlines longer than it. Returns the number of columns
    // handed to creation. The toothed-column option is not used.
    int Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet& selection,
                  KxArray<SymbolTypeParam*>& table, const SymbolTypeParam* defaultType, int noLabel,
                  int maxPerimeter, int toothedOption);

    // The cleaned outlines of the selection (on the layers it is given),
    // appended; returns their number. A perimeter above 10 keeps the
    // outlines no longer than it, otherwise the area window (bounds
    // excluded) decides.
    int AllRecogniseLoops(KxArray<AcDbPolyline*>& outlines, CRecogniseSelSet& selection, int maxPerimeter);
    // The sample size of the picked columns and the recognisers' ranges.
    void SetTol(const CPickUpManage& edgePicker);
    const CPillarTolerance& GetTolerance() const { return m_tolerance; }

    // Without keepUnlabelled the records without label are dropped; every
    // record left is classified and named after the prefix by its size.
    void DealNoSymbolData(KxArray<CPillarData*>& records, bool keepUnlabelled, const CString& prefix);
    static void RemoveNoSymbolData(KxArray<CPillarData*>& records);
    // Rectangles "Z(400×600)", circles "Z(R300)", other outlines "YXZ".
    static void SetNoSymbolDataName(KxArray<CPillarData*>& records, const CString& prefix);

    // Axis-parallel outlines of lines have their edges moved to whole tens
    // from the lower-left corner of their extents; every outline is then
    // rebuilt from its pieces.
    static void RevisePillar(KxArray<AcDbPolyline*>& outlines);
    static void RevisePillar(AcDbPolyline& outline);
    // A horizontal line (direction 1) gets its y, a vertical one (2) its x snapped.
    static void RevisePoint(double reference, int direction, AcGePoint3d& start, AcGePoint3d& end);
    // Both coordinates become reference + the multiple of 10 of the end
    // nearer to one (the first end on equal errors); returns that multiple.
    static double SetReviseValue(double reference, double& a, double& b);
    // The multiple of 10 nearest the offset, and how far off it is in tenths
    // (0 half-way between two multiples).
    static double GetTenTol(double offset, double& multiple);

    // Of two outlines whose extents overlap: of two that do not cross, the
    // one inside the other goes; of two that cross, the kernel's area
    // relation decides (0 keeps both, 3 drops the smaller, any other the later).
    static void RemoveOverlap(KxArray<AcDbPolyline*>& outlines);

    // Moves a point onto the corrected grid; true when it moved.
    using AxisSnap = std::function<bool(const AcGePoint3d& point, AcGePoint3d& moved)>;
    // Each outline whose first vertex the snap moves is moved with it.
    static void AdjustByAxis(KxArray<AcDbPolyline*>& outlines);
    static void AdjustByAxis(KxArray<AcDbPolyline*>& outlines, const AxisSnap& snap);
    // The snap of the working drawing's corrected grid (CAxisAdjustCal), or
    // none: member snapping switched off (CAxisAdjustSetting), or no
    // corrected grid that reads back.
    static AxisSnap CorrectedGridSnap();

    // ---- the older runs, of one identifier and one type code
    // (PillarOlder.cpp)

    // Labels are the texts on the label layers reading the identifier and
    // what follows it up to a word boundary ("@KZ": beginning with it);
    // without noLabel the unlabelled columns are dropped, otherwise named
    // by their size after the identifier. Every column takes typeCode.
    void Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet& selection,
                   const CString& identifier, bool noLabel, int typeCode);
    // The older run's label expression; false (and a message on the command
    // line) when the identifier makes none: then no text is a label.
    static bool OlderLabelPattern(const CString& identifier, CString& pattern);

    // The grouped run: labels are the identifier and one to three digits,
    // each outline taking the nearest one; one type per name, registered from
    // the name's common outline, and a column at every outline's centre.
    void AllRecognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet& selection,
                      const CString& identifier, bool noLabel, int typeCode);
    // Of two crossing outlines with overlapping extents: of equal vertex
    // counts the one of the greater long-to-short ratio goes when the ratios
    // differ by more than 1, else the one whose area is farther from the
    // sample size squared; of different counts the one with more vertices.
    void RemoveIntersect(KxArray<AcDbPolyline*>& outlines) const;
    // Of two outlines with overlapping extents: a near copy (areas and first
    // vertices within 1) drops the later, else one whose first vertex lies
    // inside the other drops the smaller.
    static void RemoveRepeat(KxArray<AcDbPolyline*>& outlines);
    // Outlines without text: named "Z400×600", "Z300", "YXZ_1", ... after the
    // identifier without its leading "*" when noLabel is set, else dropped.
    static void DealNoSymbolPillar(KxArray<CPillarFitText*>& fits, bool noLabel, const CString& identifier);
    // The records by name; each value a KxArray<CPillarFitText*>* the caller deletes.
    static void GroupedPillar(const KxArray<CPillarFitText*>& fits, CMapStringToPtr& groups);
    // Registers the name's type and creates its columns; false when the type
    // could not be registered (the command line says so).
    static bool AddGroupedPillar(const CString& name, const KxArray<CPillarFitText*>& fits, int typeCode);
    // The most frequent value (the first to reach the highest count).
    static int GetCommonNums(const std::vector<int>& values);
    // The value with the most others within tolerance (the first on ties).
    static double GetCommonValues(const std::vector<double>& values, double tolerance);
    // The longer side of the extents over the shorter; 100 without extents.
    static double GetLongShortScale(const AcDbPolyline* outline);
    // Areas closer than this are the same column's.
    static constexpr double gEqualArea = 10.0;

private:
    CPillarEntity<AcDbSolid> m_solid;
    CPillarEntity<AcDbHatch> m_hatch;
    CPillarEntity<AcDbRegion> m_region;
    CCommonPillarTrans m_common;
    CBlockPillarTrans m_block;
    CCirclePillarTrans m_circle;
    CPillarTolerance m_tolerance;
};
