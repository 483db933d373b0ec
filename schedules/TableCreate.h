#pragma once
// CTableCreate: a table drawn as plain geometry (lines and polylines for its
// rules; texts, multiline texts and attribute definitions for its contents)
// read into rows of cell strings, the rows every schedule reads.
//
// Every vertical line gives a column position across the whole table and
// every horizontal line a row position across its whole width; a table of
// merged cells needs a reader that follows the lines cell by cell. Only the
// lines of the largest cluster of crossing lines count (RemoveTableMinLine),
// so a note frame, a title box or a second table beside the main one that
// crosses none of its lines is left out. A text belongs to the cell its box
// centre lies in; a cell of several texts reads as GetTextString says.
//
// Rows are appended to the caller's array, but the removal of empty rows and
// columns and the final reversal (top row first) act on the whole array, so
// callers pass an empty one. The caller owns the rows (DeleteAll). A table
// that cannot be read (fewer than four lines, no horizontal or no vertical
// line, no crossing, no text, every text outside the grid) gives no rows.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbAttributeDefinition;
class AcDbEntity;
class AcDbLine;
class AcDbMText;
class AcDbPolyline;
class AcDbText;
class CRecogniseSelSet;

// One kept grid row of GetTextTable.
struct TextTableRow {
    // Its number counted from the lowest row line, 0-based; unchanged by the
    // removal of other rows and by the reversal.
    int nRowIndex = 0;
    // One string per remaining grid column.
    CStringArray strCells;
};

// A table with its grid (GetTextTable).
struct TextTable {
    TextTable() = default;
    ~TextTable() { rowArr.DeleteAll(); }
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    AcArray<double> yPosArr;       // row-line positions, ascending (row i between i and i + 1)
    AcArray<double> xPosArr;       // column-line positions, ascending
    AcArray<AcDbObjectId> idArr;   // the ids read (the id and selection forms)
    AcArray<int> colIndexArr;      // the grid columns (0-based, left to right) that remain
    KxArray<TextTableRow*> rowArr; // the remaining rows, top first, owned
};

class CTableCreate {
public:
    using Rows = KxArray<CStringArray*>;

    CTableCreate() = default;
    CTableCreate(const CTableCreate&) = default;
    CTableCreate& operator=(const CTableCreate&) = default;
    virtual ~CTableCreate() = default;

    // Between the texts of one cell; empty unless another module sets it.
    static CString s_strMidAddTag;

    // All entities the selection's current kind selects (no class filter).
    static void Create(Rows& rows, const CRecogniseSelSet& selection);
    // Ids that cannot be opened are skipped.
    static void Create(Rows& rows, const AcArray<AcDbObjectId>& ids);
    // Open entities, sorted by class: lines, polylines, attribute
    // definitions, texts, multiline texts; any other entity (a block
    // reference) gives the single-line texts it explodes into, never lines.
    static void Create(Rows& rows, const KxArray<AcDbEntity*>& entities);
    // Open lines, polylines (their straight segments), texts, multiline
    // texts (their lines) and attribute definitions (their tags).
    static void Create(Rows& rows, const KxArray<AcDbLine*>& lines, const KxArray<AcDbPolyline*>& plines,
                       const KxArray<AcDbText*>& texts, const KxArray<AcDbMText*>& mtexts,
                       const KxArray<AcDbAttributeDefinition*>& attdefs);
    // Ids of lines, polylines, texts and multiline texts; a polyline with any
    // arc segment gives no line at all here.
    static void Create(Rows& rows, const AcArray<AcDbObjectId>& lineIds,
                       const AcArray<AcDbObjectId>& plineIds, const AcArray<AcDbObjectId>& textIds,
                       const AcArray<AcDbObjectId>& mtextIds);
    // Merged segments (left to right, bottom to top) and texts.
    static void Create(Rows& rows, const KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcDbText*>& texts);
    // Column and row positions, ascending, and the texts.
    static void Create(Rows& rows, const AcArray<double>& xs, const AcArray<double>& ys,
                       const KxArray<AcDbText*>& texts);

    // Keeps the vertical and horizontal lines of the cluster of crossing
    // lines whose vertical lines span the largest rectangle (of equal ones
    // the first made); lines touching within 5 units cross. Removes the
    // others from the arrays (the caller still owns every segment). No
    // crossing at all empties both arrays.
    static void RemoveTableMinLine(KxArray<AcGeLineSeg3d*>& verticals, KxArray<AcGeLineSeg3d*>& horizontals);
    // Deletes the rows of no character, then drops the columns that are
    // empty in every row.
    static void RemoveEmpty(Rows& rows);
    // True when no cell holds a character (a row of no cells too).
    static bool IsEmpty(const CStringArray& cells);

    // As Create, keeping the grid: positions, the remaining columns and
    // each row's grid number. Empty columns are removed only when asked.
    static void GetTextTable(TextTable& table, const CRecogniseSelSet& selection, bool removeEmptyColumns);
    static void GetTextTable(TextTable& table, const AcArray<AcDbObjectId>& ids, bool removeEmptyColumns);

private:
    // The cell index of a value among ascending positions; -1 outside.
    static int GetPostion(const AcArray<double>& positions, double value);
    // The text of a cell of several texts.
    static CString GetTextString(const KxArray<AcDbText*>& texts);
    static void AddPos(AcArray<int>& to, const AcArray<int>& from);

    // The grid the table's lines give; false when they give none.
    static bool GridPositions(AcArray<double>& xs, AcArray<double>& ys, KxArray<AcGeLineSeg3d*>& segs,
                              const KxArray<AcDbText*>& texts);
    // The grid rows with a text, lowest first, each with its grid number.
    static void GridRows(KxArray<TextTableRow*>& rows, const AcArray<double>& xs, const AcArray<double>& ys,
                         const KxArray<AcDbText*>& texts);
    static void GetTextTable(TextTable& table, const KxArray<AcDbEntity*>& entities, bool removeEmptyColumns);
};
