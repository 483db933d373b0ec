#pragma once
// Finds the bubbles of a grid: circles on the bubble layers with the axis
// name written inside. Circles may be drawn as circles, nearly circular
// ellipses, closed polylines of arcs of one circle, polylines whose ends
// nearly meet, or inside block references; names may be texts, attribute
// definitions (their tags), multiline texts or block attributes, and a name
// may be split over two texts. Bubbles whose radius is far from the common
// one are dropped.
//
// Every bubble holds copies of its own circle and text; entities of the
// drawing are only read.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"

class AcDbCircle;
class AcDbEntity;
class AcDbText;
class CRecogniseSelSet;

class CAxisSymbolManage {
public:
    // Reads "AxisExtTol", "AxisBlockNum", "AxisMaxTextLen" and "AxisLink"
    // from the recognition context once.
    CAxisSymbolManage();
    virtual ~CAxisSymbolManage() = default;
    CAxisSymbolManage(const CAxisSymbolManage&) = default;
    CAxisSymbolManage& operator=(const CAxisSymbolManage&) = default;

    // The bubbles of the selection's layers, off-size ones removed, appended
    // to the caller's list; returns their number. The picked ids are kept
    // for the block bubble search.
    int Recognise(KxArray<AxisSymbolData*>& symbols, CRecogniseSelSet* selSet,
                  const AcArray<AcDbObjectId>* pickedIds);
    // The radius of the last run (200 before any).
    double GetCommonRadius() const { return m_dCommonRadius; }
    // With fewer than four bubbles their mean radius (none: 200); otherwise
    // the radius of the bubble whose radius agrees within 1 % with the most
    // others, the first on ties.
    double GetCommonRadius(const KxArray<AxisSymbolData*>& symbols) const;
    // Deletes, from the last to the first, the bubbles whose radius differs
    // from radius by more than half of it.
    void ClearDirtyData(KxArray<AxisSymbolData*>& symbols, double radius) const;

    // Every entity on the selection's layers.
    int UniteRecognise(KxArray<AxisSymbolData*>& symbols);
    // The entities of the ids (those that do not open are skipped).
    int UniteRecognise(KxArray<AxisSymbolData*>& symbols, const AcArray<AcDbObjectId>& ids);
    // Candidate circles and texts from the entities, then the matching;
    // sets the common radius from what it found. Returns the number added.
    int UniteRecognise(KxArray<AxisSymbolData*>& symbols, const KxArray<AcDbEntity*>& entities);
    // Each circle with one or two texts inside becomes a bubble (a copy of
    // the circle, the name text made by CreateNewText); a text may name
    // several circles. Returns the number appended.
    int Recognise(KxArray<AxisSymbolData*>& symbols, const KxArray<AcDbCircle*>& circles,
                  const KxArray<AcDbText*>& texts) const;
    // Whether the text can name a bubble drawn as the circle: a single-line
    // text of 1 to AxisMaxTextLen characters (no limit when that is 0 or
    // less), at least 1 wide, whose box lies inside the circle's box by
    // AxisExtTol (a negative value lets it reach that far beyond).
    bool IsZF(const AcDbCircle* circle, const AcDbText* text) const;
    // One text: a copy of it. Several: a copy of the leftmost (by position,
    // the earlier of equal ones) reading the texts from left to right joined
    // by AxisLink.
    void CreateNewText(AcDbText*& out, const KxArray<AcDbText*>& texts) const;
    // A second search over the texts, circles and ellipses the selection
    // gives, concentric circles within 0.5 taken once.
    int CommonRecognise(KxArray<AxisSymbolData*>& symbols) const;

    double GetExtTol() const { return m_dExtTol; }
    int GetMaxTextLen() const { return m_nMaxTextLen; }
    const CString& GetLink() const { return m_strLink; }

private:
    int Recognise(KxArray<AxisSymbolData*>& symbols);
    // Matching over prepared boxes; texts without a box never match.
    int Match(KxArray<AxisSymbolData*>& symbols, const KxArray<AcDbCircle*>& circles,
              const KxArray<AcDbText*>& texts) const;

    CStringArray m_arrBlockName;
    double m_dCommonRadius = 200.0;
    CRecogniseSelSet* m_pSelSet = nullptr;
    const AcArray<AcDbObjectId>* m_pPickedIds = nullptr;
    double m_dExtTol;
    int m_nBlockNum;
    int m_nMaxTextLen;
    CString m_strLink;
};
