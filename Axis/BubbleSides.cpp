// The bubbles of the older conversion of orthogonal grids as axis records,
// and their sorting to the four sides of the grid.

#include "Axis/AxisData.h"
#include "Axis/AxisSymbolManage.h"
#include "Axis/BubbleParts.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"

#include <cmath>
#include <vector>

namespace {

// Finds axis bubbles in a selection and sorts them by the side of the grid they stand on.
// Recognition tries block references first and adds circles holding one or two texts when too few
// references turn up, appending the CAxisData records to the caller's list. AxisSymbolGroup then
// sets the common radius, cuts the sorted centres into runs and takes two runs per direction as
// the edges of the grid, to which the records are assigned. ReviseGroup works on the finished side
// lists and moves bubbles out of line to the rejects. The enumerators index the caller's array of
// lists, so revising needs six lists.
enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kNoSide = 4, kRejected = 5 };

// A bubble this small means there is none.
constexpr double kMinRadius = 0.1;

// Runs of bubbles sorted along one coordinate: a run grows while the next
// bubble lies less than the radius beyond the run's first.
template <class Coordinate>
void Runs(const KxArray<CAxisData*>& sorted, double radius, AcArray<int>& sizes, AcArray<int>& lasts,
          Coordinate coordinate) {
    int first = 0;
    // The loop goes one step past the end so that the last run is closed too; an empty list yields
    // no run. With radius 5 the coordinates 0, 3, 6, 7 give sizes 2, 2 and lasts 1, 3: 6 is
    // measured from 0, not from 3, so a slow drift cannot stretch a run.
    for (int i = 1; i <= sorted.length(); ++i) {
        if (i < sorted.length() && coordinate(sorted[i]) - coordinate(sorted[first]) < radius)
            continue;
        sizes.append(i - first);
        lasts.append(i - 1);
        first = i;
    }
}

// Moves the record at index i of the group to the end of the rejects.
void Reject(KxArray<CAxisData*>& group, int i, KxArray<CAxisData*>& rejects) {
    // The append must come first, because after removeAt the index i means the next record. The
    // pointer only changes lists; nothing is deleted.
    rejects.append(group[i]);
    group.removeAt(i);
}

} // namespace

void CAxisSymbolManage::Recognise(KxArray<CAxisData*>& records, CRecogniseSelSet* selSet,
                                  const AcArray<AcDbObjectId>* pickedIds) {
    m_pSelSet = selSet;
    m_pPickedIds = pickedIds;
    Recognise(records);
}

void CAxisSymbolManage::AxisSymbolRecognise(CRecogniseSelSet* selSet, const AcArray<AcDbObjectId>* pickedIds,
                                            KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups) {
    m_pSelSet = selSet;
    m_pPickedIds = pickedIds;
    Recognise(records);
    AxisSymbolGroup(records, groups);
}

int CAxisSymbolManage::Recognise(KxArray<CAxisData*>& records) const {
    // The count is of the references selected, not of the records made.
    const int selected = BlockRecognise(records);
    // With m_nBlockNum at 5, five selected references end the search, while four let the circles
    // be searched as well. Zero or less makes the circle search unconditional. Its records are
    // added to those of the blocks, not put in their place.
    if (m_nBlockNum <= 0 || selected < m_nBlockNum)
        CommonRecognise(records);
    return selected;
}

int CAxisSymbolManage::CommonRecognise(KxArray<CAxisData*>& records) const {
    if (!m_pSelSet)
        return 0;
    AcArray<AcDbObjectId> textIds, mtextIds, circleIds, ellipseIds;
    m_pSelSet->SelText(textIds, CString());
    m_pSelSet->SelMText(mtextIds, CString());
    m_pSelSet->SelCircle(circleIds);
    m_pSelSet->SelAnyEntitys(ellipseIds, AcDbEllipse::desc());
    // A bubble needs both a text and a round outline. Leaving here is still free of cleanup, as no
    // entity has been opened yet.
    if ((textIds.isEmpty() && mtextIds.isEmpty()) || (circleIds.isEmpty() && ellipseIds.isEmpty()))
        return 0;

    KxArray<AcDbText*> texts;
    texts.OpenIds(textIds);
    {
        KxArray<AcDbMText*> mtexts;
        mtexts.OpenIds(mtextIds);
        for (const AcDbMText* mtext : mtexts)
            CEntityOper::BreakMText(mtext, texts);
        mtexts.CloseAll();
    }
    KxArray<AcDbCircle*> circles;
    circles.OpenIds(circleIds);
    {
        KxArray<AcDbEllipse*> ellipses;
        ellipses.OpenIds(ellipseIds);
        for (const AcDbEllipse* ellipse : ellipses)
            if (AcDbCircle* circle = kx::axis::CircleOfEllipse(ellipse))
                circles.append(circle);
        ellipses.CloseAll();
    }

    // Each circle against every text would be circles x texts tests; an
    // index of the text boxes gives each circle the texts that can lie
    // inside it, in list order.
    std::vector<AcDbExtents> boxes(static_cast<std::size_t>(texts.length()));
    // A text without usable extents gets an empty box instead of being left out, because the index
    // answers with positions that must match those in texts.
    for (int i = 0; i < texts.length(); ++i)
        if (texts[i]->getGeomExtents(boxes[i]) != Acad::eOk || !boxes[i].isValidExtents())
            boxes[i] = AcDbExtents();
    const kx::BoxIndex index(boxes);
    // Only a negative m_dExtTol widens the search: -2 gives a reach of 2, while 3 gives 0.
    const double reach = m_dExtTol < 0 ? -m_dExtTol : 0.0;
    std::vector<int> near;
    int count = 0;
    for (const AcDbCircle* circle : circles) {
        AcDbExtents box;
        if (circle->getGeomExtents(box) != Acad::eOk)
            continue;
        index.Near(box, reach, near);
        KxArray<AcDbText*> inside;
        for (int i : near)
            if (IsZF(circle, texts[i])) {
                inside.append(texts[i]);
                // The third text already disqualifies the circle, so the search stops there. The
                // test after the loop needs to tell only none, one or two, and more.
                if (inside.length() > 2)
                    break;
            }
        if (inside.isEmpty() || inside.length() > 2)
            continue;
        records.append(new CAxisData(circle, GetZH(inside)));
        ++count;
    }

    // The drawn ones are closed, those broken out or made here deleted.
    texts.CloseAll();
    circles.CloseAll();
    return count;
}

CString CAxisSymbolManage::GetZH(const KxArray<AcDbText*>& texts) const {
    if (texts.isEmpty())
        return CString();
    if (texts.length() == 1)
        return CString(texts[0]->textStringConst());
    const AcDbText* left = texts[0];
    const AcDbText* right = texts[1];
    // The reading order comes from x alone: "A" at x 10 and "1" at x 5 give "1", the link, then
    // "A". Texts at the same x keep their list order.
    if (right->position().x < left->position().x)
        std::swap(left, right);
    return CString(left->textStringConst()) + m_strLink + right->textStringConst();
}

void CAxisSymbolManage::AxisSymbolGroup(const KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups) {
    if (records.length() < 2)
        return;
    // The radius is the tolerance for the runs and for the distance to a side, so it has to be set
    // before either is computed. Fewer than two records, or a radius below the minimum, leave the
    // groups untouched.
    m_dCommonRadius = CAxisData::GetCommonRadius(records);
    if (m_dCommonRadius < kMinRadius)
        return;
    KxArray<CAxisData*> byX(records), byY(records);
    SortByX(byX);
    SortByY(byY);
    AcArray<int> xSizes, xLasts, ySizes, yLasts;
    GetGroupByX(byX, xSizes, xLasts);
    // Columns are tested before rows, so bubbles that form a single run in both directions go to
    // the left.
    if (xSizes.length() == 1) {
        // One column of bubbles: they name horizontal axes at the left.
        groups[kLeft].append(byY);
        return;
    }
    GetGroupByY(byY, ySizes, yLasts);
    if (ySizes.length() == 1) {
        groups[kBottom].append(byX);
        return;
    }
    int lastX = 0, firstX = 0, lastY = 0, firstY = 0;
    GetExtentGroupPos(lastX, firstX, xSizes);
    GetExtentGroupPos(lastY, firstY, ySizes);
    // A run is stored by its size and last index, so its first index is last - size + 1. Sizes 3,
    // 1, 4 have lasts 2, 3, 7, and the third run starts at 7 - 4 + 1 = 4. The left and bottom
    // edges take the first bubble of their run, the right and top edges the last.
    const double left = byX[xLasts[firstX] - xSizes[firstX] + 1]->GetCenter().x;
    const double right = byX[xLasts[lastX]]->GetCenter().x;
    const double bottom = byY[yLasts[firstY] - ySizes[firstY] + 1]->GetCenter().y;
    const double top = byY[yLasts[lastY]]->GetCenter().y;
    ComputeFourExtentAxis(records, groups, right, top, left, bottom);
    // The records were handed out in the caller's order, so the side lists still have to be sorted
    // along their edge.
    CAxisData::SortByX(groups[kTop]);
    CAxisData::SortByX(groups[kBottom]);
    CAxisData::SortByY(groups[kLeft]);
    CAxisData::SortByY(groups[kRight]);
}

void CAxisSymbolManage::GetGroupByX(const KxArray<CAxisData*>& sorted, AcArray<int>& sizes,
                                    AcArray<int>& lasts) const {
    Runs(sorted, m_dCommonRadius, sizes, lasts, [](const CAxisData* r) { return r->GetCenter().x; });
}

void CAxisSymbolManage::GetGroupByY(const KxArray<CAxisData*>& sorted, AcArray<int>& sizes,
                                    AcArray<int>& lasts) const {
    Runs(sorted, m_dCommonRadius, sizes, lasts, [](const CAxisData* r) { return r->GetCenter().y; });
}

void CAxisSymbolManage::SortByX(KxArray<CAxisData*>& records) const {
    CAxisData::SortByX(records);
}

void CAxisSymbolManage::SortByY(KxArray<CAxisData*>& records) const {
    CAxisData::SortByY(records);
}

// Picks the runs that stand for the two opposite edges. Exactly two runs are taken as they are,
// whatever their size. Otherwise runs of one bubble count as strays as long as a larger run
// exists: sizes 1, 4, 1, 5, 1 give first 1 and last 3. If there are only single bubbles, the
// outermost runs are used.
void CAxisSymbolManage::GetExtentGroupPos(int& last, int& first, const AcArray<int>& sizes) const {
    first = 0;
    if (sizes.length() == 2) {
        last = 1;
        return;
    }
    AcArray<int> rows;
    for (int i = 0; i < sizes.length(); ++i)
        if (sizes[i] > 1)
            rows.append(i);
    if (rows.length() >= 2) {
        first = rows.first();
        last = rows.last();
    } else if (rows.length() == 1) {
        last = rows.first();
    } else {
        last = sizes.length() - 1;
    }
}

void CAxisSymbolManage::ComputeFourExtentAxis(const KxArray<CAxisData*>& records, KxArray<CAxisData*>* groups,
                                              double right, double top, double left, double bottom) const {
    for (CAxisData* record : records) {
        const AcGePoint3d c = record->GetCenter();
        // In the order that wins ties.
        const double distances[4] = {std::fabs(top - c.y), std::fabs(c.y - bottom), std::fabs(c.x - left),
                                     std::fabs(right - c.x)};
        int side = kTop;
        // The strict comparison leaves a tie with the earlier side: a corner bubble 2 from the top
        // and 2 from the left goes to the top. A bubble whose nearest edge is a full radius or
        // more away goes to kNoSide.
        for (int s = kBottom; s <= kRight; ++s)
            if (distances[s] < distances[side])
                side = s;
        groups[distances[side] < m_dCommonRadius ? side : kNoSide].append(record);
    }
}

void CAxisSymbolManage::ReviseGroup(KxArray<CAxisData*>* groups) const {
    for (int side = kTop; side <= kRight; ++side)
        ReviseGroup(groups[side], groups[kRejected]);
}

// Keeps the bubbles that line up with the majority. Pairs closer in GetCenterHigh than a radius
// vote for each other, and the first bubble with the most votes becomes the anchor from which both
// walks start. With heights 0, 1, 30, 2 and radius 5 the votes are 2, 2, 0, 2, so the walk starts
// at 0 and rejects only 30.
void CAxisSymbolManage::ReviseGroup(KxArray<CAxisData*>& group, KxArray<CAxisData*>& rejects) const {
    const int n = group.length();
    if (n < 2)
        return;
    std::vector<int> votes(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::fabs(group[i]->GetCenterHigh() - group[j]->GetCenterHigh()) < group[i]->GetRadius()) {
                ++votes[i];
                ++votes[j];
            }
    int anchor = 0;
    for (int i = 1; i < n; ++i)
        if (votes[i] > votes[anchor])
            anchor = i;
    const auto outOfLine = [&](int kept, int next) {
        return std::fabs(group[kept]->GetCenterHigh() - group[next]->GetCenterHigh()) >
               group[kept]->GetRadius();
    };
    // Each walk compares the next bubble with the last one kept and stops at
    // the current end of the group, which shrinks as bubbles are moved out.
    for (int kept = anchor; kept + 1 < group.length();)
        if (outOfLine(kept, kept + 1))
            Reject(group, kept + 1, rejects);
        else
            ++kept;
    // The step down is right in both cases: after a rejection the kept bubble itself has slid to
    // kept - 1, otherwise the neighbour there becomes the one to compare with.
    for (int kept = anchor; kept > 0; --kept)
        if (outOfLine(kept, kept - 1))
            Reject(group, kept - 1, rejects);
}
