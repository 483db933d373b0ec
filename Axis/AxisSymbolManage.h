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
//
// Bubbles drawn as references of one block (a circle and one attribute with
// the name) are found from a picked reference: every reference of that block
// on the selection's layers is a bubble. The older conversion of orthogonal
// grids takes its bubbles as axis records (CAxisData), block bubbles first,
// and sorts them to the four sides of the grid: side groups are six lists
// of references to the records, 0 top, 1 bottom, 2 left, 3 right, 4 near no
// side, 5 out of line with their side.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"

class AcDbBlockReference;
class AcDbCircle;
class AcDbEntity;
class AcDbText;
class CAxisData;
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
    int GetBlockNum() const { return m_nBlockNum; }
    int GetMaxTextLen() const { return m_nMaxTextLen; }
    const CString& GetLink() const { return m_strLink; }

    // ---- Block bubbles, over the selection and picked ids stored last.

    // The references of the blocks of the picked bubble references; when a
    // picked id is not valid, those of the blocks named in the fallback list
    // instead. Returns the number of references selected.
    int BlockRecognise(KxArray<AxisSymbolData*>& symbols);
    // The references of the block of one picked reference: 0 when it is no
    // bubble block, 1 (and nothing added) when its block has no readable
    // name, else the number of references selected.
    int BlockRecognise(AcDbObjectId id, KxArray<AxisSymbolData*>& symbols) const;
    // The references of the named block on the selection's layers; returns
    // their number.
    int AddBlockToZFDatas(const CString& blockName, KxArray<AxisSymbolData*>& symbols) const;
    // Each reference among the ids whose attribute lies inside its circle
    // becomes a bubble, tested on its own.
    void AddBlockToZFDatas(const AcArray<AcDbObjectId>& ids, KxArray<AxisSymbolData*>& symbols) const;
    // Every block reference on the selection's layers tested as a bubble;
    // returns 0.
    int CommonBlockRecognise(KxArray<AxisSymbolData*>& symbols) const;

    // The same for the axis records of the older conversion: every reference
    // of a qualifying block with a circle becomes a record, its attribute
    // inside the circle or not.
    int BlockRecognise(KxArray<CAxisData*>& records) const;
    int BlockRecognise(AcDbObjectId id, KxArray<CAxisData*>& records) const;
    void AddBlockToZFDatas(const AcArray<AcDbObjectId>& ids, KxArray<CAxisData*>& records) const;

    // A bubble block reference: exactly one attribute, exactly one circle
    // among its pieces (a nearly round ellipse counts as one), and the
    // attribute inside that circle. False for an id that does not open or is
    // no reference, erased ones included.
    bool IsZF(AcDbObjectId id) const;
    bool IsZF(const AcDbBlockReference* reference) const;
    // The first attribute as a new text (the caller's), or null.
    AcDbText* GetSymbolEnt(const AcDbBlockReference* reference) const;
    // The last circle among the pieces (a nearly round ellipse gives one) as
    // a new circle (the caller's), or null.
    AcDbCircle* GetCircle(const AcDbBlockReference* reference) const;
    // The first attribute's string; empty without one.
    CString GetZH(const AcDbBlockReference* reference) const;

    // ---- The bubbles of the older conversion.

    // Keeps the selection and the picked ids, then finds the bubbles as
    // records appended to the caller's list (the caller owns them): block
    // bubbles first, and the circle-and-text search as well unless the
    // block search selected at least "AxisBlockNum" references (never
    // skipped when that is 0 or less).
    void Recognise(KxArray<CAxisData*>& records, CRecogniseSelSet* selSet,
                   const AcArray<AcDbObjectId>* pickedIds);
    // The same, then the records sorted to the sides (groups: six lists).
    void AxisSymbolRecognise(CRecogniseSelSet* selSet, const AcArray<AcDbObjectId>* pickedIds,
                             KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups);
    // Each circle or nearly round ellipse of the selection with one or two
    // texts (multiline texts broken into lines) inside becomes a record.
    // Returns the number appended.
    int CommonRecognise(KxArray<CAxisData*>& records) const;
    // The name of one or two texts: the left one (by position; the first of
    // equal ones), AxisLink, the other.
    CString GetZH(const KxArray<AcDbText*>& texts) const;

    // Sorts the records to the sides by the outer rows and columns of
    // bubbles (groups: six lists, appended to); the common radius of the
    // records becomes this manager's.
    void AxisSymbolGroup(const KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups);
    // Runs of bubbles (sorted by x, or by y) each less than the common
    // radius beyond its first bubble: their sizes and the index of each
    // run's last bubble, appended.
    void GetGroupByX(const KxArray<CAxisData*>& sorted, AcArray<int>& sizes, AcArray<int>& lasts) const;
    void GetGroupByY(const KxArray<CAxisData*>& sorted, AcArray<int>& sizes, AcArray<int>& lasts) const;
    void SortByX(KxArray<CAxisData*>& records) const;
    void SortByY(KxArray<CAxisData*>& records) const;
    // The outer runs: of two runs both; otherwise the first and last run of
    // more than one bubble (one such: the first run and that one; none: the
    // first and the last run).
    void GetExtentGroupPos(int& last, int& first, const AcArray<int>& sizes) const;
    // Each record to the nearest of the four outer lines (top, bottom, left,
    // right on ties) when nearer than the common radius, else to group 4.
    void ComputeFourExtentAxis(const KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups, double right,
                               double top, double left, double bottom) const;
    // Moves the bubbles out of line with their side from groups 0 to 3 to
    // group 5.
    void ReviseGroup(KxArray<CAxisData*>* groups) const;
    // The bubble most in line with the others is the anchor; walking away
    // from it on both sides, a bubble farther across the side than the
    // radius of the last one kept goes to the rejects. The group keeps the
    // others in their order.
    void ReviseGroup(KxArray<CAxisData*>& group, KxArray<CAxisData*>& rejects) const;

private:
    int Recognise(KxArray<AxisSymbolData*>& symbols);
    int Recognise(KxArray<CAxisData*>& records) const;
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
