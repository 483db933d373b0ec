// CTableCreate: the cluster of crossing lines that is the table, and the
// reading that keeps the grid (GetTextTable).

#include <algorithm>
#include <numeric>
#include <vector>

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/LineGeAction.h"
#include "schedules/TableCreate.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"

namespace {

// Lines that come this close still cross (a T-joint drawn a little short).
constexpr double kCrossingTol = 5.0;

// One connected group of lines. Both lists hold indexes into the caller's arrays, so those arrays
// must keep their order until the groups are done. Horizontal lines have no part in the box, so a
// long stray one makes no cluster larger.
struct Cluster {
    double minX = 0, minY = 0, maxX = 0, maxY = 0; // of its vertical lines' end points
    std::vector<int> verticals;
    std::vector<int> horizontals;
    bool alive = true;

    void Extend(const AcGePoint3d& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    double Area() const { return (maxX - minX) * (maxY - minY); }
};

} // namespace

// Keeps the connected group with the largest box and drops the other lines. Vertical lines must
// run upwards and horizontal ones level and left to right, because the start point is read as the
// lower or left end without a check. Dropped segments leave the arrays but are not deleted, so the
// caller needs another list that still holds them.
void CTableCreate::RemoveTableMinLine(KxArray<AcGeLineSeg3d*>& verticals,
                                      KxArray<AcGeLineSeg3d*>& horizontals) {
    if (verticals.isEmpty() || horizontals.isEmpty())
        return;
    const double t = kCrossingTol;
    // The horizontal lines by height, so that each vertical line looks only
    // at those within its span.
    std::vector<int> byY(static_cast<std::size_t>(horizontals.length()));
    std::iota(byY.begin(), byY.end(), 0);
    // Indexes are sorted, not segments, so owner and the clusters can name a horizontal line by
    // its place in the caller's array.
    std::stable_sort(byY.begin(), byY.end(), [&](int a, int b) {
        return horizontals[a]->startPoint().y < horizontals[b]->startPoint().y;
    });

    std::vector<Cluster> clusters;
    // Cluster index of each horizontal line, -1 until a vertical line touches it. Two vertical
    // lines that touch the same horizontal line meet through this entry.
    std::vector<int> owner(static_cast<std::size_t>(horizontals.length()), -1);
    for (int vi = 0; vi < verticals.length(); ++vi) {
        const AcGeLineSeg3d* v = verticals[vi];
        const double x = v->startPoint().x, y0 = v->startPoint().y, y1 = v->endPoint().y;
        // For a vertical line from y 100 to 400 and the tolerance of 5, the search starts at the
        // first horizontal line at 95 or higher, and the loop ends at the first one above 405.
        auto from = std::lower_bound(byY.begin(), byY.end(), y0 - t, [&](int h, double value) {
            return horizontals[h]->startPoint().y < value;
        });
        std::vector<int> touching;
        for (auto it = from; it != byY.end(); ++it) {
            const AcGeLineSeg3d* h = horizontals[*it];
            const double y = h->startPoint().y;
            if (y - t > y1)
                break;
            if (h->endPoint().x >= x - t && h->startPoint().x <= x + t && y0 <= y + t)
                touching.push_back(*it);
        }
        if (touching.empty())
            continue;
        std::sort(touching.begin(), touching.end());
        // The clusters holding one of them, first made first.
        std::vector<int> holders;
        for (int h : touching)
            if (owner[static_cast<std::size_t>(h)] >= 0)
                holders.push_back(owner[static_cast<std::size_t>(h)]);
        std::sort(holders.begin(), holders.end());
        holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
        int target = -1;
        if (holders.empty()) {
            clusters.push_back(Cluster{});
            target = static_cast<int>(clusters.size()) - 1;
            Cluster& c = clusters.back();
            // The box has to start on the line itself; from the default zeros it would stretch to
            // the origin and distort the comparison of areas.
            c.minX = c.maxX = v->startPoint().x;
            c.minY = c.maxY = v->startPoint().y;
        } else {
            target = holders.front();
        }
        Cluster& c = clusters[static_cast<std::size_t>(target)];
        c.Extend(v->startPoint());
        c.Extend(v->endPoint());
        c.verticals.push_back(vi);
        // Takes over lines without an owner and lines of clusters about to be merged. The merge
        // appends the latter a second time, which does not matter because the list only sets flags
        // in keepH.
        for (int h : touching)
            if (owner[static_cast<std::size_t>(h)] != target) {
                owner[static_cast<std::size_t>(h)] = target;
                c.horizontals.push_back(h);
            }
        // This vertical line joins clusters that were separate so far. If it touches horizontals
        // of clusters 0 and 1, holders is {0, 1} and cluster 1 is moved into cluster 0.
        for (std::size_t k = 1; k < holders.size(); ++k) {
            Cluster& other = clusters[static_cast<std::size_t>(holders[k])];
            Cluster& into = clusters[static_cast<std::size_t>(target)];
            into.minX = std::min(into.minX, other.minX);
            into.minY = std::min(into.minY, other.minY);
            into.maxX = std::max(into.maxX, other.maxX);
            into.maxY = std::max(into.maxY, other.maxY);
            into.verticals.insert(into.verticals.end(), other.verticals.begin(), other.verticals.end());
            for (int h : other.horizontals) {
                owner[static_cast<std::size_t>(h)] = target;
                into.horizontals.push_back(h);
            }
            // The emptied slot stays in place, since erasing it would shift the indexes stored in
            // owner.
            other = Cluster{};
            other.alive = false;
        }
    }

    // On equal areas the cluster made first wins. One with a single vertical line has area 0, yet
    // still wins when nothing is larger.
    const Cluster* winner = nullptr;
    for (const Cluster& c : clusters)
        if (c.alive && (!winner || c.Area() > winner->Area()))
            winner = &c;
    if (!winner) {
        verticals.removeAll();
        horizontals.removeAll();
        return;
    }
    std::vector<bool> keepV(static_cast<std::size_t>(verticals.length()), false);
    std::vector<bool> keepH(static_cast<std::size_t>(horizontals.length()), false);
    for (int i : winner->verticals)
        keepV[static_cast<std::size_t>(i)] = true;
    for (int i : winner->horizontals)
        keepH[static_cast<std::size_t>(i)] = true;
    // Goes from the back so that the indexes still to be visited keep matching their flags.
    for (int i = verticals.length() - 1; i >= 0; --i)
        if (!keepV[static_cast<std::size_t>(i)])
            verticals.removeAt(i);
    for (int i = horizontals.length() - 1; i >= 0; --i)
        if (!keepH[static_cast<std::size_t>(i)])
            horizontals.removeAt(i);
}

// ------------------------------------------------------------ GetTextTable

void CTableCreate::GetTextTable(TextTable& table, const CRecogniseSelSet& selection,
                                bool removeEmptyColumns) {
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, CString());
    GetTextTable(table, ids, removeEmptyColumns);
}

void CTableCreate::GetTextTable(TextTable& table, const AcArray<AcDbObjectId>& ids, bool removeEmptyColumns) {
    table.idArr.append(ids);
    KxArray<AcDbEntity*> entities;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (!id.isNull() && acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk)
            entities.append(e);
    }
    // The entities have to stay open through this call, which reads them by raw pointer.
    GetTextTable(table, entities, removeEmptyColumns);
    for (AcDbEntity* e : entities)
        e->close();
}

void CTableCreate::GetTextTable(TextTable& table, const KxArray<AcDbEntity*>& entities,
                                bool removeEmptyColumns) {
    // An attribute definition counts as a text here: its tag, its own box.
    KxArray<AcDbLine*> lines;
    KxArray<AcDbPolyline*> plines;
    KxArray<AcDbText*> texts;
    KxArray<AcDbMText*> mtexts;
    KxArray<AcDbEntity*> made;
    for (AcDbEntity* e : entities) {
        if (e->isKindOf(AcDbLine::desc()))
            lines.append(static_cast<AcDbLine*>(e));
        else if (e->isKindOf(AcDbPolyline::desc()))
            plines.append(static_cast<AcDbPolyline*>(e));
        else if (e->isKindOf(AcDbText::desc()))
            texts.append(static_cast<AcDbText*>(e));
        else if (e->isKindOf(AcDbMText::desc()))
            mtexts.append(static_cast<AcDbMText*>(e));
        else
            CRecogniseSelSet::ExplodeGetEntity(made, e, AcDbText::desc());
    }
    for (AcDbEntity* e : made)
        texts.append(static_cast<AcDbText*>(e));
    KxArray<AcDbText*> parts;
    CTextManage::GetTextsFromMText(parts, mtexts);
    texts.append(parts);

    KxArray<AcGeLineSeg3d*> segs;
    CLineGeAction::PolyLine2GeLine(segs, plines);
    CLineGeAction::DbLine2GeLine(segs, lines);
    CLineGeAction::UniteGeLineSeg(segs);
    // The grid search gets a copy of the pointer list, so segs still holds every segment for
    // DeleteAll even when working loses some.
    KxArray<AcGeLineSeg3d*> working;
    working.append(segs);
    if (GridPositions(table.xPosArr, table.yPosArr, working, texts)) {
        // Four x positions bound three columns, giving 0, 1, 2. If column 1 is removed below, 0, 2
        // remain and still point into xPosArr, which is not shortened. Removal goes by position,
        // so colIndexArr must be empty on entry.
        for (int c = 0; c + 1 < table.xPosArr.length(); ++c)
            table.colIndexArr.append(c);
        KxArray<TextTableRow*> grid;
        GridRows(grid, table.xPosArr, table.yPosArr, texts);
        for (int i = grid.length() - 1; i >= 0; --i)
            if (IsEmpty(grid[i]->strCells)) {
                delete grid[i];
                grid.removeAt(i);
            }
        if (removeEmptyColumns && !grid.isEmpty()) {
            // The first row's cell count serves for every row, so all rows must be equally long.
            for (INT_PTR c = grid.first()->strCells.GetSize() - 1; c >= 0; --c) {
                bool empty = true;
                for (const TextTableRow* r : grid)
                    if (!r->strCells[c].IsEmpty()) {
                        empty = false;
                        break;
                    }
                if (!empty)
                    continue;
                for (TextTableRow* r : grid)
                    r->strCells.RemoveAt(c);
                table.colIndexArr.removeAt(static_cast<int>(c));
            }
        }
        grid.reverse();
        table.rowArr.append(grid);
    }
    // Reached with or without a grid. texts mixes the caller's entities with those of parts and
    // made, so only the lists that own the new objects are deleted.
    segs.DeleteAll();
    parts.DeleteAll();
    made.DeleteAll();
}
