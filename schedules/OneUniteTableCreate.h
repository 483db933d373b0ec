#pragma once
// COneUniteTableCreate: a drawn table whose cells may span several columns
// or rows (merged cells) read into the rows every schedule reads. Every
// column and row position keeps the lines that lie on it, so a cell ends at
// the first line that really bounds it on the right and at the top; a merged
// cell's text stands in every grid cell it covers.
//
// Positions: lines within d of a position's first line merge into it (d is
// the first text's height / 5), and a border position is added where the
// lines of the other direction run more than d beyond the outermost line
// (a missing outer border). Only the largest cluster of crossing lines
// counts (CTableCreate::RemoveTableMinLine). The texts of a cell are read in
// reading order (lines from the top down, within a line left to right) and
// joined without a separator. Empty rows and columns are removed; the top
// row comes first.
//
// The cell step replaces what the caller's array held; a run that stops
// before it (no line, no text, no crossing) leaves the array as it was.
//
// COneUniteTransTable: an abstract table type for other modules whose rows
// come from this reader on a window pick, or from a workbook.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "schedules/TransTableType.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbAttributeDefinition;
class AcDbEntity;
class AcDbLine;
class AcDbMText;
class AcDbPolyline;
class AcDbText;
class CRecogniseSelSet;

class COneUniteTableCreate {
public:
    using Rows = KxArray<CStringArray*>;

    // A column (x) or row (y) position and the table lines merged into it,
    // borrowed; none for an added border position.
    struct PosGeLines {
        double dPos = 0;
        KxArray<AcGeLineSeg3d*> geLines;
    };

    // All entities the selection's current kind selects.
    static void Create(Rows& rows, const CRecogniseSelSet& selection);
    // Ids that cannot be opened are skipped.
    static void Create(Rows& rows, const AcArray<AcDbObjectId>& ids);
    // Open entities by class: lines, polylines, attribute definitions, texts,
    // multiline texts; the texts of any other entity (a block reference).
    static void Create(Rows& rows, const KxArray<AcDbEntity*>& entities);
    static void Create(Rows& rows, const KxArray<AcDbLine*>& lines, const KxArray<AcDbPolyline*>& plines,
                       const KxArray<AcDbText*>& texts, const KxArray<AcDbMText*>& mtexts,
                       const KxArray<AcDbAttributeDefinition*>& attdefs);
    // Merged segments and texts.
    static void Create(Rows& rows, const KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcDbText*>& texts);

    // Reading order: from the top line down (texts within a third of the
    // first text's height of each other stand on one line), then left to right.
    static void SortText(KxArray<AcDbText*>& texts);

private:
    using Positions = KxArray<PosGeLines*>;
    static void Create(Rows& rows, const Positions& xs, const Positions& ys, const KxArray<AcDbText*>& texts);
    // Positions of lines sorted along the axis; x for vertical lines, y for
    // horizontal ones.
    static void CreateXPosArr(Positions& out, const KxArray<AcGeLineSeg3d*>& verticals, double minX,
                              double maxX);
    static void CreateYPosArr(Positions& out, const KxArray<AcGeLineSeg3d*>& horizontals, double minY,
                              double maxY);
    static void GetHorXMaxMin(const KxArray<AcGeLineSeg3d*>& horizontals, double& maxX, double& minX);
    static void GetVerYMaxMin(const KxArray<AcGeLineSeg3d*>& verticals, double& maxY, double& minY);

    // The merging distance of positions, the border test and the slack of
    // the edge tests; set by every run.
    static double s_dSameLineMaxDist;
};

class COneUniteTransTable : public ITransTableType {
public:
    COneUniteTransTable() = default;
    ~COneUniteTransTable() override = default;
    // The rows of a workbook, or of a window the user picks; true in every
    // case, a cancelled pick leaving no rows.
    bool GetTableDatas(KxArray<CStringArray*>& rows, bool fromExcel) override;
};
