/*
 * Reads a drawn table into rows of strings through a chain of Create overloads, each reducing its
 * input to what the next one takes. Ids are opened, entities sorted by class, rules turned into
 * segments and contents into plain texts; GridPositions then turns the segments into column and
 * row positions. GridRows puts each text into a cell, and the last overload copies the strings
 * out, drops what is empty and turns the order round. In between, only bare text pointers are
 * held, so an overload that opens or makes objects releases them after the inner call has
 * returned.
 */
#include "schedules/TableCreate.h"

#include <algorithm>
#include <vector>

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/LineGeAction.h"
#include "schedules/TableRecognise.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"

// Static, so one value serves every table read: with "/" set, the texts A and B of one cell read
// as A/B.
CString CTableCreate::s_strMidAddTag;

namespace {

// Texts of a cell, borrowed from the text list.
using CellTexts = std::vector<const AcDbText*>;

// The entities of each class, as the class test sorts them, with the texts
// made from other entities kept apart so that they can be deleted.
struct SortedEntities {
    KxArray<AcDbLine*> lines;
    KxArray<AcDbPolyline*> plines;
    KxArray<AcDbText*> texts;
    KxArray<AcDbMText*> mtexts;
    KxArray<AcDbAttributeDefinition*> attdefs;
    KxArray<AcDbEntity*> made; // texts exploded out of block references and the like
};

// The attribute definition test must stand before the text test: that class derives from AcDbText,
// so isKindOf would accept it there too. With attdefsAsTexts set it is meant to fall through and
// be taken as a text. Null entries are skipped.
void SortByClass(SortedEntities& out, const KxArray<AcDbEntity*>& entities, bool attdefsAsTexts) {
    for (AcDbEntity* e : entities) {
        if (!e)
            continue;
        if (e->isKindOf(AcDbLine::desc()))
            out.lines.append(static_cast<AcDbLine*>(e));
        else if (e->isKindOf(AcDbPolyline::desc()))
            out.plines.append(static_cast<AcDbPolyline*>(e));
        else if (!attdefsAsTexts && e->isKindOf(AcDbAttributeDefinition::desc()))
            out.attdefs.append(static_cast<AcDbAttributeDefinition*>(e));
        else if (e->isKindOf(AcDbText::desc()))
            out.texts.append(static_cast<AcDbText*>(e));
        else if (e->isKindOf(AcDbMText::desc()))
            out.mtexts.append(static_cast<AcDbMText*>(e));
        else
            CRecogniseSelSet::ExplodeGetEntity(out.made, e, AcDbText::desc());
    }
    // The texts made from other entities follow every plain text.
    for (AcDbEntity* e : out.made)
        out.texts.append(static_cast<AcDbText*>(e));
}

// Segments of the straight pieces of the polylines, then of the lines,
// merged in place.
void SegmentsOf(KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcDbLine*>& lines,
                const KxArray<AcDbPolyline*>& plines) {
    // Uniting comes last so that pieces drawn partly as polylines and partly as lines are merged
    // in one pass.
    CLineGeAction::PolyLine2GeLine(segs, plines);
    CLineGeAction::DbLine2GeLine(segs, lines);
    CLineGeAction::UniteGeLineSeg(segs);
}

// The entities of the ids, open for reading; closed by CloseAll.
void OpenAll(KxArray<AcDbEntity*>& entities, const AcArray<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids) {
        if (id.isNull() || !id.isValid())
            continue;
        AcDbEntity* e = nullptr;
        // Only what really opened enters the array, so CloseAll closes exactly the objects opened
        // here.
        if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk)
            entities.append(e);
    }
}

void CloseAll(KxArray<AcDbEntity*>& entities) {
    for (AcDbEntity* e : entities)
        if (e)
            e->close();
    entities.removeAll();
}

// Copies the strings into new arrays owned by the caller's list, then deletes the grid rows; their
// row numbers are lost at this point.
void MoveRows(CTableCreate::Rows& rows, KxArray<TextTableRow*>& grid) {
    for (TextTableRow* r : grid) {
        rows.append(new CStringArray());
        rows.last()->Copy(r->strCells);
    }
    grid.DeleteAll();
}

} // namespace

// ---------------------------------------------------------------- the forms

void CTableCreate::Create(Rows& rows, const CRecogniseSelSet& selection) {
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, CString());
    Create(rows, ids);
}

void CTableCreate::Create(Rows& rows, const AcArray<AcDbObjectId>& ids) {
    KxArray<AcDbEntity*> entities;
    OpenAll(entities, ids);
    Create(rows, entities);
    // Must follow Create: the sorted lists and the cells point straight at these open entities.
    CloseAll(entities);
}

void CTableCreate::Create(Rows& rows, const KxArray<AcDbEntity*>& entities) {
    SortedEntities sorted;
    SortByClass(sorted, entities, false);
    Create(rows, sorted.lines, sorted.plines, sorted.texts, sorted.mtexts, sorted.attdefs);
    // Only the exploded texts belong to this call. sorted.texts still lists the same pointers, so
    // nothing may read it after this; the other entities remain the caller's.
    sorted.made.DeleteAll();
}

void CTableCreate::Create(Rows& rows, const KxArray<AcDbLine*>& lines, const KxArray<AcDbPolyline*>& plines,
                          const KxArray<AcDbText*>& texts, const KxArray<AcDbMText*>& mtexts,
                          const KxArray<AcDbAttributeDefinition*>& attdefs) {
    KxArray<AcGeLineSeg3d*> segs;
    SegmentsOf(segs, lines, plines);
    KxArray<AcDbText*> all;
    // The caller's own texts go in first. GridPositions takes its tolerance from the first text's
    // height, and texts of one cell with equal x keep this order when joined.
    all.append(texts);
    KxArray<AcDbText*> parts, tags;
    CTextManage::GetTextsFromMText(parts, mtexts);
    CTextManage::GetTextsFromATBText(tags, attdefs);
    all.append(parts);
    all.append(tags);
    Create(rows, segs, all);
    // The segments and the texts made from multiline texts and attribute definitions are owned
    // here; the entries of texts are not, so the combined array is never deleted.
    segs.DeleteAll();
    parts.DeleteAll();
    tags.DeleteAll();
}

void CTableCreate::Create(Rows& rows, const AcArray<AcDbObjectId>& lineIds,
                          const AcArray<AcDbObjectId>& plineIds, const AcArray<AcDbObjectId>& textIds,
                          const AcArray<AcDbObjectId>& mtextIds) {
    KxArray<AcDbLine*> lines;
    lines.OpenIds(lineIds);
    KxArray<AcGeLineSeg3d*> segs;
    CLineGeAction::DbLine2GeLine(segs, lines);
    for (const AcDbObjectId& id : plineIds) {
        AcDbPolyline* pl = nullptr;
        if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // A polyline with an arc segment is no rule of a table here.
        if (!pl->hasBulges())
            CLineGeAction::PolyLine2GeLine(segs, pl);
        // It can be closed at once, since the rest of the work reads only the segments.
        pl->close();
    }
    CLineGeAction::UniteGeLineSeg(segs);
    lines.CloseAll();

    KxArray<AcDbText*> texts;
    texts.OpenIds(textIds);
    KxArray<AcDbMText*> mtexts;
    mtexts.OpenIds(mtextIds);
    KxArray<AcDbText*> parts;
    CTextManage::GetTextsFromMText(parts, mtexts);
    // The multiline texts are done with once their parts exist, but the plain texts stay open
    // until Create returns because the cells point at them.
    mtexts.CloseAll();
    KxArray<AcDbText*> all;
    all.append(texts);
    all.append(parts);
    Create(rows, segs, all);
    texts.CloseAll();
    parts.DeleteAll();
    segs.DeleteAll();
}

void CTableCreate::Create(Rows& rows, const KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcDbText*>& texts) {
    AcArray<double> xs, ys;
    // GridPositions takes a changeable array, so it is given a copy of the pointers; the caller's
    // array stays complete for deleting the segments.
    KxArray<AcGeLineSeg3d*> working;
    working.append(segs);
    // On failure rows is left as it came, neither cleaned nor reversed.
    if (!GridPositions(xs, ys, working, texts))
        return;
    Create(rows, xs, ys, texts);
}

void CTableCreate::Create(Rows& rows, const AcArray<double>& xs, const AcArray<double>& ys,
                          const KxArray<AcDbText*>& texts) {
    KxArray<TextTableRow*> grid;
    GridRows(grid, xs, ys, texts);
    MoveRows(rows, grid);
    // GridRows keeps a row as soon as it holds a text, even one without characters, so rows and
    // columns of empty strings are dropped here. The reversal then puts the top row first, as the
    // grid counts from the lowest.
    RemoveEmpty(rows);
    rows.reverse();
}

// ------------------------------------------------------------- the grid

bool CTableCreate::GridPositions(AcArray<double>& xs, AcArray<double>& ys, KxArray<AcGeLineSeg3d*>& segs,
                                 const KxArray<AcDbText*>& texts) {
    // The text check also guards texts.first() below, whose height is the tolerance for missing
    // side borders.
    if (segs.length() < 4 || texts.isEmpty())
        return false;
    KxArray<AcGeLineSeg3d*> groups[3];
    CLineGeAction::GeLineGrouping(groups, segs);
    KxArray<AcGeLineSeg3d*>& horizontals = groups[1];
    KxArray<AcGeLineSeg3d*>& verticals = groups[2];
    if (horizontals.isEmpty() || verticals.isEmpty())
        return false;
    // Sorting makes first() and last() the outermost lines and yields the ascending positions
    // GetPostion needs for its binary search.
    CLineGeAction::SortByX(verticals);
    CLineGeAction::SortByY(horizontals);
    RemoveTableMinLine(verticals, horizontals);
    // Checked again because RemoveTableMinLine empties both arrays when no lines cross.
    if (horizontals.isEmpty() || verticals.isEmpty())
        return false;

    // Within one text height of the outermost vertical line, the lowest
    // horizontal line's end is that line itself, not a missing border.
    const double h = texts.first()->height();
    const AcGeLineSeg3d* lowest = horizontals.first();
    const double left = std::min(lowest->startPoint().x, lowest->endPoint().x);
    const double right = std::max(lowest->startPoint().x, lowest->endPoint().x);
    // Supplies a left border that was not drawn. With h = 3 and the first vertical at x = 10, a
    // lowest line starting at 0 adds a column position at 0, while one starting at 8 adds none.
    // The right side works alike, and the order of the appends keeps xs ascending.
    if (left + h < verticals.first()->startPoint().x)
        xs.append(left);
    for (const AcGeLineSeg3d* v : verticals)
        xs.append(v->startPoint().x);
    if (right > verticals.last()->startPoint().x + h)
        xs.append(right);
    for (const AcGeLineSeg3d* hl : horizontals)
        ys.append(hl->startPoint().y);
    return true;
}

// A cell includes its lower line and excludes its upper one. Among 0, 10, 25 the value 10 gives
// cell 1, 24 gives cell 1 and 25 gives -1. Of two equal positions the search passes both, so the
// cell of no width between them never receives a text.
int CTableCreate::GetPostion(const AcArray<double>& positions, double value) {
    if (positions.isEmpty() || value < positions.first() || value > positions.last())
        return -1;
    // The first position above the value closes its cell; the last line is outside.
    const auto above = std::upper_bound(positions.begin(), positions.end(), value);
    if (above == positions.end())
        return -1;
    return static_cast<int>(above - positions.begin()) - 1;
}

void CTableCreate::GridRows(KxArray<TextTableRow*>& rows, const AcArray<double>& xs,
                            const AcArray<double>& ys, const KxArray<AcDbText*>& texts) {
    if (xs.length() < 2 || ys.length() < 2)
        return;
    const int n = xs.length() - 1, m = ys.length() - 1;
    // One flat array, row after row: with n = 3 columns, row 2 and column 1 are at index 7.
    std::vector<CellTexts> cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    for (const AcDbText* t : texts) {
        if (!t)
            continue;
        TextBoxData box;
        CTextManage::GetTextBox(box, t);
        const int col = GetPostion(xs, box.ptCenter.x), row = GetPostion(ys, box.ptCenter.y);
        // Titles and notes beside the grid are dropped here. A text reaching over several cells is
        // still put into one only.
        if (col < 0 || row < 0)
            continue;
        cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(col)]
            .push_back(t);
    }
    for (int r = 0; r < m; ++r) {
        bool any = false;
        auto row = std::make_unique<TextTableRow>();
        row->nRowIndex = r;
        for (int c = 0; c < n; ++c) {
            const CellTexts& list = cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                                          static_cast<std::size_t>(c)];
            // Counts texts, not characters. A row without any text is freed with its unique_ptr;
            // otherwise release() hands it to rows.
            any = any || !list.empty();
            if (list.empty()) {
                row->strCells.Add(CString());
            } else if (list.size() == 1) {
                row->strCells.Add(CTextManage::GetTextContent(list.front()));
            } else {
                KxArray<AcDbText*> several;
                for (const AcDbText* t : list)
                    several.append(const_cast<AcDbText*>(t));
                row->strCells.Add(GetTextString(several));
            }
        }
        if (any)
            rows.append(row.release());
    }
}

// Joins the texts from left to right by insertion point. Height plays no part, so the stable sort
// leaves stacked texts with the same x in list order.
CString CTableCreate::GetTextString(const KxArray<AcDbText*>& texts) {
    if (texts.isEmpty())
        return CString();
    if (texts.length() == 1) {
        CString only = CTextManage::GetTextContent(texts.first());
        only.Trim();
        return only;
    }
    std::vector<const AcDbText*> ordered(texts.begin(), texts.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const AcDbText* a, const AcDbText* b) { return a->position().x < b->position().x; });
    std::vector<CString> contents;
    for (const AcDbText* t : ordered)
        contents.push_back(CTextManage::GetTextContent(t));
    // A width and a height written as two texts.
    if (contents.size() == 2 && CTableRecognise::IsDigit(contents[0]) &&
        CTableRecognise::IsDigit(contents[1]))
        return contents[0] + L"×" + contents[1];
    // Two numbers have already returned, so 600 and 600 read as 600×600, while two texts that both
    // read A give a single A. Empty contents add no tag.
    CString result;
    bool started = false;
    for (const CString& c : contents) {
        if (c.IsEmpty())
            continue;
        if (!started) {
            result = c;
            started = true;
        } else if (c != result) {
            result = result + s_strMidAddTag + c;
        }
    }
    return result;
}

// Adds the numbers not yet present and keeps the order: {0, 2} with {2, 3} becomes {0, 2, 3}.
void CTableCreate::AddPos(AcArray<int>& to, const AcArray<int>& from) {
    for (int i : from)
        if (!to.contains(i))
            to.append(i);
}

// ---------------------------------------------------------- empty removal

bool CTableCreate::IsEmpty(const CStringArray& cells) {
    // Tests length only, so a cell holding just a space counts as filled.
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        if (!cells[i].IsEmpty())
            return false;
    return true;
}

void CTableCreate::RemoveEmpty(Rows& rows) {
    // Runs backwards so that removeAt does not shift rows still to be visited. Null rows go as
    // well, which lets the column pass below use every row without a check.
    for (int i = rows.length() - 1; i >= 0; --i) {
        if (!rows[i] || IsEmpty(*rows[i])) {
            delete rows[i];
            rows.removeAt(i);
        }
    }
    if (rows.isEmpty())
        return;
    // The first row sets how many columns are looked at; rows from GridRows all have the same
    // number of cells. An empty column is removed from every row at once, so the cells stay
    // aligned.
    for (INT_PTR c = rows.first()->GetSize() - 1; c >= 0; --c) {
        bool empty = true;
        for (const CStringArray* r : rows)
            if (c < r->GetSize() && !r->GetAt(c).IsEmpty()) {
                empty = false;
                break;
            }
        if (!empty)
            continue;
        for (CStringArray* r : rows)
            if (c < r->GetSize())
                r->RemoveAt(c);
    }
}
