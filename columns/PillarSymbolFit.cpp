/*
 * Pairs column records with labels by their distance in plan. Fit measures the usable outlines
 * near each label with Distance, keeps those within the reach, and hands the lists to Assign,
 * which turns them into one-to-one pairs. The records, their boxes and the box index share one
 * numbering, so a position found in the index is also the position of the record. Points and boxes
 * are brought to z 0 before distances are taken, so a difference in elevation does not push a
 * label away from its column.
 */
#include "columns/PillarSymbolFit.h"

#include <algorithm>
#include <limits>

#include "columns/PillarData.h"
#include "db/AcDbPolyline.h"
#include "geometry/BoxIndex.h"
#include "ge/AcGeLineSeg3d.h"
#include "services/TextData.h"
#include "suite/ProjectArxLib/ProjectArx.h"

namespace {

bool InBox(const AcDbExtents& box, const AcGePoint3d& p) {
    return p.x >= box.minPoint().x && p.x <= box.maxPoint().x && p.y >= box.minPoint().y &&
           p.y <= box.maxPoint().y;
}

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0);
}

// The points a label is measured from: the ends of its leaders, or its position.
void MeasuredPoints(const CTextAndLinkLine& label, AcArray<AcGePoint3d>& points) {
    // With a leader, the label's own position is not added, so a text standing far off is judged
    // here by where its leader runs.
    if (label.HasLinkLine())
        for (const AcGePoint3d& p : label.arrLinkPoints)
            points.append(Flat(p));
    else
        points.append(Flat(label.ptPosition));
}

} // namespace

double CPillarSymbolFit::Distance(const AcDbPolyline* outline, const AcDbExtents& extents,
                                  const CTextAndLinkLine& label) {
    AcArray<AcGePoint3d> vertices;
    for (unsigned int i = 0; outline && i < outline->numVerts(); ++i) {
        AcGePoint3d v;
        outline->getPointAt(i, v);
        vertices.append(Flat(v));
    }
    AcArray<AcGePoint3d> from;
    MeasuredPoints(label, from);
    // The start value also serves as the answer for an outline without vertices: no reach is
    // greater than it, so Fit drops such an entry.
    double entry = std::numeric_limits<double>::max();
    for (const AcGePoint3d& p : from) {
        // The box test spares IsPtIn for points that cannot be inside. One inside point settles
        // the result, and -10 sorts ahead of any measured distance, since those are never below 0.
        if (InBox(extents, p) && CKXGeoOpr::Instance()->IsPtIn(p, outline))
            return kInside;
        for (const AcGePoint3d& v : vertices)
            entry = std::min(entry, p.distanceTo(v));
    }
    // The box sides can only lower the entry, so they are skipped once a point lies within 0.01 of
    // a vertex.
    if (entry >= 0.01) {
        KxArray<AcGeLineSeg3d*> sides;
        if (label.GetGeomLines(sides))
            for (const AcGeLineSeg3d* side : sides) {
                const AcGeLineSeg3d flat(Flat(side->startPoint()), Flat(side->endPoint()));
                for (const AcGePoint3d& v : vertices)
                    entry = std::min(entry, flat.distanceTo(v));
            }
        // The side segments belong to this function. They are freed outside the if, so that any
        // appended before GetGeomLines reported failure go too.
        sides.DeleteAll();
    }
    return entry;
}

// Example: label 0 has items 0 at 5 and 1 at 8, label 1 has items 0 at 3 and 1 at 9. In the first
// pass label 0 wants item 0, but that item is nearer to label 1, so label 0 waits and (0, 1) is
// made. Item 0 then leaves label 0's list, and the second pass makes (1, 0). The item numbers in
// byLabel must be below itemCount, as they index itemList directly.
std::vector<std::pair<int, int>> CPillarSymbolFit::Assign(int itemCount, const Reach& byLabel) {
    const int labelCount = static_cast<int>(byLabel.size());
    using Entry = std::pair<double, int>; // distance, index
    auto byDistance = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    std::vector<std::vector<Entry>> labelList(static_cast<std::size_t>(labelCount));
    std::vector<std::vector<Entry>> itemList(static_cast<std::size_t>(itemCount));
    for (int t = 0; t < labelCount; ++t)
        for (const auto& [j, d] : byLabel[t]) {
            labelList[t].push_back({d, j});
            itemList[j].push_back({d, t});
        }
    // Entries came in index order; a stable sort keeps equal distances so.
    for (auto& list : labelList)
        std::stable_sort(list.begin(), list.end(), byDistance);
    for (auto& list : itemList)
        std::stable_sort(list.begin(), list.end(), byDistance);

    auto removeFrom = [](std::vector<Entry>& list, int index) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.second == index; }),
            list.end());
    };
    std::vector<bool> labelUsed(static_cast<std::size_t>(labelCount), false);
    std::vector<std::pair<int, int>> pairs;
    const std::size_t most = static_cast<std::size_t>(std::min(itemCount, labelCount));
    // A pass without a pair leaves the lists unchanged, so a further one would find nothing
    // either; the flag ends the loop when candidates run out before the count is reached.
    bool paired = true;
    while (pairs.size() < most && paired) {
        paired = false;
        for (int t = 0; t < labelCount; ++t) {
            if (labelUsed[t] || labelList[t].empty())
                continue;
            const int j = labelList[t].front().second;
            if (itemList[j].empty() || itemList[j].front().second != t)
                continue;
            pairs.push_back({j, t});
            labelUsed[t] = true;
            paired = true;
            labelList[t].erase(labelList[t].begin());
            itemList[j].erase(itemList[j].begin());
            // Both partners must vanish from the remaining lists. A used label left at the front
            // of an item's list would block that item for good, because only the front entry is
            // compared.
            for (const Entry& other : labelList[t])
                removeFrom(itemList[other.second], t);
            for (const Entry& other : itemList[j])
                removeFrom(labelList[other.second], j);
            labelList[t].clear();
            itemList[j].clear();
        }
    }
    return pairs;
}

void CPillarSymbolFit::Fit(KxArray<CPillarData*>& records, const KxArray<CTextAndLinkLine*>& labels,
                           double maxDistance) {
    if (records.isEmpty() || labels.isEmpty())
        return;
    const int n = records.length();
    std::vector<AcDbExtents> boxes(static_cast<std::size_t>(n));
    std::vector<bool> measurable(static_cast<std::size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        const AcDbPolyline* outline = records[j] ? records[j]->m_pPolyline : nullptr;
        // The order of the tests matters: the outline is checked before it is used, and the last
        // test fills the box. A record that fails keeps its place in boxes, so that index
        // positions still match records.
        measurable[j] = outline && outline->numVerts() > 0 && outline->getGeomExtents(boxes[j]) == Acad::eOk;
        if (measurable[j])
            boxes[j] = AcDbExtents(Flat(boxes[j].minPoint()), Flat(boxes[j].maxPoint()));
    }
    const kx::BoxIndex index(boxes);
    Reach byLabel(static_cast<std::size_t>(labels.length()));
    std::vector<int> near;
    for (int t = 0; t < labels.length(); ++t) {
        const CTextAndLinkLine* label = labels[t];
        if (!label)
            continue;
        // Every vertex nearer than the reach lies within the reach of the
        // box of the points the label is measured from.
        AcArray<AcGePoint3d> from;
        MeasuredPoints(*label, from);
        AcArray<AcGePoint3d> corners;
        if (label->GetGeomPoints(corners))
            for (const AcGePoint3d& p : corners)
                from.append(Flat(p));
        AcDbExtents reach;
        for (const AcGePoint3d& p : from)
            reach.addPoint(p);
        // The search margin may not be negative, but the reach itself is left as given: with -5 a
        // label inside an outline still passes the test below, since -5 > -10.
        index.Near(reach, std::max(maxDistance, 0.0), near);
        for (int j : near) {
            if (!measurable[j])
                continue;
            const double d = Distance(records[j]->m_pPolyline, boxes[j], *label);
            // A distance equal to the reach is already too far.
            if (maxDistance > d)
                byLabel[t].push_back({j, d});
        }
    }
    // Only measurable records got into the lists, so records[j] is not null here. Unpaired records
    // keep the m_pTextData they came with.
    for (const auto& [j, t] : Assign(n, byLabel))
        records[j]->m_pTextData = labels[t];
}
