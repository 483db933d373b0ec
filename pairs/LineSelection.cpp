/*
 * Chooses which candidate pairs of lines become results and hands each to a callback. The passes
 * share the candidate lists per line and the done marks: lone pairs go first, then long or
 * covering ones, then the rest. A choice shortens or unlists rivals for the same stretch, so the
 * order of passes and lines decides the outcome. Candidates are held by pointer and cut in place,
 * so a cut made through one line's list shows in the other line's too.
 */
#include "pairs/LineSelection.h"

#include <algorithm>

namespace kx::pairs {
namespace {

// Candidates shorter than this are not taken as long pairs.
constexpr double kLongPair = 100.0;
// Fixed limits of the overlap checks.
constexpr double kStickOut = 50.0;
constexpr double kMaxOverlap = 500.0;
constexpr double kWithin = 500.0;
// A pair that falls short of its lines by no more than this covers them.
constexpr double kNearlyWhole = 10.0;

double Length(const SuperData* c) {
    return c->dEnd - c->dStart;
}

// Strict on both sides: 0 to 100 and 100 to 200 touch but do not overlap, so a candidate cut back
// to another's end no longer conflicts with it.
bool Overlap(const SuperData* a, const SuperData* b) {
    return a->dStart < b->dEnd && b->dStart < a->dEnd;
}

// c lies within o widened by 500 at both ends.
bool LiesWithin(const SuperData* c, const SuperData* o) {
    return c->dStart > o->dStart - kWithin && c->dEnd < o->dEnd + kWithin;
}

void Erase(CandidateList& list, const SuperData* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end())
        list.erase(it);
}

} // namespace

LineSelection::LineSelection(const std::vector<double>& s, const std::vector<double>& e,
                             std::vector<CandidateList>& lists, double extendLen)
    : m_s(s), m_e(e), m_lists(lists), m_done(lists.size(), 0), m_extendLen(extendLen) {}

void LineSelection::Run(const std::function<void(const SuperData&)>& choose) {
    LonePairs(choose);
    LongPairs(choose);
    TheRest(choose);
}

void LineSelection::RunFullCover(const std::function<void(const SuperData&)>& choose, double minCover,
                                 bool nearlyWhole) {
    LonePairs(choose);
    FullCoverPairs(choose, minCover, nearlyWhole);
    TheRest(choose);
}

void LineSelection::FullCoverPairs(const std::function<void(const SuperData&)>& choose, double minCover,
                                   bool nearlyWhole) {
    auto firstAcross = [this](int line) -> SuperData* {
        for (SuperData* c : m_lists[line])
            if (c->nFirst == line)
                return c;
        return nullptr;
    };
    for (int k = 0; k < static_cast<int>(m_lists.size()); ++k) {
        if (!Pending(k))
            continue;
        SuperData* c = firstAcross(k);
        if (!c)
            continue;
        const int j = c->nSecond;
        const double ov = Length(c), lk = m_e[k] - m_s[k], lj = m_e[j] - m_s[j];
        // The stretch must cover both lines by length and by share. With m_extendLen 500 and
        // minCover 0.8, a stretch of 2600 on a line of 3000 falls 400 short and covers 0.87, so
        // that line passes.
        if (lk - ov > m_extendLen || ov / lk < minCover || lj - ov > m_extendLen || ov / lj < minCover)
            continue;
        if (!(nearlyWhole && lk - ov <= kNearlyWhole && lj - ov <= kNearlyWhole)) {
            const SuperData* further = firstAcross(j);
            // The partner's own first pair is preferred when it is narrower and falls short of j
            // by at most m_extendLen; line k is then passed over.
            if (further && further->nWidth < c->nWidth && lj - Length(further) <= m_extendLen)
                continue;
        }
        m_done[k] = m_done[j] = 1;
        choose(*c);
        // Both copies are taken before any erasing: the first loop removes c from line j, and the
        // second still needs to find it there to remove it from line k.
        const CandidateList ofK = m_lists[k], ofJ = m_lists[j];
        for (SuperData* d : ofK)
            Detach(d, d->nFirst == k ? d->nSecond : d->nFirst);
        for (SuperData* d : ofJ)
            Detach(d, d->nFirst == j ? d->nSecond : d->nFirst);
    }
}

void LineSelection::Detach(SuperData* c, int line) {
    Erase(m_lists[line], c);
}

bool LineSelection::Pending(int k) {
    if (m_done[k])
        return false;
    if (m_lists[k].empty()) {
        m_done[k] = 1;
        return false;
    }
    return true;
}

void LineSelection::LonePairs(const std::function<void(const SuperData&)>& choose) {
    for (int k = 0; k < static_cast<int>(m_lists.size()); ++k) {
        if (!Pending(k))
            continue;
        CandidateList& list = m_lists[k];
        if (list.size() != 1)
            continue;
        SuperData* c = list[0];
        // A line whose one candidate has it as the second line waits.
        if (c->nFirst != k || m_lists[c->nSecond].size() != 1)
            continue;
        m_done[k] = m_done[c->nSecond] = 1;
        choose(*c);
        Detach(c, k);
    }
}

void LineSelection::LongPairs(const std::function<void(const SuperData&)>& choose) {
    for (int k = 0; k < static_cast<int>(m_lists.size()); ++k) {
        if (!Pending(k))
            continue;
        CandidateList& list = m_lists[k];
        for (size_t idx = 0; idx < list.size(); ++idx) {
            SuperData* c = list[idx];
            if (c->nFirst != k || Length(c) < kLongPair)
                continue;
            const int j = c->nSecond;
            // The break gives up the rest of the list as well; if k has no pair so far, it stays
            // open for TheRest.
            if (!IsFitPre(m_lists[j], j))
                break;
            m_done[k] = m_done[j] = 1;
            choose(*c);
            // Walking backwards keeps the positions still to visit valid after an erase. With c at
            // 0 to 1000, a candidate at 800 to 1500 is cut to 1000 to 1500 and stays.
            for (size_t t = list.size() - 1; t > idx; --t) {
                SuperData* d = list[t];
                RemoveRepeat(c, d);
                if (Length(d) < kLongPair)
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(t));
            }
            // The partner's own pairs further across are given up.
            CandidateList& partner = m_lists[j];
            for (size_t t = 0; t < partner.size();) {
                SuperData* o = partner[t];
                if (o->nFirst == j) {
                    partner.erase(partner.begin() + static_cast<std::ptrdiff_t>(t));
                    Detach(o, o->nSecond);
                } else {
                    ++t;
                }
            }
        }
    }
}

void LineSelection::TheRest(const std::function<void(const SuperData&)>& choose) {
    for (int k = 0; k < static_cast<int>(m_lists.size()); ++k) {
        if (m_done[k])
            continue;
        CandidateList& list = m_lists[k];
        // A candidate is judged from its first line, so those that have k as second line are
        // dropped from this list.
        list.erase(
            std::remove_if(list.begin(), list.end(), [k](const SuperData* c) { return c->nFirst != k; }),
            list.end());
        if (list.empty())
            continue;
        CandidateList valid;
        if (list.size() == 1) {
            if (JudgeValid(list[0]))
                valid.push_back(list[0]);
        } else if (IsNoError(list)) {
            const CandidateList all = list;
            for (SuperData* c : all)
                if (JudgeValid(c))
                    valid.push_back(c);
        } else {
            SuperData* c = list[0];
            const int i = c->nFirst, j = c->nSecond;
            const double limit = m_extendLen;
            if (c->dStart - m_s[i] < limit && c->dStart - m_s[j] < limit && m_e[j] - c->dEnd < limit &&
                m_e[i] - c->dEnd < limit) {
                valid.push_back(c);
                m_lists[j].clear();
            } else {
                AdjustOneLine(list);
                const CandidateList kept = list;
                for (SuperData* d : kept)
                    if (JudgeValid(d))
                        valid.push_back(d);
            }
        }
        for (SuperData* v : valid) {
            CandidateList inBetween;
            if (CalMidOtherDatas(inBetween, v)) {
                choose(*v);
                ModifyMidOtherDatas(v, inBetween);
            }
        }
    }
}

// Tells whether the line may be used up as a partner, by weighing the length covered by pairs in
// which it is first against those in which it is second. If the latter cover 1000, a single far
// pair against several near ones may cover 1200, other mixes 3000.
bool LineSelection::IsFitPre(const CandidateList& list, int line) {
    if (list.size() < 2)
        return true;
    CandidateList far, near;
    for (SuperData* c : list)
        (c->nFirst == line ? far : near).push_back(c);
    const double f = GetOverLapedDist(far), n = GetOverLapedDist(near);
    const double limit = (far.size() == 1 && near.size() > 1) ? 1.2 * n : 3.0 * n;
    return !(f > limit);
}

// Gives the length of the union, so shared stretches count once: 0 to 500, 300 to 900 and 2000 to
// 2100 give 900 + 100 = 1000.
double LineSelection::GetOverLapedDist(const CandidateList& list) {
    AcArray<double> starts, ends;
    for (const SuperData* c : list)
        AddOverLapedData(c->dStart, c->dEnd, starts, ends);
    double sum = 0.0;
    for (int i = 0; i < starts.length(); ++i)
        if (ends[i] - starts[i] >= 0.0)
            sum += ends[i] - starts[i];
    return sum;
}

void LineSelection::AddOverLapedData(double a, double b, AcArray<double>& starts, AcArray<double>& ends) {
    auto meets = [&](double s, double e, int i) { return !(s > ends[i] || starts[i] > e); };
    int hit = -1;
    for (int i = 0; i < starts.length(); ++i) {
        if (meets(a, b, i)) {
            hit = i;
            break;
        }
    }
    if (hit < 0) {
        starts.append(a);
        ends.append(b);
        return;
    }
    starts[hit] = std::min(starts[hit], a);
    ends[hit] = std::max(ends[hit], b);
    // The widened stretch may now meet others, so the scan restarts after each merge. Adding 50 to
    // 250 to the stretches 0 to 100 and 200 to 300 gives 0 to 250, then 0 to 300.
    for (int t = starts.length() - 1; t >= 0;) {
        if (t != hit && meets(starts[t], ends[t], hit)) {
            starts[hit] = std::min(starts[hit], starts[t]);
            ends[hit] = std::max(ends[hit], ends[t]);
            starts.removeAt(t);
            ends.removeAt(t);
            if (t < hit)
                --hit;
            t = starts.length() - 1;
            continue;
        }
        --t;
    }
}

void LineSelection::RemoveRepeat(const SuperData* chosen, SuperData* other) {
    if (!Overlap(chosen, other))
        return;
    if (other->dStart > chosen->dStart) {
        // A candidate lying inside chosen becomes reversed here: 200 to 600 within 0 to 1000 turns
        // into 1000 to 600, length -400, which LongPairs then erases as too short.
        other->dStart = chosen->dEnd;
    } else if (chosen->dEnd > other->dEnd) {
        other->dEnd = chosen->dStart;
    } else {
        // Here other reaches at least as far as chosen at both ends, so the longer remainder is
        // kept, the right one on a tie.
        const double left = chosen->dStart - other->dStart, right = other->dEnd - chosen->dEnd;
        if (left > right)
            other->dEnd = chosen->dStart;
        else
            other->dStart = chosen->dEnd;
    }
}

// Not a pure test: it cuts q back where the overlap is tolerable, and cuts already made stay when
// a later pair fails. With p 0 to 1000, a q of 800 to 1500 sticks out 500 and shares 200, so it
// becomes 1000 to 1500.
bool LineSelection::IsNoError(const CandidateList& list) {
    for (size_t a = 0; a < list.size(); ++a) {
        for (size_t b = a + 1; b < list.size(); ++b) {
            const SuperData* p = list[a];
            SuperData* q = list[b];
            if (!Overlap(p, q))
                continue;
            if (q->dEnd > p->dEnd) {
                if (!(q->dEnd - p->dEnd > kStickOut && p->dEnd - q->dStart < kMaxOverlap))
                    return false;
                q->dStart = p->dEnd;
            } else if (p->dStart > q->dStart) {
                if (!(p->dStart - q->dStart > kStickOut && q->dEnd - p->dStart < kMaxOverlap))
                    return false;
                q->dEnd = p->dStart;
            } else {
                return false;
            }
        }
    }
    return true;
}

void LineSelection::AdjustOneLine(CandidateList& list) {
    if (list.empty())
        return;
    CandidateList kept{list[0]};
    for (size_t i = 1; i < list.size(); ++i) {
        const bool clear =
            std::none_of(kept.begin(), kept.end(), [&](const SuperData* k) { return Overlap(k, list[i]); });
        if (clear)
            kept.push_back(list[i]);
    }
    list = kept;
}

bool LineSelection::JudgeValid(SuperData* c) {
    CandidateList& m = m_lists[c->nSecond];
    // The partner's candidates with lines below c's first line are dropped.
    size_t drop = 0;
    while (drop < m.size() && m[drop]->nFirst < c->nFirst)
        ++drop;
    m.erase(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(drop));
    if (m.size() == 1 || IsNoError(m))
        return true;
    const double limit = 1.5 * Length(c);
    CandidateList collected;
    for (size_t t = 1; t < m.size(); ++t) {
        SuperData* o = m[t];
        if (!Overlap(o, c))
            continue;
        collected.push_back(o);
        // A c of 0 to 1000 is refused if a rival runs from -100 to 1500: its length 1600 is at
        // least 1500, and c lies within it.
        if (Length(o) >= limit && LiesWithin(c, o))
            return false;
    }
    // Reached without a refusal, so this loop cuts rivals for an accepted c alone. A rival inside
    // c, or one running past its end from at or before its start, leaves this line's list but not
    // the other line's.
    for (SuperData* o : collected) {
        if (o->dStart > c->dStart && c->dEnd > o->dStart) {
            if (o->dEnd < c->dEnd)
                Erase(m, o);
            else
                o->dStart = c->dEnd;
        } else if (o->dStart <= c->dStart && o->dEnd > c->dStart) {
            if (o->dEnd > c->dEnd)
                Erase(m, o);
            else
                o->dEnd = c->dStart;
        }
    }
    return true;
}

// Checks the lines strictly between c's two. A pair there at least as long as c and covering it to
// within 500 blocks it, whether its line is done or not; inBetween is then incomplete and TheRest
// discards it.
bool LineSelection::CalMidOtherDatas(CandidateList& inBetween, const SuperData* c) const {
    for (int line = c->nFirst + 1; line < c->nSecond; ++line) {
        for (SuperData* o : m_lists[line]) {
            if (!Overlap(o, c))
                continue;
            inBetween.push_back(o);
            if (Length(o) >= Length(c) && LiesWithin(c, o))
                return false;
        }
    }
    return true;
}

void LineSelection::ModifyMidOtherDatas(const SuperData* c, const CandidateList& inBetween) {
    for (SuperData* o : inBetween) {
        if (o->dStart > c->dStart) {
            if (c->dEnd > o->dStart) {
                if (o->dEnd > c->dEnd) {
                    o->dStart = c->dEnd;
                } else {
                    Detach(o, o->nFirst);
                    Detach(o, o->nSecond);
                }
            }
        } else if (o->dEnd > c->dStart) {
            // Here o ends inside c: one that reached c's end would be at least as long as c, and
            // CalMidOtherDatas would have refused c.
            o->dEnd = c->dStart;
        }
    }
}

} // namespace kx::pairs
