/*
 * Turns loose line segments into records of a width and a centre line, and afterwards moves the
 * ends of centres to where they meet. Cal sorts the segments into parallel groups; CalOneGroup
 * turns a slanted group level, and CalHorVerGroup merges its lines, picks the pairs and joins
 * their centres. RemoveInvalid then thins the records of all groups together. CreateCenter is a
 * separate step on finished records and needs their final widths and centres. Throughout, mode 0
 * means lines along x and mode 1 lines along y, and arrays of raw pointers own what they hold:
 * whatever is taken out is deleted or handed on.
 */
#pragma once
// The line-pair search and CreateCenter written as the plain scans they are
// defined as: every group reference tested in group order, merge scans
// that restart after every merge, the removal of short pieces by a scan
// over every two other lines, candidates by the sorted scan that stops past
// the widest width, unions of centres that restart, the containment cleanup
// over the whole list, and the pairwise meetings of all pairs i < j. The
// library's indexed steps must give exactly these records in this order;
// the differential test compares the two on random plans. The selection
// passes are the library's own (they index nothing).

#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantLine.h"
#include "pairs/EquidistantLineCal.h"
#include "pairs/LineSelection.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"
#include "geometry/ArcGeAction.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineGeAction.h"
#include "geometry/TransToPolyline.h"
#include "services/RecogniseComFun.h"
#include "suite/BaseOpsLib/KxCast.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/ProjectArxLib/ProjectArx.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace pairoracle {

inline double Along(const AcGePoint3d& p, bool useX) {
    return useX ? p.x : p.y;
}

// Joins lines at nearly the same height whose spans overlap or lie within the allowed gap. The
// distance across is measured from the first line of each run, whose position the result keeps, so
// a row of slightly shifted lines cannot drift away step by step.
inline void UniteLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule, int mode) {
    if (mode == 0)
        CLineGeAction::SortByY(group);
    else
        CLineGeAction::SortByX(group);
    auto across = [mode](const AcGePoint3d& p) { return mode == 0 ? p.y : p.x; };
    auto along = [mode](const AcGePoint3d& p) { return mode == 0 ? p.x : p.y; };
    for (int i = 0; i < group.length(); ++i) {
        const double c = across(group[i]->startPoint());
        double x1 = std::min(along(group[i]->startPoint()), along(group[i]->endPoint()));
        double x2 = std::max(along(group[i]->startPoint()), along(group[i]->endPoint()));
        for (int j = i + 1; j < group.length();) {
            // Stopping here relies on the sort above: every later line lies at least as far
            // across.
            if (across(group[j]->startPoint()) - c > rule.m_dUniteLineTol)
                break;
            const double a = std::min(along(group[j]->startPoint()), along(group[j]->endPoint()));
            const double b = std::max(along(group[j]->startPoint()), along(group[j]->endPoint()));
            // Whichever span starts first must reach the other's start, give or take the gap. With
            // a gap of 10, 0 to 100 and 108 to 200 merge into 0 to 200, since 108 <= 110.
            const bool merged = x1 > a ? x1 <= b + rule.m_dUniteGap : a <= x2 + rule.m_dUniteGap;
            if (merged) {
                x1 = std::min(x1, a);
                x2 = std::max(x2, b);
                delete group[j];
                group.removeAt(j);
                // The widened span may now reach lines that were passed over before, so the scan
                // begins again behind i.
                j = i + 1;
                continue;
            }
            ++j;
        }
        // Done for unmerged lines too. Every line leaves with its start at the lower end and both
        // ends at one position, and CalHorVerGroup reads the start and end as lower and upper
        // bound without comparing them.
        if (mode == 0)
            group[i]->set(AcGePoint3d(x1, c, 0), AcGePoint3d(x2, c, 0));
        else
            group[i]->set(AcGePoint3d(c, x1, 0), AcGePoint3d(c, x2, 0));
    }
}

// Drops a piece lying between two longer lines whose spans pass the contains test. One of the two
// has to be longer than the piece, the other more than twice as long.
inline void RemoveShortBetweenTwo(KxArray<AcGeLineSeg3d*>& group, double d, int mode) {
    auto lo = [&](int i) {
        const AcGePoint3d a = group[i]->startPoint(), b = group[i]->endPoint();
        return mode == 0 ? std::min(a.x, b.x) : std::min(a.y, b.y);
    };
    auto hi = [&](int i) {
        const AcGePoint3d a = group[i]->startPoint(), b = group[i]->endPoint();
        return mode == 0 ? std::max(a.x, b.x) : std::max(a.y, b.y);
    };
    auto across = [&](int i) { return mode == 0 ? group[i]->startPoint().y : group[i]->startPoint().x; };
    auto contains = [&](int j, int i) {
        return lo(j) < lo(i) && (mode == 0 ? hi(j) > hi(i) : hi(j) > lo(i));
    };
    for (int i = 0; i < group.length();) {
        bool removed = false;
        const double len = group[i]->length();
        for (int j = 0; j < group.length() && !removed; ++j) {
            if (j == i || !(group[j]->length() > len) || !contains(j, i))
                continue;
            for (int k = 0; k < group.length() && !removed; ++k) {
                if (k == i || k == j)
                    continue;
                const AcGePoint3d sj = group[j]->startPoint(), sk = group[k]->startPoint();
                // The limit applies to the start points in both directions, so two lines close
                // together across are still rejected when their starts lie further than d apart
                // along their length.
                if (std::fabs(sk.x - sj.x) > d || std::fabs(sk.y - sj.y) > d || !contains(k, i))
                    continue;
                const double a = across(j), b = across(k), c = across(i);
                // Strictly between: a piece level with one of the two lines stays.
                if (!(std::min(a, b) < c && c < std::max(a, b)))
                    continue;
                // It does not matter which of the two is the long one, as every pair is tried both
                // ways round. For a piece of 100, lines of 150 and 201 suffice, found with the 201
                // as k.
                if (group[k]->length() > 2.0 * len)
                    removed = true;
            }
        }
        if (removed) {
            // The next piece moves into this place, so i must not advance.
            delete group[i];
            group.removeAt(i);
        } else {
            ++i;
        }
    }
}

// Joins centres of equal width that lie on one line no more than g apart. The result is 0 on every
// path; the number of records left is read from the array.
inline int UniteOneGroupLine(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol, double g) {
    if (pairs.length() < 2)
        return 0;
    const AcGeVector3d first = pairs[0]->GetCenterEndPt() - pairs[0]->GetCenterStartPt();
    // The first centre decides the axis for all, which holds because the records come from one
    // group and are parallel.
    const bool useX = std::fabs(first.x) > std::fabs(first.y);
    for (int i = 0; i < pairs.length(); ++i) {
        AcGeLineSeg3d& ci = static_cast<CEquidistantLine*>(pairs[i])->m_CenterLine;
        for (int j = i + 1; j < pairs.length();) {
            const AcGeLineSeg3d& cj = static_cast<CEquidistantLine*>(pairs[j])->m_CenterLine;
            const AcGePoint3d a = ci.startPoint(), b = ci.endPoint();
            // Testing one point of the other centre is enough to find it on the same line, given
            // that the two are parallel.
            if (pairs[j]->m_nWidth == pairs[i]->m_nWidth && AcGeLine3d(a, b).isOn(cj.startPoint(), tol) &&
                ci.distanceTo(cj, AcGeContext::gTol) <= g) {
                // Takes the lower start and the upper end, so centres must run in ascending order.
                // 0 to 300 and 320 to 900 become 0 to 900 if g is at least 20.
                const AcGePoint3d start = Along(cj.startPoint(), useX) > Along(a, useX) ? a : cj.startPoint();
                const AcGePoint3d end = Along(b, useX) > Along(cj.endPoint(), useX) ? b : cj.endPoint();
                ci.set(start, end);
                delete pairs[j];
                pairs.removeAt(j);
                // Starts over with the grown centre, whose ends are read anew in each round, so
                // that centres out of reach before can now join.
                j = i + 1;
                continue;
            }
            ++j;
        }
    }
    return 0;
}

// Appends the records found to pairs and returns how many there are after joining. The group is
// changed on the way: lines are merged, removed and straightened, and the caller still has to
// delete the rest.
inline int CalHorVerGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                          const CEquidistantTol& rule, int mode) {
    if (group.length() < 2)
        return 0;
    UniteLines(group, rule, mode);
    if (group.length() < 2)
        return 0;
    // Has to follow the merge, or the pieces of one long line would be judged by their single
    // lengths and might be dropped.
    RemoveShortBetweenTwo(group, 405.0, mode);
    const int n = group.length();
    if (n < 2)
        return 0;
    double maxW, minW;
    if (!rule.GetWidthRange(maxW, minW))
        return 0;
    std::vector<double> pos(n), s(n), e(n);
    for (int k = 0; k < n; ++k) {
        const AcGePoint3d a = group[k]->startPoint(), b = group[k]->endPoint();
        pos[k] = mode == 0 ? a.y : a.x;
        s[k] = mode == 0 ? a.x : a.y;
        e[k] = mode == 0 ? b.x : b.y;
    }
    using kx::pairs::SuperData;
    std::vector<std::unique_ptr<SuperData>> all;
    std::vector<kx::pairs::CandidateList> lists(n);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int d = KxCast::ToInt(pos[j] - pos[i] + 0.5);
            if (d < minW)
                continue;
            // Positions ascend, so the distance only grows with j: too small means try the next
            // line, too large ends the search for i.
            if (d > maxW)
                break;
            if (s[j] >= e[i] || s[i] > e[j])
                continue;
            int w = 0;
            if (!rule.IsFit(w, d))
                continue;
            const double from = std::max(s[i], s[j]), to = std::min(e[i], e[j]);
            // Spans of 0 to 1000 and 992 to 2000 share only 8 and are skipped; from 990 on they
            // would share 10 and count.
            if (to - from < 10.0)
                continue;
            // The vector owns the candidates, while the lists of both lines point at the same
            // object. Each is allocated separately, so the pointers stay good as the vector grows,
            // and it must outlive the selection.
            all.push_back(std::make_unique<SuperData>(SuperData{w, i, j, pos[i], pos[j], from, to}));
            lists[i].push_back(all.back().get());
            lists[j].push_back(all.back().get());
        }
    }
    KxArray<CEquidistantData*> found;
    kx::pairs::LineSelection(s, e, lists, rule.m_dCalExtendLen).Run([&](const SuperData& c) {
        const double mid = (c.dFirstPos + c.dSecondPos) / 2.0;
        const AcGePoint3d a = mode == 0 ? AcGePoint3d(c.dStart, mid, 0.0) : AcGePoint3d(mid, c.dStart, 0.0);
        const AcGePoint3d b = mode == 0 ? AcGePoint3d(c.dEnd, mid, 0.0) : AcGePoint3d(mid, c.dEnd, 0.0);
        // A centre of exactly 251 is dropped. The test comes before the joining, so two pieces too
        // short on their own cannot pass by being united.
        if (a.distanceTo(b) > 251.0) {
            auto* r = new CEquidistantLine();
            // Only the width and the centre are set; the record's two edges are not filled in
            // here.
            r->m_nWidth = c.nWidth;
            r->m_CenterLine.set(a, b);
            found.append(r);
        }
    });
    // Works on this group's finds alone, so records already in pairs are neither joined nor used
    // to pick the axis.
    UniteOneGroupLine(found, rule.m_GeTol, rule.m_dUniteDist);
    for (CEquidistantData* r : found)
        pairs.append(r);
    return found.length();
}

// The first line's direction decides for the whole group. A slanted group is turned about that
// line's start until it lies along x, searched as horizontal, and its centres are turned back.
inline int CalOneGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                       const CEquidistantTol& rule) {
    if (group.length() < 2)
        return 0;
    const KX_DIRECTION dir = CRecogniseComFun::GetDirection(group[0]);
    if (dir == DIR_HORIZONTAL)
        return CalHorVerGroup(pairs, group, rule, 0);
    if (dir == DIR_VERTICAL)
        return CalHorVerGroup(pairs, group, rule, 1);
    const AcGePoint3d base = group[0]->startPoint();
    // Measured from the line to the x axis, counter-clockwise: a line at 30 degrees gives 330, and
    // turning it by 330 lays it on the axis.
    const double angle = (group[0]->endPoint() - base).angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    for (AcGeLineSeg3d* seg : group)
        seg->rotateBy(angle, AcGeVector3d::kZAxis, base);
    // Kept apart from pairs because the records there from other groups must not be turned.
    KxArray<CEquidistantData*> found;
    const int count = CalHorVerGroup(found, group, rule, 0);
    for (CEquidistantData* r : found) {
        r->GetCenter()->rotateBy(-angle, AcGeVector3d::kZAxis, base);
        pairs.append(r);
    }
    return count;
}

// Looks at each centre no longer than w and, where both its ends lie inside the outline of another
// record, deletes the shorter of the two.
inline void RemoveInvalid(KxArray<CEquidistantData*>& pairs, double w) {
    if (pairs.length() < 2)
        return;
    std::vector<CEquidistantData*> shorts;
    for (CEquidistantData* p : pairs)
        if (p->GetCenterLength() <= w)
            shorts.push_back(p);
    std::map<CEquidistantData*, std::unique_ptr<AcDbPolyline>> outlines;
    // Outlines are built on first use and kept. Each reaches 5 beyond half the width, so a record
    // of width 240 covers 125 to either side of its centre.
    auto outline = [&](CEquidistantData* r) -> AcDbPolyline* {
        auto& o = outlines[r];
        if (!o)
            o.reset(CTransToPolyline::Trans(&static_cast<CEquidistantLine*>(r)->m_CenterLine,
                                            r->m_nWidth / 2.0 + 5.0));
        return o.get();
    };
    for (size_t t = 0; t < shorts.size(); ++t) {
        CEquidistantData* s = shorts[t];
        int at = -1;
        if (!pairs.find(s, at))
            continue;
        const AcGePoint3d a = s->GetCenterStartPt(), b = s->GetCenterEndPt();
        for (int i = 0; i < pairs.length(); ++i) {
            CEquidistantData* r = pairs[i];
            if (r == s)
                continue;
            AcDbPolyline* o = outline(r);
            AcDbExtents ext;
            o->getGeomExtents(ext);
            // The box test is a cheap first filter before the exact test against the outline.
            auto inExt = [&](const AcGePoint3d& p) {
                return p.x >= ext.minPoint().x && p.x <= ext.maxPoint().x && p.y >= ext.minPoint().y &&
                       p.y <= ext.maxPoint().y;
            };
            if (!inExt(a) || !inExt(b) || !CKXGeoOpr::Instance()->IsPtIn(o, a) ||
                !CKXGeoOpr::Instance()->IsPtIn(o, b))
                continue;
            // Usually the short record goes, also when both are equally long. The other goes only
            // if it is itself the shorter.
            CEquidistantData* gone = s->GetCenterLength() <= r->GetCenterLength() ? s : r;
            pairs.remove(gone);
            // The outline and any later entry among the shorts must go with the record, or a
            // deleted pointer would linger there. Only entries behind t are erased, so the outer
            // index stays right.
            outlines.erase(gone);
            shorts.erase(std::remove(shorts.begin() + static_cast<std::ptrdiff_t>(t) + 1, shorts.end(), gone),
                         shorts.end());
            delete gone;
            // One removal ends the search for this short record, whichever of the two was deleted;
            // the inner index would no longer fit the array.
            break;
        }
    }
}

// Takes over the segments: with two or more, the list is emptied and all are deleted by the end,
// while a shorter list is left as it is. The returned count is taken before RemoveInvalid and can
// exceed the number of records that remain.
inline int Cal(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& lines,
               const CEquidistantTol& rule) {
    if (lines.length() < 2)
        return 0;
    for (int i = 0; i < lines.length();) {
        if (lines[i]->length() < 10.0) {
            delete lines[i];
            lines.removeAt(i);
        } else {
            ++i;
        }
    }
    AcGeTol tol = rule.m_GeTol;
    tol.setEqualPoint(0.001);
    tol.setEqualVector(0.0065);
    std::vector<std::unique_ptr<KxArray<AcGeLineSeg3d*>>> groups;
    for (AcGeLineSeg3d* seg : lines) {
        // A line joins the first group whose first member it is parallel to, so the grouping
        // depends on the input order. Groups, and with them the records, come in the order in
        // which their directions first appear.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return seg->isParallelTo(*(*g)[0], tol); });
        if (it == groups.end()) {
            groups.push_back(std::make_unique<KxArray<AcGeLineSeg3d*>>());
            it = groups.end() - 1;
        }
        (*it)->append(seg);
    }
    // From here the groups own the segments; the list only forgets its pointers, and DeleteAll
    // below frees them.
    lines.removeAll();
    int count = 0;
    for (auto& g : groups) {
        count += CalOneGroup(pairs, *g, rule);
        g->DeleteAll();
    }
    // Waits for all groups because a short centre may lie inside the outline of a record with
    // another direction.
    RemoveInvalid(pairs, rule.GetMaxWidth());
    return count;
}

// CreateCenter over all pairs i < j, lines first.
inline void CreateCenter(const KxArray<CEquidistantData*>& lines, const KxArray<CEquidistantData*>& arcs) {
    std::vector<CEquidistantData*> all(lines.begin(), lines.end());
    all.insert(all.end(), arcs.begin(), arcs.end());
    const int n = static_cast<int>(all.size());
    if (n < 2)
        return;
    double widest = 100.0;
    for (auto* p : all)
        widest = std::max(widest, static_cast<double>(p->m_nWidth));
    // How far an end may be moved. A widest record of 240 gives 124, and as the widest counts as
    // at least 100, the reach never falls below 54.
    const double reach = widest / 2.0 + 4.0;
    std::vector<std::unique_ptr<AcDbEntity>> curve(n);
    std::vector<AcDbExtents> ext(n);
    std::vector<AcGePoint3d> s(n), e(n), ns(n), ne(n);
    // Starting beyond the reach marks an end without a meeting; it then fails the final test and
    // stays where it is.
    std::vector<double> ds(n, reach + 1.0), de(n, reach + 1.0);
    for (int i = 0; i < n; ++i) {
        s[i] = all[i]->GetCenterStartPt();
        e[i] = all[i]->GetCenterEndPt();
        const double len = all[i]->m_nWidth;
        if (auto* l = dynamic_cast<CEquidistantLine*>(all[i])) {
            const double length = l->m_CenterLine.length();
            // A centre without length cannot be extended. It gets no curve, meets nothing and
            // keeps its ends.
            if (!(length > 0.0))
                continue;
            // Extends the line by its own width at both ends, so that centres stopping short of
            // each other can still cross. A length of 1000 and a width of 240 give the parameters
            // -0.24 and 1.24.
            const AcGePoint3d a = l->m_CenterLine.baryComb(-len / length),
                              b = l->m_CenterLine.baryComb(1.0 + len / length);
            curve[i] = std::make_unique<AcDbLine>(a, b);
            ext[i].addPoint(a);
            ext[i].addPoint(b);
        } else {
            auto* a = static_cast<CEquidistantArc*>(all[i]);
            double st, en;
            CArcGeAction::ExtendArc(st, en, &a->m_CenterArc, len, 0.08726646259971647);
            auto* arc = new AcDbArc(a->m_CenterArc.center(), a->m_CenterArc.radius(), st, en);
            curve[i].reset(arc);
            arc->getGeomExtents(ext[i]);
        }
    }
    // Assigns a meeting to the nearer end, or to the end point on a tie, and keeps the closest for
    // each. On a centre from 0 to 1000, a meeting at 1120 is 120 from the end and, with a reach of
    // 124, moves it there. Equal distances keep the first one offered, so the order of the pairs
    // matters.
    auto offer = [&](int i, const AcGePoint3d& p) {
        const double toS = p.distanceTo(s[i]), toE = p.distanceTo(e[i]);
        if (toE > toS) {
            if (toS < ds[i]) {
                ds[i] = toS;
                ns[i] = p;
            }
        } else if (toE < de[i]) {
            de[i] = toE;
            ne[i] = p;
        }
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!curve[i] || !curve[j] || CGeoCompute::IsOutExtent(ext[i], ext[j], 0.5))
                continue;
            AcGePoint3dArray pts;
            if (curve[i]->intersectWith(curve[j].get(), AcDb::kOnBothOperands, pts) != Acad::eOk)
                continue;
            for (const AcGePoint3d& p : pts) {
                offer(i, p);
                offer(j, p);
            }
        }
    }
    // Centres change only after all meetings are known. Distances thus refer to the original ends,
    // and no moved end influences another.
    for (int i = 0; i < n; ++i) {
        if (auto* l = dynamic_cast<CEquidistantLine*>(all[i])) {
            l->m_CenterLine.set(ds[i] < reach ? ns[i] : s[i], de[i] < reach ? ne[i] : e[i]);
        } else {
            AcGeCircArc3d& c = static_cast<CEquidistantArc*>(all[i])->m_CenterArc;
            // An arc keeps its centre and radius; a meeting only supplies a new angle as seen from
            // that centre, and an end without one keeps its old angle.
            const double st =
                ds[i] < reach ? CXYAngleCal::Get2PIXAngle(c.center(), ns[i], 0.0) : c.startAng();
            const double en = de[i] < reach ? CXYAngleCal::Get2PIXAngle(c.center(), ne[i], 0.0) : c.endAng();
            c.setAngles(st, en);
        }
    }
}

} // namespace pairoracle
