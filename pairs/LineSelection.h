#pragma once
// The selection of one direction group of the line-pair search: which
// candidates (CEquidistantLineCal::SuperData) become records, and how their
// intervals are cut so that one stretch of an edge serves one pair. Three
// passes run over the lines in index order, each skipping lines already
// done: lone pairs (a line and its partner each with this one candidate),
// long pairs (candidates of 100 or more, taken while the partner's far side
// does not outweigh its near side), and the rest (candidates checked against
// the partner's other candidates and against the lines in between). An
// internal part of CEquidistantLineCal.
//
// Terms: a candidate's interval is [dStart, dEnd] and its length dEnd -
// dStart (the cuts can make it negative); two intervals overlap when each
// starts strictly before the other ends; the lines strictly between a
// candidate's two lines are those whose index lies between theirs.

#include "base/AcArray.h"
#include "pairs/EquidistantLineCal.h"

#include <functional>
#include <vector>

namespace kx::pairs {

using SuperData = CEquidistantLineCal::SuperData;
// The candidates of one line, in creation order; not owning.
using CandidateList = std::vector<SuperData*>;

class LineSelection {
public:
    // s and e: the lines' along starts and ends; lists: each line's
    // candidates; extendLen: the rule's conflict length.
    LineSelection(const std::vector<double>& s, const std::vector<double>& e,
                  std::vector<CandidateList>& lists, double extendLen);

    // Runs the three passes; choose is called for every chosen candidate,
    // in the order chosen, with its interval as it stands then.
    void Run(const std::function<void(const SuperData&)>& choose);
    // The passes of the separate horizontal and vertical pairings: the second
    // pass takes, for each line, its first pair across when that covers both
    // lines to within the conflict length and by minCover of each, unless the
    // partner's first pair further across is narrower and covers it as well;
    // with nearlyWhole, a pair that falls short of both lines by 10 at most
    // is taken without that test. A taken pair gives up every other pair of
    // its two lines.
    void RunFullCover(const std::function<void(const SuperData&)>& choose, double minCover, bool nearlyWhole);
    static constexpr double kHorizontalCover = 0.9;
    static constexpr double kVerticalCover = 0.8;

    // The partner test of the long-pair pass on line j's list: false when
    // the length its far-side candidates cover exceeds three times (1.2
    // times, for one far candidate against several near ones) what its
    // near-side candidates cover.
    static bool IsFitPre(const CandidateList& list, int line);
    // The length the union of the intervals covers.
    static double GetOverLapedDist(const CandidateList& list);
    // Adds [a, b] to a union of disjoint intervals (touching ones join).
    static void AddOverLapedData(double a, double b, AcArray<double>& starts, AcArray<double>& ends);
    // Cuts other where chosen overlaps it; other keeps its larger side when
    // it covers chosen (the right side on a tie).
    static void RemoveRepeat(const SuperData* chosen, SuperData* other);
    // Whether the list's overlapping candidates stick out of each other by
    // more than 50 and overlap by less than 500; each accepted overlap is cut
    // from the later one. Cuts made before a failure stay.
    static bool IsNoError(const CandidateList& list);
    // Keeps the first candidate and each later one that overlaps none kept.
    static void AdjustOneLine(CandidateList& list);

    bool JudgeValid(SuperData* c);
    bool CalMidOtherDatas(CandidateList& inBetween, const SuperData* c) const;
    void ModifyMidOtherDatas(const SuperData* c, const CandidateList& inBetween);

private:
    void LonePairs(const std::function<void(const SuperData&)>& choose);
    void LongPairs(const std::function<void(const SuperData&)>& choose);
    void TheRest(const std::function<void(const SuperData&)>& choose);
    void FullCoverPairs(const std::function<void(const SuperData&)>& choose, double minCover,
                        bool nearlyWhole);
    void Detach(SuperData* c, int line);
    // Whether a line still waits in the first two passes; a line without
    // candidates is done there.
    bool Pending(int k);

    const std::vector<double>& m_s;
    const std::vector<double>& m_e;
    std::vector<CandidateList>& m_lists;
    std::vector<char> m_done;
    double m_extendLen;
};

} // namespace kx::pairs
