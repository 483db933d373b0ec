/*
 * AlignLines, UniteLines and UniteArcs take a list of wall pairs and edit the centres in place,
 * which they reach through Line and Circle. They work on vectors of copied pointers: a group is
 * gathered round the first piece still waiting, and its members are erased from the vector so that
 * no later group sees them. Aligning moves centres and leaves the caller's array as it is. Uniting
 * also takes absorbed pairs out of that array and deletes them, so pointers a caller kept to them
 * dangle afterwards. The order of gathering decides which piece serves as reference and which pair
 * object survives.
 */
#pragma once
// The plain readings of the alignment and the uniting: every pair compared
// with every other, in the order the rules give, with lists that shrink as
// pieces leave them. The calculators' indexed searches must give exactly
// these results.

#include "ge/AcGeLine3d.h"
#include "geometry/ArcGeAction.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineGeAction.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "suite/BaseClassLib/KxArray.h"
#include "walls/WallUniteCal.h"

#include <cmath>
#include <vector>

namespace kxtest::walls::oracle {

// The cast is unchecked, so the pair must be one whose centre is a line segment. The reference
// returned is the centre itself, and writing to it changes the pair.
inline AcGeLineSeg3d& Line(CEquidistantData* p) {
    return *static_cast<AcGeLineSeg3d*>(p->GetCenter());
}
inline AcGeCircArc3d& Circle(CEquidistantData* p) {
    return *static_cast<AcGeCircArc3d*>(p->GetCenter());
}
// Measures to the endless line through the segment, not to the segment: (9000,0) is at distance 0
// from (0,0)-(6000,0).
inline bool Near(const AcGePoint3d& p, const AcGeLineSeg3d& through, double d) {
    return AcGeLine3d(through.startPoint(), through.endPoint()).distanceTo(p) <= d;
}

// The two ends are projected separately, and an end for which CetProjection returns false stays
// where it was.
inline void Project(AcGeLineSeg3d& s, const AcGeLineSeg3d& target) {
    AcGePoint3d a = s.startPoint(), b = s.endPoint(), f;
    if (CGeoCompute::CetProjection(f, &target, a))
        a = f;
    if (CGeoCompute::CetProjection(f, &target, b))
        b = f;
    s.set(a, b);
}

inline void AlignLines(KxArray<CEquidistantData*>& pairs, const KxArray<AcGeLineSeg3d*>& existing,
                       const AcGeTol& tol) {
    const double t = tol.equalPoint();
    std::vector<CEquidistantData*> w(pairs.begin(), pairs.end());
    for (size_t i = 0; i < w.size(); ++i) {
        CEquidistantData* p = w[i];
        if (Line(p).length() < 5)
            continue;
        std::vector<CEquidistantData*> g{p};
        // Walking backwards lets an erase shift just the pieces already looked at. It also fixes
        // the group's order: from A, B, C, D, all parallel, g becomes A, D, C, B.
        for (size_t k = w.size() - 1; k > i; --k)
            if (!(Line(w[k]).length() < 5) && Line(w[k]).isParallelTo(Line(p), tol)) {
                g.push_back(w[k]);
                w.erase(w.begin() + static_cast<long>(k));
            }
        // A lone piece can move only onto an existing line, so without any there is nothing to do.
        if (existing.isEmpty() && g.size() < 2)
            continue;
        for (size_t j = 0; j < g.size(); ++j) {
            AcGeLineSeg3d& r = Line(g[j]);
            const AcGeLineSeg3d* x = nullptr;
            for (const AcGeLineSeg3d* e : existing)
                if (e->isParallelTo(r, tol) && Near(e->startPoint(), r, t)) {
                    x = e;
                    break;
                }
            // With an existing line, r is projected onto it below along with the others; with
            // none, r is the reference and does not move.
            const AcGeLineSeg3d ref = x ? *x : r;
            std::vector<CEquidistantData*> s;
            // Pieces taken here leave g, so a later j cannot project them a second time onto
            // another reference. After an erase c stays, because the next piece has slid into its
            // place.
            for (size_t c = j + 1; c < g.size();) {
                if (Near(Line(g[c]).startPoint(), ref, t)) {
                    s.push_back(g[c]);
                    g.erase(g.begin() + static_cast<long>(c));
                } else {
                    ++c;
                }
            }
            if (x)
                s.push_back(g[j]);
            for (CEquidistantData* m : s)
                Project(Line(m), ref);
        }
    }
}

// The width groups of a list, in order.
inline std::vector<std::vector<CEquidistantData*>> Groups(const KxArray<CEquidistantData*>& pairs) {
    // Groups stand in the order their widths first appear: widths 240, 200, 240 give {240, 240}
    // and {200}.
    std::vector<std::vector<CEquidistantData*>> groups;
    for (CEquidistantData* p : pairs) {
        bool placed = false;
        for (auto& g : groups)
            if (!placed && g[0]->m_nWidth == p->m_nWidth) {
                g.push_back(p);
                placed = true;
            }
        if (!placed)
            groups.push_back({p});
    }
    return groups;
}

inline void Remove(KxArray<CEquidistantData*>& pairs, CEquidistantData* p) {
    pairs.remove(p);
    delete p;
}

inline void UniteLines(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol, double uniteTol) {
    for (std::vector<CEquidistantData*> w : Groups(pairs)) {
        // A width with one piece is skipped before StandardLine is called, so its centre is left
        // untouched.
        if (w.size() < 2)
            continue;
        std::vector<bool> useX;
        for (CEquidistantData* p : w) {
            // The axis flag is read before StandardLine gets to change the centre. From here on
            // useX runs parallel to w, and an erase in one needs the same erase in the other.
            useX.push_back(CLineGeAction::IsUseX(&Line(p)));
            CLineGeAction::StandardLine(&Line(p));
        }
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            CEquidistantData* p = w[i];
            const bool f = useX[i];
            const AcGeLine3d ref(Line(p).startPoint(), Line(p).endPoint());
            std::vector<CEquidistantData*> run;
            for (size_t k = w.size() - 1; k > i; --k)
                if (useX[k] == f && Line(w[k]).isParallelTo(Line(p), tol) &&
                    ref.isOn(Line(w[k]).startPoint(), tol)) {
                    run.push_back(w[k]);
                    w.erase(w.begin() + static_cast<long>(k));
                    useX.erase(useX.begin() + static_cast<long>(k));
                }
            if (run.empty())
                continue;
            run.push_back(p);
            auto key = [&](CEquidistantData* m) {
                return f ? Line(m).startPoint().x : Line(m).startPoint().y;
            };
            // A selection sort along the chosen axis. The strict comparison keeps the first of
            // equal starts, which settles which pair survives when several begin at one place.
            for (size_t a = 0; a + 1 < run.size(); ++a) {
                size_t m = a;
                for (size_t b = a + 1; b < run.size(); ++b)
                    if (key(run[b]) < key(run[m]))
                        m = b;
                std::swap(run[a], run[m]);
            }
            auto along = [&](const AcGePoint3d& q) { return f ? q.x : q.y; };
            CEquidistantData* cur = run[0];
            AcGePoint3d cs = Line(cur).startPoint(), ce = Line(cur).endPoint();
            bool changed = false;
            for (size_t m = 1; m < run.size(); ++m) {
                CEquidistantData* piece = run[m];
                // With ce at 3000 and uniteTol 100, a piece starting at 3100 still joins; one
                // starting at 3101 closes the span and opens the next.
                if (along(Line(piece).startPoint()) > along(ce) + uniteTol) {
                    if (changed)
                        Line(cur).set(cs, ce);
                    cur = piece;
                    cs = Line(piece).startPoint();
                    ce = Line(piece).endPoint();
                    changed = false;
                    continue;
                }
                // A piece lying wholly inside the span does not move its end: 1000..2000 within
                // 0..6000 is just removed.
                if (along(Line(piece).endPoint()) > along(ce)) {
                    ce = Line(piece).endPoint();
                    changed = true;
                }
                Remove(pairs, piece);
            }
            // No gap follows the last span, so its new end is written here.
            if (changed)
                Line(cur).set(cs, ce);
        }
    }
}

inline void UniteArcs(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol) {
    const double t = tol.equalPoint();
    for (std::vector<CEquidistantData*> w : Groups(pairs)) {
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            CEquidistantData* p = w[i];
            std::vector<CEquidistantData*> run;
            // Gathered forwards, unlike the lines, and p is added last; the second matching arc is
            // therefore the first to absorb others, and p may be the one deleted.
            for (size_t k = i + 1; k < w.size();) {
                if (Circle(w[k]).center().isEqualTo(Circle(p).center(), tol) &&
                    std::fabs(Circle(p).radius() - Circle(w[k]).radius()) <= t) {
                    run.push_back(w[k]);
                    w.erase(w.begin() + static_cast<long>(k));
                } else {
                    ++k;
                }
            }
            if (run.empty())
                continue;
            run.push_back(p);
            for (size_t a = 0; a + 1 < run.size(); ++a) {
                AcGeCircArc3d& arc = Circle(run[a]);
                double sa = arc.startAng(), ea = arc.endAng();
                bool changed = false;
                for (size_t b = a + 1; b < run.size();) {
                    // Dividing by the radius turns the length tolerance into an angle: 0.5 on
                    // radius 1000 is 0.0005 radians. This call is the one place where sa and ea
                    // can change.
                    if (CArcGeAction::IsUnited(sa, ea, Circle(run[b]).startAng(), Circle(run[b]).endAng(),
                                               t / arc.radius())) {
                        Remove(pairs, run[b]);
                        run.erase(run.begin() + static_cast<long>(b));
                        changed = true;
                        // The grown arc may now reach one passed over before, so the search starts
                        // again. 0..30 misses 60..90, takes 30..60, and on the second pass takes
                        // 60..90 as well.
                        b = a + 1;
                    } else {
                        ++b;
                    }
                }
                if (changed)
                    arc.setAngles(sa, ea);
            }
        }
    }
}

} // namespace kxtest::walls::oracle
