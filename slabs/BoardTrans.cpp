#include "slabs/BoardTrans.h"

#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "services/RecogniseSelSet.h"
#include "slabs/BoardRecognise.h"
#include "slabs/PlanDistance.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/RegexLib/KxRegex.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <set>
#include <vector>

const wchar_t* const CBoardTrans::kNamePattern = L"^(\\w*-?\\w*B\\d+\\w*)(\\s.*)*";
const wchar_t* const CBoardTrans::kThicknessPattern =
    L".*?=(\\d{2,3}).*?|.*?板厚(\\d{2,3}).*?|.*?(\\d{2,3})mm.*|(\\d{2,3})";
const wchar_t* const CBoardTrans::kSteelPattern = L"([BT]:)?.*([A-G]\\d+(\\.\\d+)?[@-]\\d+)";

namespace {

// Lines of one annotation lie closer than this to each other.
constexpr double kTouchDistance = 200.0;
// Bottom edges of one annotation's lines are parallel within this.
constexpr double kParallelTol = 0.001;
// A leader starts within this of its annotation's text.
constexpr double kLeaderReach = 1000.0;
// Annotated thicknesses lie strictly between these.
constexpr int kMinThickness = 40;
constexpr int kMaxThickness = 500;
// The separate thickness texts may say from ... to ...
constexpr int kMinThicknessText = 20;
constexpr int kMaxThicknessText = 500;

double PointSegmentDistance(const AcGePoint3d& p, const AcGeLineSeg3d& seg) {
    return kx::slabs::PlanDistance(p, seg.startPoint(), seg.endPoint());
}

bool SegmentsCross(const AcGeLineSeg3d& s, const AcGeLineSeg3d& t) {
    const AcGePoint3d a = s.startPoint(), b = s.endPoint(), c = t.startPoint(), d = t.endPoint();
    auto side = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The distance between two segments in the plan.
double SegmentDistance(const AcGeLineSeg3d& s, const AcGeLineSeg3d& t) {
    if (SegmentsCross(s, t))
        return 0.0;
    return std::min({PointSegmentDistance(s.startPoint(), t), PointSegmentDistance(s.endPoint(), t),
                     PointSegmentDistance(t.startPoint(), s), PointSegmentDistance(t.endPoint(), s)});
}

// The smallest distance from the point to the four edges of the box.
double PointBoxDistance(const AcGePoint3d& p, const TextBoxData& box) {
    double best = PointSegmentDistance(p, box.lineEdge[0]);
    for (int k = 1; k < 4; ++k)
        best = std::min(best, PointSegmentDistance(p, box.lineEdge[k]));
    return best;
}

AcDbExtents PointBox(const AcGePoint3d& p) {
    return AcDbExtents(AcGePoint3d(p.x, p.y, 0), AcGePoint3d(p.x, p.y, 0));
}

bool InBoard(const BoardRegionData& board, const AcGePoint3d& p) {
    return kx::BoxIndex::Passes(PointBox(p), board.extents, 0.0) &&
           CKXGeoOpr::Instance()->IsPtIn(&board.outline, AcGePoint3d(p.x, p.y, 0));
}

// The joining line's box against a filled slot's: near, with parallel
// bottoms, and one pair of facing edges closer than the touch distance.
bool BoxesTouch(const TextBoxData& joining, const TextBoxData& filled) {
    if (!joining.bValid || !filled.bValid)
        return false;
    if (CGeoCompute::IsOutExtent(joining.extents, filled.extents, kTouchDistance))
        return false;
    const AcGeTol tol(1e-10, kParallelTol);
    if (!joining.lineEdge[0].direction().isParallelTo(filled.lineEdge[0].direction(), tol))
        return false;
    // Edges 0..3 are bottom, right, top, left: each faces the one two on.
    for (int k = 0; k < 4; ++k)
        if (SegmentDistance(joining.lineEdge[k], filled.lineEdge[(k + 2) % 4]) < kTouchDistance)
            return true;
    return false;
}

int SteelSlot(int kind) {
    const int dirs = kind & (kBoardDirX | kBoardDirY);
    const int first = (kind & kBoardBottom) ? BoardSymbolData::kBottomXY : BoardSymbolData::kTopXY;
    if (dirs == (kBoardDirX | kBoardDirY))
        return first;
    return dirs == kBoardDirX ? first + 1 : first + 2;
}

bool Fits(const BoardSymbolData& group, const BoardTextItem& item) {
    const int kind = item.nKind;
    if ((kind & kBoardName) && group.IsFilled(BoardSymbolData::kName))
        return false;
    if ((kind & kBoardThickness) && group.IsFilled(BoardSymbolData::kThickness))
        return false;
    if (kind & (kBoardBottom | kBoardTop)) {
        const int both = (kind & kBoardBottom) ? BoardSymbolData::kBottomXY : BoardSymbolData::kTopXY;
        if ((kind & kBoardDirX) && (group.IsFilled(both) || group.IsFilled(both + 1)))
            return false;
        if ((kind & kBoardDirY) && (group.IsFilled(both) || group.IsFilled(both + 2)))
            return false;
    }
    return true;
}

void Put(BoardSymbolData& group, int slot, const BoardTextItem& item) {
    if (slot != BoardSymbolData::kThickness)
        group.strText[slot] = item.strText;
    group.box[slot] = item.box;
}

void Fill(BoardSymbolData& group, const BoardTextItem& item) {
    const int kind = item.nKind;
    if (kind & kBoardName)
        Put(group, BoardSymbolData::kName, item);
    if (kind & kBoardThickness) {
        group.nThickness = item.nThickness;
        Put(group, BoardSymbolData::kThickness, item);
    }
    if (kind & (kBoardBottom | kBoardTop)) {
        Put(group, SteelSlot(kind), item);
        return;
    }
    // A sideless Y line completes the side whose X line waits for its Y.
    if ((kind & kBoardNoSide) && (kind & kBoardDirY)) {
        const bool bottomWaits =
            group.IsFilled(BoardSymbolData::kBottomX) && !group.IsFilled(BoardSymbolData::kBottomY);
        const bool topWaits =
            group.IsFilled(BoardSymbolData::kTopX) && !group.IsFilled(BoardSymbolData::kTopY);
        if (bottomWaits && !topWaits)
            Put(group, BoardSymbolData::kBottomY, item);
        else if (topWaits && !bottomWaits)
            Put(group, BoardSymbolData::kTopY, item);
    }
}

bool Touches(const BoardSymbolData& group, const BoardTextItem& item) {
    for (int s = 0; s < BoardSymbolData::kSlotCount; ++s)
        if (group.IsFilled(s) && BoxesTouch(item.box, group.box[s]))
            return true;
    return false;
}

// Names first, then thicknesses and sided reinforcement, then sideless
// reinforcement of one direction, then of both.
int OrderPart(int kind) {
    if (kind & kBoardName)
        return 0;
    if (kind & kBoardNoSide)
        return (kind & (kBoardDirX | kBoardDirY)) == (kBoardDirX | kBoardDirY) ? 3 : 2;
    return 1;
}

unsigned FilledMask(const BoardSymbolData& group) {
    unsigned mask = 0;
    for (int s = 0; s < BoardSymbolData::kSlotCount; ++s)
        if (group.IsFilled(s))
            mask |= 1u << s;
    return mask;
}

} // namespace

BoardTextItem* CBoardTrans::ParseBoardText(const AcDbText* text) {
    if (!text)
        return nullptr;
    CString str(text->textStringConst());
    str.Trim();
    BoardTextItem* item = nullptr;
    auto newItem = [&](int kind) {
        item = new BoardTextItem;
        item->nKind = kind;
        CTextManage::GetTextBox(item->box, text);
    };

    CStringArray groups;
    if (CKxRegOpr::getValueForSteel(kNamePattern, str, groups) && groups.GetSize() >= 1) {
        newItem(kBoardName);
        item->strText = groups[0];
    }

    groups.RemoveAll();
    if (CKxRegOpr::getValueForSteel(kThicknessPattern, str, groups)) {
        int value = 0;
        for (INT_PTR g = 0; g < groups.GetSize() && !value; ++g) {
            if (groups[g].IsEmpty())
                continue;
            const int n = static_cast<int>(std::wcstol(groups[g].GetString(), nullptr, 10));
            if (n > kMinThickness && n < kMaxThickness)
                value = n;
        }
        if (value) {
            if (item)
                item->nKind |= kBoardThickness;
            else
                newItem(kBoardThickness);
            item->nThickness = value;
        }
    }
    if (item)
        return item;

    groups.RemoveAll();
    if (CKxRegOpr::getValueForSteel(kSteelPattern, str, groups) && groups.GetSize() >= 2) {
        const CString& sideText = groups[0];
        int side = kBoardNoSide;
        if (sideText.Find(L"B:") >= 0 || sideText.Left(1) == L"B")
            side = kBoardBottom;
        else if (sideText.Find(L"T:") >= 0 || sideText.Left(1) == L"T")
            side = kBoardTop;
        const bool hasX = str.Find(L'X') >= 0, hasY = str.Find(L'Y') >= 0;
        const int dirs = hasX == hasY ? (kBoardDirX | kBoardDirY) : hasX ? kBoardDirX : kBoardDirY;
        newItem(side | dirs);
        item->strText = groups[1];
    }
    return item;
}

void CBoardTrans::GroupTexts(const KxArray<BoardTextItem*>& items, KxArray<BoardSymbolData*>& groups) {
    std::vector<const BoardTextItem*> order(items.begin(), items.end());
    std::stable_sort(order.begin(), order.end(), [](const BoardTextItem* a, const BoardTextItem* b) {
        return OrderPart(a->nKind) < OrderPart(b->nKind);
    });
    const int n = static_cast<int>(order.size());
    std::vector<AcDbExtents> boxes(n);
    for (int i = 0; i < n; ++i)
        if (order[i]->box.bValid)
            boxes[i] = order[i]->box.extents;
    const kx::BoxIndex index(boxes);
    std::vector<char> grouped(n, 0);
    std::vector<int> near;

    for (int seed = 0; seed < n; ++seed) {
        if (grouped[seed])
            continue;
        grouped[seed] = 1;
        auto* group = new BoardSymbolData;
        groups.append(group);
        // The lines not yet grouped that lie near a filled slot, in order:
        // only they can touch the group.
        std::set<int> candidates;
        auto addNear = [&](unsigned filledBefore) {
            for (int s = 0; s < BoardSymbolData::kSlotCount; ++s) {
                if (!group->IsFilled(s) || (filledBefore & (1u << s)))
                    continue;
                index.Near(group->box[s].extents, kTouchDistance, near);
                for (int j : near)
                    if (j > seed && !grouped[j])
                        candidates.insert(j);
            }
        };
        Fill(*group, *order[seed]);
        addNear(0);
        // The first line in order that fits and touches joins; then the scan
        // starts again, as the group has changed.
        for (bool joined = true; joined;) {
            joined = false;
            for (auto it = candidates.begin(); it != candidates.end();) {
                const BoardTextItem& item = *order[*it];
                // Slots only fill up, so a line that does not fit never will.
                if (!Fits(*group, item)) {
                    it = candidates.erase(it);
                    continue;
                }
                if (!Touches(*group, item)) {
                    ++it;
                    continue;
                }
                grouped[*it] = 1;
                candidates.erase(it);
                const unsigned before = FilledMask(*group);
                Fill(*group, item);
                addNear(before);
                joined = true;
                break;
            }
        }
    }
}

int CBoardTrans::AssignDirect(KxArray<BoardRegionData*>& boards, KxArray<BoardSymbolData*>& groups) {
    const int n = groups.length();
    std::vector<AcDbExtents> points(n);
    std::vector<AcGePoint3d> where(n);
    for (int g = 0; g < n; ++g) {
        const int slot = groups[g]->FirstFilled();
        if (slot < 0)
            continue; // a group with nothing filled lies nowhere
        where[g] = groups[g]->box[slot].ptCenter;
        points[g] = PointBox(where[g]);
    }
    kx::BoxIndex index(points);
    std::vector<char> taken(n, 0);
    std::vector<int> near;
    int count = 0;
    for (BoardRegionData* board : boards) {
        if (board->pSymbol)
            continue;
        index.Near(board->extents, 0.0, near);
        for (int g : near) {
            if (taken[g] || !CKXGeoOpr::Instance()->IsPtIn(&board->outline, where[g]))
                continue;
            board->pSymbol.reset(groups[g]);
            taken[g] = 1;
            index.Remove(points[g], g);
            ++count;
            break;
        }
    }
    KxArray<BoardSymbolData*> left;
    for (int g = 0; g < n; ++g)
        if (!taken[g])
            left.append(groups[g]);
    groups = left;
    return count;
}

void CBoardTrans::AssignByLeaders(KxArray<BoardRegionData*>& boards, KxArray<BoardSymbolData*>& groups,
                                  KxArray<LinkLine*>& chains) {
    const int n = groups.length();
    // One entry per filled slot: which group and slot it is.
    std::vector<AcDbExtents> slotBoxes;
    std::vector<std::pair<int, int>> slotOf;
    for (int g = 0; g < n; ++g)
        for (int s = 0; s < BoardSymbolData::kSlotCount; ++s)
            if (groups[g]->IsFilled(s) && groups[g]->box[s].bValid) {
                slotBoxes.push_back(groups[g]->box[s].extents);
                slotOf.emplace_back(g, s);
            }
    const kx::BoxIndex slotIndex(slotBoxes);
    std::vector<int> near;
    std::set<int> nearGroups;

    for (LinkLine*& chain : chains) {
        nearGroups.clear();
        for (const AcGePoint3d& end : {chain->ptStart, chain->ptEnd}) {
            slotIndex.Near(PointBox(end), kLeaderReach, near);
            for (int k : near)
                if (!groups[slotOf[k].first]->pLeader)
                    nearGroups.insert(slotOf[k].first);
        }
        for (int g : nearGroups) {
            BoardSymbolData& group = *groups[g];
            bool tookIt = false;
            for (int s = 0; s < BoardSymbolData::kSlotCount && !tookIt; ++s) {
                if (!group.IsFilled(s) || !group.box[s].bValid)
                    continue;
                const double toStart = PointBoxDistance(chain->ptStart, group.box[s]);
                const double toEnd = PointBoxDistance(chain->ptEnd, group.box[s]);
                if (std::min(toStart, toEnd) > kLeaderReach)
                    continue;
                // The leader starts at the text; its other end points at the slab.
                group.ptFar = toStart <= toEnd ? chain->ptEnd : chain->ptStart;
                group.pLeader.reset(chain);
                chain = nullptr;
                tookIt = true;
            }
            if (tookIt)
                break;
        }
    }

    std::vector<AcDbExtents> farPoints(n);
    for (int g = 0; g < n; ++g)
        if (groups[g]->pLeader)
            farPoints[g] = PointBox(groups[g]->ptFar);
    kx::BoxIndex farIndex(farPoints);
    std::vector<char> taken(n, 0);
    for (BoardRegionData* board : boards) {
        if (board->pSymbol)
            continue;
        farIndex.Near(board->extents, 0.0, near);
        for (int g : near) {
            if (taken[g] || !CKXGeoOpr::Instance()->IsPtIn(&board->outline, groups[g]->ptFar))
                continue;
            board->pSymbol.reset(groups[g]);
            taken[g] = 1;
            farIndex.Remove(farPoints[g], g);
            break;
        }
    }
    for (int g = 0; g < n; ++g)
        if (!taken[g])
            delete groups[g];
    groups.removeAll();
    for (LinkLine* chain : chains)
        delete chain;
    chains.removeAll();
}

int CBoardTrans::AssignBoardTexts(KxArray<BoardRegionData*>& boards, const CRecogniseSelSet& selection) {
    if (boards.isEmpty())
        return 0;
    KxArray<AcDbText*> texts;
    CTextManage::GetTexts(texts, &selection, true, true);
    KxArray<BoardTextItem*> items;
    for (AcDbText* text : texts)
        if (BoardTextItem* item = ParseBoardText(text))
            items.append(item);
    for (AcDbText* text : texts)
        delete text;
    KxArray<BoardSymbolData*> groups;
    GroupTexts(items, groups);
    items.DeleteAll();
    if (groups.isEmpty())
        return 0;
    const int count = AssignDirect(boards, groups);
    KxArray<LinkLine*> chains;
    if (!groups.isEmpty())
        CTextDataGet::TransLinkLine(chains, &selection);
    AssignByLeaders(boards, groups, chains);
    return count;
}

int CBoardTrans::AssignThicknessTexts(KxArray<BoardRegionData*>& boards, const CRecogniseSelSet& selection) {
    KxArray<CTextAndLinkLine*> records;
    CTextDataGet::GetTexts(records, &selection, nullptr, 0, true, false);
    std::vector<AcDbExtents> boxes;
    boxes.reserve(boards.length());
    for (const BoardRegionData* board : boards)
        boxes.push_back(board->extents);
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (const CTextAndLinkLine* record : records) {
        CStringArray groups;
        if (!CKxRegOpr::getValueForSteel(kThicknessPattern, record->strText, groups))
            continue;
        int value = 0;
        for (INT_PTR g = groups.GetSize() - 1; g >= 0; --g)
            if (!groups[g].IsEmpty()) {
                value = static_cast<int>(std::wcstol(groups[g].GetString(), nullptr, 10));
                break;
            }
        if (value < kMinThicknessText || value > kMaxThicknessText)
            continue;
        // The leader's end away from the text, else the text itself.
        AcGePoint3d at = record->ptPosition;
        double farthest = -1;
        for (const AcGePoint3d& p : record->arrLinkPoints)
            if (p.distanceTo(record->ptPosition) > farthest) {
                farthest = p.distanceTo(record->ptPosition);
                at = p;
            }
        index.Near(PointBox(at), 0.0, near);
        for (int b : near)
            if (InBoard(*boards[b], at)) {
                boards[b]->nThickness = value;
                break;
            }
    }
    records.DeleteAll();
    return 0;
}
