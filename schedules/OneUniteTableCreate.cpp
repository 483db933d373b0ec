#include "schedules/OneUniteTableCreate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/LineGeAction.h"
#include "schedules/CreateTableFromExcel.h"
#include "schedules/TableCreate.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"

double COneUniteTableCreate::s_dSameLineMaxDist = 10.0;

namespace {

struct Placed {
    AcDbText* text;
    AcGePoint3d centre;
};

} // namespace

void COneUniteTableCreate::Create(Rows& rows, const CRecogniseSelSet& selection) {
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, CString());
    Create(rows, ids);
}

void COneUniteTableCreate::Create(Rows& rows, const AcArray<AcDbObjectId>& ids) {
    KxArray<AcDbEntity*> entities;
    entities.OpenIds(ids); // ids that cannot be opened are skipped
    Create(rows, entities);
    entities.CloseAll();
}

void COneUniteTableCreate::Create(Rows& rows, const KxArray<AcDbEntity*>& entities) {
    KxArray<AcDbLine*> lines;
    KxArray<AcDbPolyline*> plines;
    KxArray<AcDbText*> texts;
    KxArray<AcDbMText*> mtexts;
    KxArray<AcDbAttributeDefinition*> attdefs;
    KxArray<AcDbEntity*> others;
    for (AcDbEntity* e : entities) {
        if (!e)
            continue;
        if (e->isKindOf(AcDbLine::desc()))
            lines.append(static_cast<AcDbLine*>(e));
        else if (e->isKindOf(AcDbPolyline::desc()))
            plines.append(static_cast<AcDbPolyline*>(e));
        else if (e->isKindOf(AcDbAttributeDefinition::desc()))
            attdefs.append(static_cast<AcDbAttributeDefinition*>(e));
        else if (e->isKindOf(AcDbText::desc()))
            texts.append(static_cast<AcDbText*>(e));
        else if (e->isKindOf(AcDbMText::desc()))
            mtexts.append(static_cast<AcDbMText*>(e));
        else
            others.append(e);
    }
    // The texts of block references and the like follow every plain text.
    KxArray<AcDbText*> made;
    if (!others.isEmpty())
        CTextManage::GetTexts(made, others, true, true);
    texts.append(made);
    Create(rows, lines, plines, texts, mtexts, attdefs);
    made.DeleteAll();
}

void COneUniteTableCreate::Create(Rows& rows, const KxArray<AcDbLine*>& lines,
                                  const KxArray<AcDbPolyline*>& plines, const KxArray<AcDbText*>& texts,
                                  const KxArray<AcDbMText*>& mtexts,
                                  const KxArray<AcDbAttributeDefinition*>& attdefs) {
    KxArray<AcGeLineSeg3d*> segs;
    CLineGeAction::PolyLine2GeLine(segs, plines);
    CLineGeAction::DbLine2GeLine(segs, lines);
    CLineGeAction::UniteGeLineSeg(segs);
    KxArray<AcDbText*> all, parts, tags;
    all.append(texts);
    CTextManage::GetTextsFromMText(parts, mtexts);
    CTextManage::GetTextsFromATBText(tags, attdefs);
    all.append(parts);
    all.append(tags);
    Create(rows, segs, all);
    segs.DeleteAll();
    parts.DeleteAll();
    tags.DeleteAll();
}

void COneUniteTableCreate::Create(Rows& rows, const KxArray<AcGeLineSeg3d*>& segs,
                                  const KxArray<AcDbText*>& texts) {
    if (segs.isEmpty() || texts.isEmpty() || !texts.first())
        return;
    s_dSameLineMaxDist = texts.first()->height() / 5.0;
    KxArray<AcGeLineSeg3d*> groups[3];
    CLineGeAction::GeLineGrouping(groups, segs);
    KxArray<AcGeLineSeg3d*>& horizontals = groups[1];
    KxArray<AcGeLineSeg3d*>& verticals = groups[2];
    // Before sorting: the clusters arise in the order the lines were drawn.
    CTableCreate::RemoveTableMinLine(verticals, horizontals);
    if (horizontals.isEmpty() || verticals.isEmpty())
        return;
    CLineGeAction::SortByX(verticals);
    CLineGeAction::SortByY(horizontals);
    double maxX = 0, minX = 0, maxY = 0, minY = 0;
    GetHorXMaxMin(horizontals, maxX, minX);
    GetVerYMaxMin(verticals, maxY, minY);
    Positions xs, ys;
    CreateXPosArr(xs, verticals, minX, maxX);
    CreateYPosArr(ys, horizontals, minY, maxY);
    Create(rows, xs, ys, texts);
    CTableCreate::RemoveEmpty(rows);
    xs.DeleteAll();
    ys.DeleteAll();
}

void COneUniteTableCreate::GetHorXMaxMin(const KxArray<AcGeLineSeg3d*>& horizontals, double& maxX,
                                         double& minX) {
    bool first = true;
    for (const AcGeLineSeg3d* h : horizontals)
        for (const AcGePoint3d& p : {h->startPoint(), h->endPoint()}) {
            maxX = first ? p.x : std::max(maxX, p.x);
            minX = first ? p.x : std::min(minX, p.x);
            first = false;
        }
}

void COneUniteTableCreate::GetVerYMaxMin(const KxArray<AcGeLineSeg3d*>& verticals, double& maxY,
                                         double& minY) {
    bool first = true;
    for (const AcGeLineSeg3d* v : verticals)
        for (const AcGePoint3d& p : {v->startPoint(), v->endPoint()}) {
            maxY = first ? p.y : std::max(maxY, p.y);
            minY = first ? p.y : std::min(minY, p.y);
            first = false;
        }
}

namespace {

// The positions of lines sorted by their start along one axis.
template <class Along>
void PositionsOf(KxArray<COneUniteTableCreate::PosGeLines*>& out, const KxArray<AcGeLineSeg3d*>& lines,
                 double low, double high, double d, Along along) {
    if (lines.isEmpty())
        return;
    auto add = [&](double at) {
        auto* p = new COneUniteTableCreate::PosGeLines;
        p->dPos = at;
        out.append(p);
    };
    const double a = along(lines.first()->startPoint());
    if (a > low + d)
        add(low);
    add(a);
    out.last()->geLines.append(lines.first());
    for (int i = 1; i < lines.length(); ++i) {
        const double b = along(lines[i]->startPoint());
        if (b > out.last()->dPos + d)
            add(b);
        out.last()->geLines.append(lines[i]);
    }
    if (high > out.last()->dPos + d)
        add(high);
}

} // namespace

void COneUniteTableCreate::CreateXPosArr(Positions& out, const KxArray<AcGeLineSeg3d*>& verticals,
                                         double minX, double maxX) {
    PositionsOf(out, verticals, minX, maxX, s_dSameLineMaxDist, [](const AcGePoint3d& p) { return p.x; });
}

void COneUniteTableCreate::CreateYPosArr(Positions& out, const KxArray<AcGeLineSeg3d*>& horizontals,
                                         double minY, double maxY) {
    PositionsOf(out, horizontals, minY, maxY, s_dSameLineMaxDist, [](const AcGePoint3d& p) { return p.y; });
}

void COneUniteTableCreate::Create(Rows& rows, const Positions& xs, const Positions& ys,
                                  const KxArray<AcDbText*>& texts) {
    rows.DeleteAll();
    const int n = xs.length() - 1, m = ys.length() - 1;
    if (n < 1 || m < 1)
        return;
    for (int r = 0; r < m; ++r) {
        auto* row = new CStringArray();
        row->SetSize(n);
        rows.append(row);
    }
    std::vector<char> visited(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), 0);
    auto seen = [&](int r, int c) -> char& {
        return visited[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                       static_cast<std::size_t>(c)];
    };
    std::vector<Placed> working;
    for (AcDbText* t : texts) {
        if (!t)
            continue;
        TextBoxData box;
        CTextManage::GetTextBox(box, t);
        working.push_back(Placed{t, box.ptCenter});
    }
    const double d = s_dSameLineMaxDist;
    for (int r = 0; r < m && !working.empty(); ++r) {
        for (int c = 0; c < n && !working.empty(); ++c) {
            if (seen(r, c))
                continue;
            const double left = xs[c]->dPos, bottom = ys[r]->dPos;
            // Right edge: the first column line that rises from this cell's bottom.
            int right = n;
            for (int k = c + 1; k <= n && right == n; ++k)
                for (const AcGeLineSeg3d* v : xs[k]->geLines) {
                    const double lo = std::min(v->startPoint().y, v->endPoint().y);
                    const double hi = std::max(v->startPoint().y, v->endPoint().y);
                    if (lo - d < bottom && bottom < hi - d) {
                        right = k;
                        break;
                    }
                }
            // Top edge: the first row line that runs right from this cell's left.
            int top = m;
            for (int k = r + 1; k <= m && top == m; ++k)
                for (const AcGeLineSeg3d* h : ys[k]->geLines) {
                    const double lo = std::min(h->startPoint().x, h->endPoint().x);
                    const double hi = std::max(h->startPoint().x, h->endPoint().x);
                    if (lo - d < left && left < hi - d) {
                        top = k;
                        break;
                    }
                }
            const double rightX = xs[right]->dPos, topY = ys[top]->dPos;
            KxArray<AcDbText*> inside;
            for (std::size_t i = 0; i < working.size();) {
                const AcGePoint3d& p = working[i].centre;
                if (left <= p.x && p.x <= rightX && bottom <= p.y && p.y <= topY) {
                    inside.append(working[i].text);
                    working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
            SortText(inside);
            CString text;
            for (const AcDbText* t : inside)
                text += CString(t->textStringConst());
            text.Trim();
            for (int rr = r; rr < top; ++rr)
                for (int cc = c; cc < right; ++cc) {
                    seen(rr, cc) = 1;
                    rows[rr]->SetAt(cc, text);
                }
        }
    }
    CTableCreate::RemoveEmpty(rows);
    rows.reverse();
}

void COneUniteTableCreate::SortText(KxArray<AcDbText*>& texts) {
    if (texts.length() < 2)
        return;
    const double tol = texts.first()->height() / 3.0;
    for (int i = 0; i < texts.length(); ++i) {
        int best = i;
        for (int j = i + 1; j < texts.length(); ++j) {
            const AcGePoint3d b = texts[best]->position(), p = texts[j]->position();
            const bool sameLine = std::fabs(p.y - b.y) <= tol;
            if ((sameLine && p.x < b.x) || (!sameLine && p.y > b.y))
                best = j;
        }
        if (best != i)
            std::swap(texts[i], texts[best]);
    }
}

bool COneUniteTransTable::GetTableDatas(KxArray<CStringArray*>& rows, bool fromExcel) {
    if (fromExcel) {
        CCreateTableFromExcel::Create(rows);
        return true;
    }
    CRecogniseSelSet selection;
    if (selection.SelectWindows(L"\n拾取第一点:", L"\n拾取对角点:")) {
        selection.SetSelType(CRecogniseSelSet::kSelCrossing);
        COneUniteTableCreate::Create(rows, selection);
    }
    return true;
}
