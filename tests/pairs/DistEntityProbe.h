/*
 * Lets the tests drive the finder's inner steps one at a time, and gives them ready-made finders
 * and a comparison for the results. The forwarders pass their arguments straight to a const
 * finder, so the effect of a step shows in its return value or in the lists and out-parameters
 * handed in. The helpers chain into a test: Range or List configures a finder, SearchLines runs
 * the line search with it, and SameCentres checks the outcome.
 */
#pragma once
// What the older finder's tests reach of its private steps, and the records
// it returns read back as plain values.

#include "pairs/DistEntity.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

struct DistEntityProbe {
    static bool IsFit(const CDistEntity& f, int& width, double dist) { return f.IsFit(width, dist); }
    static double GetMaxDistance(const CDistEntity& f) { return f.GetMaxDistance(); }
    // groups points to an array of lists, not to a single one: the merge test passes three and
    // reads horizontal pieces at index 1 and vertical ones at index 2.
    static void UniteLine(const CDistEntity& f, KxArray<AcGeLineSeg3d*>* groups,
                          const KxArray<AcGeLineSeg3d*>& in) {
        f.UniteLine(groups, in);
    }
    static void UnitedObliqueLine(const CDistEntity& f, KxArray<AcGeLineSeg3d*>& group) {
        f.UnitedObliqueLine(group);
    }
    static void GetHorDistLine(const CDistEntity& f, KxArray<DistLine*>& pairs,
                               KxArray<AcGeLineSeg3d*>& group) {
        f.GetHorDistLine(pairs, group);
    }
    static void GetVerDistLine(const CDistEntity& f, KxArray<DistLine*>& pairs,
                               KxArray<AcGeLineSeg3d*>& group) {
        f.GetVerDistLine(pairs, group);
    }
    static void GetHorDistLineNew(const CDistEntity& f, KxArray<DistLine*>& pairs,
                                  KxArray<AcGeLineSeg3d*>& group) {
        f.GetHorDistLineNew(pairs, group);
    }
    static bool IsSuited(const CDistEntity& f, int& width, double& overlap, const AcGeLineSeg3d* a,
                         const AcGeLineSeg3d* b) {
        return f.IsSuited(width, overlap, a, b);
    }
};

namespace disttest {

using kxtest::Owned;
using pairtest::Centre;
using pairtest::CentreOf;
using pairtest::Centres;

// Range form with merge gap 0 (join distance 1.0), unite-line tolerance 0.5.
inline CDistEntity Range(int minWidth, int maxWidth, double lenScale = 1.5, int uniteDist = 0) {
    CDistEntity f;
    // SetDistance takes the greatest width before the least, the reverse of this helper's own
    // order.
    f.SetDistance(uniteDist, lenScale, maxWidth, minWidth, 0.5);
    return f;
}

inline CDistEntity List(std::initializer_list<int> widths, double widthTol = 1.0) {
    CDistEntity f;
    // The AcArray in third place selects the width-list form. The length scale is 0.0 here,
    // against Range's default of 1.5.
    f.SetDistance(0, 0.0, AcArray<int>(widths), 0.5, widthTol);
    return f;
}

// The line search over owned segments.
inline std::vector<Centre> SearchLines(const CDistEntity& f, std::initializer_list<AcGeLineSeg3d*> input) {
    Owned<AcGeLineSeg3d> segs;
    for (AcGeLineSeg3d* s : input)
        segs.append(s);
    Owned<DistLine> pairs;
    f.GetDistLines(pairs, segs);
    // The centres leave as plain values, so they outlive pairs and segs.
    return Centres(pairs);
}

// Both lists equal record by record within tol.
inline ::testing::AssertionResult SameCentres(const std::vector<Centre>& found,
                                              const std::vector<Centre>& want, double tol = 1e-6) {
    auto describe = [](const std::vector<Centre>& list) {
        std::ostringstream s;
        for (const Centre& c : list)
            s << "[" << c << "] ";
        return s.str();
    };
    // Sizes are compared first, so the loop cannot index past the shorter list. Position counts:
    // the same centres in another order are a mismatch.
    bool same = found.size() == want.size();
    for (size_t i = 0; same && i < found.size(); ++i)
        same = pairtest::Near(found[i], want[i], tol);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found " << describe(found) << "\nwanted " << describe(want);
}

} // namespace disttest
