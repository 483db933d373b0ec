// The naming of walls by wall labels: the label texts grouped by content, the
// walls each group names, and their creation.
#include "walls/WallRecManage.h"

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/AcDbExtents.h"
#include "ed/CommandLine.h"
#include "ge/AcGeCurve3d.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "pairs/EquidistantData.h"
#include "services/TextData.h"
#include "suite/RegexLib/KxRegex.h"
#include "walls/WallDraw.h"

namespace {

using Pairs = KxArray<CEquidistantData*>;
using Texts = KxArray<CTextAndLinkLine*>;

// A pair is named by a text nearer than this.
constexpr double kNameDistance = CWallRecManage::kNameReach + 1.0;

// The box a text is looked up by: its own, or its position when it has none.
AcDbExtents TextBox(const CTextAndLinkLine& text) {
    // Whether the box is the text's own or a single point, a leader plays no part in it; leaders
    // count only in the distance measured afterwards.
    if (text.bValid)
        return text.extents;
    AcDbExtents box;
    box.addPoint(text.ptPosition);
    return box;
}

// The points a pair's distance to a text is measured from.
std::vector<AcGePoint3d> TextPoints(const CTextAndLinkLine& text) {
    // With a leader its two ends are the measuring points and the text's own position is left out.
    if (text.HasLinkLine())
        return {text.pLinkLine->ptStart, text.pLinkLine->ptEnd};
    return {text.ptPosition};
}

// The smallest distance from the pair's centre curve to one of the points. Without points it stays
// infinite, so such a pair can never pass a limit.
double Distance(const CEquidistantData& pair, const std::vector<AcGePoint3d>& points) {
    double best = std::numeric_limits<double>::infinity();
    for (const AcGePoint3d& p : points)
        best = std::min(best, pair.GetCenter()->distanceTo(p));
    return best;
}

// The pairs still to be named, by type run, with their boxes indexed.
class NamedWallSearch {
public:
    // Positions in data are the identity of a pair here, and data is held by reference: it must
    // outlive the search and keep its order while the search is in use. Counts of {3, 2} give the
    // runs 0, 0, 0, 1, 1; pairs beyond the sum of the counts keep run -1.
    NamedWallSearch(const AcArray<int>& counts, const Pairs& data) : m_data(data) {
        const int n = data.length();
        m_runOf.assign(static_cast<size_t>(n), -1);
        std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
        int at = 0;
        for (int r = 0; r < counts.length(); ++r)
            for (int k = 0; k < counts[r] && at < n; ++k, ++at)
                m_runOf[at] = r;
        for (int i = 0; i < n; ++i) {
            // The extents have to be computed before m_Extents is read, since the index and the
            // later box tests work on this copy.
            data[i]->SetExtents();
            boxes[i] = data[i]->m_Extents;
        }
        m_boxes = boxes;
        m_index = kx::BoxIndex(boxes);
        m_left.assign(static_cast<size_t>(n), 1);
    }

    // The nearest pair (the first of equal ones) below the naming distance:
    // of any run among those whose boxes lie within reach of the text's box
    // (run < 0), or of the given run.
    int Nearest(const CTextAndLinkLine& text, int run) const {
        const std::vector<AcGePoint3d> points = TextPoints(text);
        std::vector<int> candidates;
        if (run < 0) {
            const AcDbExtents box = TextBox(text);
            // The index only proposes pairs; the test on the boxes decides. As the distance is
            // then measured from the position or the leader, a pair close to the text's box can
            // still be too far away to be named.
            m_index.Near(box, CWallRecManage::kNameReach, m_near);
            for (int i : m_near)
                if (!CGeoCompute::IsOutExtent(m_boxes[i], box, CWallRecManage::kNameReach))
                    candidates.push_back(i);
        } else {
            // A pair nearer than the naming distance has its box within it.
            for (const AcGePoint3d& p : points) {
                AcDbExtents at;
                at.addPoint(p);
                m_index.Near(at, kNameDistance, m_near);
                candidates.insert(candidates.end(), m_near.begin(), m_near.end());
            }
            // Both ends of a leader can turn up the same pair, so repeats are dropped. The
            // ascending order also lets the strict comparison below keep the lower position on a
            // tie.
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
        int best = -1;
        // Starting at the limit makes it exclusive: with a reach of 1000 a pair at 1000.5 can be
        // taken, one at exactly 1001 cannot.
        double bestDist = kNameDistance;
        for (int i : candidates) {
            if (!m_left[i] || (run >= 0 && m_runOf[i] != run))
                continue;
            const double d = Distance(*m_data[i], points);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        return best;
    }

    // The flag and the index entry must change together: Left reads the flag to tell what remains,
    // while the index stops offering the pair to later texts. The removal needs the same box the
    // index was built with.
    void Take(int i) {
        m_left[i] = 0;
        m_index.Remove(m_boxes[i], i);
    }
    int RunOf(int i) const { return m_runOf[i]; }
    bool Left(int i) const { return m_left[i] != 0; }

private:
    const Pairs& m_data;
    std::vector<int> m_runOf;
    std::vector<AcDbExtents> m_boxes;
    kx::BoxIndex m_index;
    std::vector<char> m_left;
    // Scratch space that the const Nearest overwrites at each lookup, so one search object must
    // not be used by two threads at once.
    mutable std::vector<int> m_near;
};

// One group's pairs, from the search; returns the run they belong to (-1: none).
int TakeGroup(NamedWallSearch& search, AcArray<int>& counts, const Texts& group, std::vector<int>& taken) {
    // Works in two passes over one text position t: the first looks for a pair of any run, the
    // second goes on with the next text inside the run found. Texts before the first hit are not
    // tried again.
    int run = -1;
    int t = 0;
    for (; t < group.length() && run < 0; ++t) {
        const int i = search.Nearest(*group[t], -1);
        if (i < 0)
            continue;
        run = search.RunOf(i);
        search.Take(i);
        --counts[run];
        taken.push_back(i);
    }
    // Stops as soon as the run is used up: five texts on a run of three pairs take three at most.
    // A text with no pair in reach is passed over without ending the group.
    for (; run >= 0 && t < group.length() && counts[run] > 0; ++t) {
        const int i = search.Nearest(*group[t], run);
        if (i < 0)
            continue;
        search.Take(i);
        --counts[run];
        taken.push_back(i);
    }
    return run;
}

} // namespace

int CWallRecManage::GroupNameTexts(WallTextGroups& groups, const CRecogniseSelSet* nameSel,
                                   const CString& identifier) {
    if (!nameSel)
        return 0;
    CString pattern;
    if (!identifier.IsEmpty() && identifier[0] == L'@') {
        CString rest = identifier;
        // TrimLeft removes every leading @, so "@@Q" gives the same pattern "^Q.*" as "@Q".
        rest.TrimLeft(L'@');
        pattern.Format(L"^%s.*", rest.GetString());
    } else {
        // The identifier enters the pattern unescaped, so regex characters in it keep their
        // special meaning; that is why validity is tested next.
        pattern.Format(L".*%s.*", identifier.GetString());
    }
    if (!CKxRegex::isValid(pattern)) {
        acutPrintf(L"\n墙标示符“%s”无法构成正则表达式，墙未按标注命名。", identifier.GetString());
        return 0;
    }
    Texts texts;
    if (CTextDataGet::GetTextAndLinkLine(texts, nameSel, nameSel, pattern.GetString(), 0, true, -1.0) <= 0) {
        texts.DeleteAll();
        return 0;
    }
    std::unordered_map<std::wstring, int> byContent;
    for (CTextAndLinkLine* text : texts) {
        // Only the key is lowered. "Q1" and "q1" share a group, and the texts keep their own
        // spelling, of which DrawByNames uses that of the first.
        CString key = text->strText;
        key.MakeLower();
        // The length of groups is the position a new group is about to get. For a known content
        // emplace ignores it and returns the stored position, so the append below must follow
        // directly to keep both in step.
        auto [it, fresh] = byContent.emplace(std::wstring(key.GetString()), groups.length());
        if (fresh)
            groups.append(new Texts());
        groups[it->second]->append(text);
    }
    return groups.length();
}

void CWallRecManage::GroupByType(AcArray<int>& types, AcArray<int>& counts, KxArray<CEquidistantData*>& data,
                                 const WallPairArrays& lineArrays, const WallPairArrays& arcArrays,
                                 const AcArray<int>& typeCodes, int count) {
    // Clamped to the shortest array, so that one index is valid in all of them.
    count = std::min({count, typeCodes.length(), lineArrays.length(), arcArrays.length()});
    auto pairsOf = [&](int i) { return lineArrays[i]->length() + arcArrays[i]->length(); };
    std::vector<char> done(static_cast<size_t>(std::max(count, 0)), 0);
    for (int i = 0; i < count; ++i) {
        // Codes met earlier in this call are already marked done; the contains test also leaves
        // out codes the caller had in types beforehand.
        if (done[i] || pairsOf(i) == 0 || types.contains(typeCodes[i]))
            continue;
        types.append(typeCodes[i]);
        int total = 0;
        // Codes {302, 303, 302} with 2, 1 and 4 pairs give types {302, 303} and counts {6, 1},
        // data holding the pairs of parameters 0, 2, 1 in that order. The later functions rely on
        // this match of counts and data.
        for (int k = i; k < count; ++k) {
            if (done[k] || pairsOf(k) == 0 || typeCodes[k] != typeCodes[i])
                continue;
            done[k] = 1;
            data.append(*lineArrays[k]);
            data.append(*arcArrays[k]);
            total += pairsOf(k);
        }
        counts.append(total);
    }
}

int CWallRecManage::TakeNamedWalls(int& type, KxArray<CEquidistantData*>& taken, const AcArray<int>& types,
                                   AcArray<int>& counts, KxArray<CEquidistantData*>& data,
                                   const KxArray<CTextAndLinkLine*>& group) {
    if (group.isEmpty() || data.isEmpty())
        return 0;
    NamedWallSearch search(counts, data);
    std::vector<int> picked;
    const int run = TakeGroup(search, counts, group, picked);
    // No text found a pair, so type, counts and data are left as they were.
    if (run < 0)
        return 0;
    type = types[run];
    // The picked positions refer to the old data, so they are resolved before data is replaced;
    // the search is not asked again after that.
    for (int i : picked)
        taken.append(data[i]);
    KxArray<CEquidistantData*> rest;
    for (int i = 0; i < data.length(); ++i)
        if (search.Left(i))
            rest.append(data[i]);
    data = rest;
    return static_cast<int>(picked.size());
}

void CWallRecManage::DrawByNames(const AcArray<int>& types, const AcArray<int>& counts,
                                 const KxArray<CEquidistantData*>& data, const WallTextGroups& groups) {
    if (data.isEmpty())
        return;
    // One search for all groups: each takes from what the groups before it left.
    AcArray<int> left = counts;
    // The search and TakeGroup work with the copy, whose counts shrink. The original counts are
    // still needed below to step through data run by run.
    NamedWallSearch search(left, data);
    for (const KxArray<CTextAndLinkLine*>* group : groups) {
        if (!group || group->isEmpty())
            continue;
        std::vector<int> picked;
        const int run = TakeGroup(search, left, *group, picked);
        if (run < 0 || picked.empty())
            continue;
        KxArray<CEquidistantData*> named;
        for (int i : picked)
            named.append(data[i]);
        // The name is the group's first text, even when that text itself had no wall in reach and
        // a later one fixed the run.
        CWallDraw::DrawByName(types[run], (*group)[0]->strText, named);
    }
    // The position at advances over taken pairs too, which keeps it in line with the original
    // counts.
    int at = 0;
    for (int r = 0; r < types.length() && r < counts.length(); ++r) {
        KxArray<CEquidistantData*> rest;
        for (int k = 0; k < counts[r] && at < data.length(); ++k, ++at)
            if (search.Left(at))
                rest.append(data[at]);
        if (!rest.isEmpty())
            CWallDraw::DrawByType(types[r], rest);
    }
}
