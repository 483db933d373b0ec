// The older column runs of CPillarRecognise: one identifier and one type
// code, and the grouped run that registers one type per label name.
#include <algorithm>
#include <cmath>
#include <vector>

#include "columns/PillarData.h"
#include "columns/PillarDrawer.h"
#include "columns/PillarRecognise.h"
#include "columns/PillarSymbolFit.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "geometry/BoundaryType.h"
#include "geometry/BoxIndex.h"
#include "geometry/PointIndex.h"
#include "geometry/TransToPolyline.h"
#include "mfc/Collections.h"
#include "services/PickUpManage.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"
#include "services/TextData.h"
#include "services/TextManage.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/RegexLib/KxRegex.h"

namespace {

// The sign is dropped, so the drawing direction of an outline plays no part in comparisons. An
// area that can't be read, or isn't finite, becomes 0, which keeps NaN out of the sums and tests
// built on it.
double AreaOrZero(const AcDbPolyline* outline) {
    double area = 0;
    if (outline->getArea(area) != Acad::eOk || !std::isfinite(area))
        return 0;
    return std::fabs(area);
}

// Deletes the outlines marked gone; the order of the others stays.
void DropGone(KxArray<AcDbPolyline*>& outlines, const std::vector<bool>& gone) {
    // The flags go by index, so the list must not have changed since they were set. Survivors are
    // collected apart and put back, which leaves no deleted pointer in the list.
    KxArray<AcDbPolyline*> kept(outlines.length());
    for (int i = 0; i < outlines.length(); ++i) {
        if (gone[static_cast<std::size_t>(i)])
            delete outlines[i];
        else
            kept.append(outlines[i]);
    }
    outlines.removeAll();
    outlines.append(kept);
}

// An outline whose extents can't be read keeps ok false; it then forms no pair and stays in the
// list.
struct OutlineBox {
    AcDbExtents box;
    bool ok = false;
};

// The pairs i < j of strictly overlapping extents, in the order of a scan of
// every pair, from an R-tree; `visit` returns true when it deleted i.
template <class Visit>
void ForOverlappingPairs(const KxArray<AcDbPolyline*>& outlines, std::vector<bool>& gone, Visit visit) {
    // The visitor sets the flags in gone itself and deletes nothing, so indices and boxes stay
    // valid for the whole scan. The callers delete the flagged outlines afterwards with DropGone.
    const int n = outlines.length();
    std::vector<OutlineBox> boxes(static_cast<std::size_t>(n));
    std::vector<AcDbExtents> indexed(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        boxes[i].ok = outlines[i]->getGeomExtents(boxes[i].box) == Acad::eOk;
        // A failed outline keeps a default box here instead of being skipped, since positions in
        // the index must equal positions in the outline list.
        if (boxes[i].ok)
            indexed[i] = boxes[i].box;
    }
    // The comparisons are strict, so boxes that merely touch are no pair: with x ranges 0 to 400
    // and 400 to 800, the test 400 > 400 fails.
    auto overlap = [&](int i, int j) {
        const AcDbExtents &a = boxes[i].box, &b = boxes[j].box;
        return boxes[i].ok && boxes[j].ok && a.minPoint().x < b.maxPoint().x &&
               a.minPoint().y < b.maxPoint().y && a.maxPoint().x > b.minPoint().x &&
               a.maxPoint().y > b.minPoint().y;
    };
    const kx::BoxIndex index(indexed);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        // Flags are read again at each step, because an earlier visit may have marked an outline
        // that comes later in the scan.
        if (gone[i] || !boxes[i].ok)
            continue;
        index.Near(boxes[i].box, 0.0, near);
        // j > i visits a pair once. A true result from the visitor means i itself is gone, so its
        // remaining neighbours needn't be compared with it.
        for (int j : near)
            if (j > i && !gone[j] && overlap(i, j) && visit(i, j))
                break;
    }
}

// Z is cleared so that distances between first vertices are measured in plan. An outline without
// vertices yields the origin.
AcGePoint3d FirstVertex(const AcDbPolyline* outline) {
    AcGePoint3d first;
    if (outline->numVerts() > 0)
        outline->getPointAt(0, first);
    first.z = 0;
    return first;
}

// The middle of the extents, not the centroid: for an L shape it may lie outside the outline. The
// point has no meaning when ok comes back false.
AcGePoint3d BoxCentre(const AcDbPolyline* outline, bool& ok) {
    AcDbExtents box;
    ok = outline->getGeomExtents(box) == Acad::eOk;
    return ok ? AcGePoint3d((box.minPoint().x + box.maxPoint().x) / 2,
                            (box.minPoint().y + box.maxPoint().y) / 2, 0)
              : AcGePoint3d();
}

} // namespace

// ------------------------------------------------------------ nearest texts

void AssignNearestTexts(KxArray<CPillarFitText*>& fits, KxArray<AcDbText*>& texts, double maxDistance) {
    // Fits are served in list order, each taking the nearest text still free, so an earlier fit
    // can take a text that lies nearer to a later one. The negated comparison also turns away a
    // NaN distance.
    if (fits.isEmpty() || texts.isEmpty() || !(maxDistance > 0))
        return;
    std::vector<kx::PointIndex<2>::Coords> positions;
    positions.reserve(static_cast<std::size_t>(texts.length()));
    for (const AcDbText* text : texts)
        positions.push_back({text->position().x, text->position().y});
    kx::PointIndex<2> pool(positions);
    std::vector<bool> taken(positions.size(), false);
    std::vector<int> near;
    for (CPillarFitText* fit : fits) {
        bool ok = false;
        const AcGePoint3d centre = fit && fit->m_pOutline ? BoxCentre(fit->m_pOutline, ok) : AcGePoint3d();
        if (!ok)
            continue;
        // The search reach is given per axis, so the true distance is checked below. With a limit
        // of 1000, a text offset by 800 in both x and y is about 1131 away and is refused.
        pool.Near({centre.x, centre.y}, {maxDistance, maxDistance}, near);
        int best = -1;
        double bestDistance = maxDistance;
        for (int t : near) {
            const double d = std::hypot(positions[t][0] - centre.x, positions[t][1] - centre.y);
            // Strictly less: a text exactly at the limit isn't taken, and of equally near texts
            // the first one met stays.
            if (d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
        if (best < 0)
            continue;
        fit->SetText(texts[best]);
        taken[best] = true;
        // Taken out of the pool so that one text can't name two columns.
        pool.Remove(best);
    }
    // The list goes back with just the unassigned texts. The caller deletes what is in it, and a
    // text held by a fit must not be among them.
    KxArray<AcDbText*> left;
    for (int t = 0; t < texts.length(); ++t)
        if (!taken[t])
            left.append(texts[t]);
    texts.removeAll();
    texts.append(left);
}

// ------------------------------------------------------------ one identifier

bool CPillarRecognise::OlderLabelPattern(const CString& identifier, CString& pattern) {
    // Group 1 captures the label. With "@KZ" the pattern is (\bKZ\w*\-?\w*\b)\s*.*, so the label
    // has to begin a word, as in "KZ1-2". With plain "KZ" other characters may come before it, as
    // in "1KZ2". The identifier enters the pattern as typed, hence the validity test that follows.
    if (identifier.Find(L'@') == 0)
        pattern.Format(L"(\\b%s\\w*\\-?\\w*\\b)\\s*.*", identifier.Mid(1).GetString());
    else
        pattern.Format(L"(\\b.*?%s\\w*\\-?\\w*\\b)\\s*.*", identifier.GetString());
    if (CKxRegex::isValid(pattern))
        return true;
    acutPrintf(L"\n柱识别符“%s”不能构成正则表达式，不按它识别标注。", identifier.GetString());
    // Recognise skips the label search on false, so the run goes on with an empty label list
    // instead of stopping.
    pattern.Empty();
    return false;
}

void CPillarRecognise::Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                 CRecogniseSelSet& selection, const CString& identifier, bool noLabel,
                                 int typeCode) {
    // Outlines are read before labels, and without outlines the run ends here. The same selection
    // object serves both reads, so its layer filter has to be set anew before each of them.
    SetTol(edgePicker);
    KxArray<AcDbPolyline*> outlines;
    selection.SetSelLayers(&edgePicker.GetPickLayers());
    if (AllRecogniseLoops(outlines, selection, 0) == 0)
        return;

    KxArray<CTextAndLinkLine*> labels;
    CString pattern;
    if (!labelPicker.GetPickLayers().IsEmpty() && OlderLabelPattern(identifier, pattern)) {
        selection.SetSelLayers(&labelPicker.GetPickLayers());
        CTextDataGet::GetTextAndLinkLine(labels, &selection, &selection, pattern, 1, true, -1.0);
    }
    KxArray<CPillarData*> records;
    CPillarData::Create(records, outlines);
    CPillarSymbolFit::Fit(records, labels, m_tolerance.MaxTextDistance());
    // "@" only says where the label begins; it is no part of the names.
    DealNoSymbolData(records, noLabel, identifier.Find(L'@') == 0 ? identifier.Mid(1) : identifier);
    CPillarDrawer::Draw(records, typeCode);

    records.DeleteAll();
    labels.DeleteAll();
    outlines.DeleteAll();
}

// ------------------------------------------------------------ the grouped run

void CPillarRecognise::AllRecognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                    CRecogniseSelSet& selection, const CString& identifier, bool noLabel,
                                    int typeCode) {
    SetTol(edgePicker);
    selection.SetSelLayers(&edgePicker.GetPickLayers());
    KxArray<AcDbPolyline*> outlines;
    {
        // Outlines from solids, hatches and regions are gathered apart, because UnitLoop is to
        // work on them alone. Those from circles, common lines and blocks go straight to the
        // result, and the filled ones are appended behind them.
        KxArray<AcDbPolyline*> filled;
        m_solid.Recognise(filled, selection);
        m_hatch.Recognise(filled, selection);
        m_region.Recognise(filled, selection);
        m_circle.Recognise(outlines, selection);
        m_common.Recognise(outlines, selection);
        m_block.Recognise(outlines, selection);
        CTransToPolyline::UnitLoop(filled);
        outlines.append(filled);
    }
    // Has to come before the fits are made, since it deletes polylines that a fit would otherwise
    // still point to.
    RemoveIntersect(outlines);
    if (outlines.isEmpty())
        return;

    KxArray<CPillarFitText*> fits(outlines.length());
    for (AcDbPolyline* outline : outlines)
        fits.append(new CPillarFitText(outline));
    // Emptied without deleting: from here on the polylines are reached through the fits.
    outlines.removeAll();

    // Without label layers no text is a label (an empty filter is every layer).
    if (!labelPicker.GetPickLayers().IsEmpty()) {
        selection.SetSelLayers(&labelPicker.GetPickLayers());
        KxArray<AcDbText*> texts;
        CTextManage::GetTextsNum(texts, &selection, identifier, 0, 999);
        AssignNearestTexts(fits, texts, m_tolerance.MaxTextDistance());
        // AssignNearestTexts has taken the assigned texts out of the list, so this deletes the
        // leftovers only.
        texts.DeleteAll();
    }

    // Names must be complete before grouping, because GroupedPillar goes by m_strName alone.
    DealNoSymbolPillar(fits, noLabel, identifier);
    CMapStringToPtr groups(10);
    GroupedPillar(fits, groups);
    {
        // One transaction spans all groups, and the block closes it before the fits are released.
        CProjectDbTransaction transaction;
        for (POSITION at = groups.GetStartPosition(); at;) {
            CString name;
            void* value = nullptr;
            groups.GetNextAssoc(at, name, value);
            auto* group = static_cast<KxArray<CPillarFitText*>*>(value);
            AddGroupedPillar(name, *group, typeCode);
            // Deletes the list, not its members; the fits are still owned by the array and are
            // released after the transaction. The map holds stale pointers until RemoveAll below.
            delete group;
        }
        groups.RemoveAll();
        // Called once, after the last group, and not per type.
        CDataAccess::Instance()->FinishReg();
    }
    for (CPillarFitText* fit : fits)
        fit->Release(true);
    fits.DeleteAll();
}

void CPillarRecognise::DealNoSymbolPillar(KxArray<CPillarFitText*>& fits, bool noLabel,
                                          const CString& identifier) {
    // Fits with a text pass through unchanged. Those without one are released and deleted when
    // noLabel is false; otherwise they get a name made from their shape. Leading asterisks of the
    // identifier are left out of that name.
    CString prefix = identifier;
    prefix.TrimLeft(L'*');
    KxArray<CPillarFitText*> kept(fits.length());
    int others = 0;
    for (CPillarFitText* fit : fits) {
        if (!fit)
            continue;
        if (fit->m_pText) {
            kept.append(fit);
            continue;
        }
        if (!noLabel || !fit->m_pOutline) {
            fit->Release(true);
            delete fit;
            continue;
        }
        int b = 0, h = 0;
        // With identifier "*KZ", a rectangle judged as 400 by 600 becomes "KZ400×600" and a circle
        // with b = 500 becomes "KZ500", so columns of equal size share a name and later a type.
        // Other shapes are numbered "YXKZ_1", "YXKZ_2" and so on, which keeps each in a group of
        // its own unless a label has the same name.
        switch (CBoundaryType::JudgeBoundaryType(fit->m_pOutline, b, h)) {
        case kBoundaryRectangle:
            fit->m_strName.Format(L"%s%d×%d", prefix.GetString(), b, h);
            break;
        case kBoundaryCircle:
            fit->m_strName.Format(L"%s%d", prefix.GetString(), b);
            break;
        default:
            fit->m_strName.Format(L"YX%s_%d", prefix.GetString(), ++others);
            break;
        }
        kept.append(fit);
    }
    fits.removeAll();
    fits.append(kept);
}

// The map takes plain pointers, so the lists made here belong to the caller, which must delete
// each one. The fits in them are not copied.
void CPillarRecognise::GroupedPillar(const KxArray<CPillarFitText*>& fits, CMapStringToPtr& groups) {
    for (CPillarFitText* fit : fits) {
        if (!fit)
            continue;
        void* found = nullptr;
        if (!groups.Lookup(fit->m_strName, found)) {
            found = new KxArray<CPillarFitText*>();
            groups.SetAt(fit->m_strName, found);
        }
        static_cast<KxArray<CPillarFitText*>*>(found)->append(fit);
    }
}

// The value that first reaches the highest count wins, as a tie doesn't replace it. For 4, 6, 6, 4
// the second 6 makes a count of 2 and the last 4 merely equals it, so 6 is returned. An empty list
// gives 0.
int CPillarRecognise::GetCommonNums(const std::vector<int>& values) {
    std::vector<std::pair<int, int>> counts; // value, count so far
    int best = 0, common = 0;
    for (int v : values) {
        auto it = std::find_if(counts.begin(), counts.end(), [v](const auto& c) { return c.first == v; });
        if (it == counts.end())
            it = counts.insert(counts.end(), {v, 0});
        if (++it->second > best) {
            best = it->second;
            common = v;
        }
    }
    return common;
}

// Returns a member of the list, not a mean: the one with the most others closer than the
// tolerance, the earliest on a tie. With tolerance 10, the values 100, 108 and 116 have 1, 2 and 1
// such neighbours, so 108 is returned. An empty list gives 0.
double CPillarRecognise::GetCommonValues(const std::vector<double>& values, double tolerance) {
    double common = values.empty() ? 0.0 : values.front();
    int best = -1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        int near = 0;
        for (std::size_t j = 0; j < values.size(); ++j)
            if (j != i && std::fabs(values[i] - values[j]) < tolerance)
                ++near;
        if (near > best) {
            best = near;
            common = values[i];
        }
    }
    return common;
}

bool CPillarRecognise::AddGroupedPillar(const CString& name, const KxArray<CPillarFitText*>& fits,
                                        int typeCode) {
    // Registers one type for the whole name and creates a column of it at the centre of each
    // member. Every fit must have an outline, since it is used without a test.
    const int n = fits.length();
    if (n == 0)
        return false;
    std::vector<AcGePoint3d> centres(static_cast<std::size_t>(n));
    std::vector<double> areas(static_cast<std::size_t>(n));
    std::vector<int> vertices(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        centres[i] = CEntityOper::GetPolylineCenter(fits[i]->m_pOutline);
        areas[i] = AreaOrZero(fits[i]->m_pOutline);
        vertices[i] = static_cast<int>(fits[i]->m_pOutline->numVerts());
    }
    const int commonVertices = GetCommonNums(vertices);
    const double commonArea = GetCommonValues(areas, gEqualArea);
    std::vector<bool> odd(static_cast<std::size_t>(n));
    int reference = -1;
    for (int i = 0; i < n; ++i) {
        // A member is odd when its vertex count or its area departs from the common one; the first
        // that fits both supplies the section.
        odd[i] = vertices[i] != commonVertices || !(std::fabs(areas[i] - commonArea) < gEqualArea);
        if (!odd[i] && reference < 0)
            reference = i;
    }
    // Both common values may come from different members, leaving none that fits both. Take two
    // 4-vertex outlines of equal area and three 6-vertex ones with areas far apart: the common
    // count is 6, the common area that of the first two, and all five are odd. The first member
    // then gives the section.
    if (reference < 0)
        reference = 0;

    // The section is the reference outline with its centre at the origin.
    const AcDbPolyline* section = fits[reference]->m_pOutline;
    AcArray<AcGePoint3d> points;
    AcArray<double> bulges;
    for (unsigned k = 0; k < section->numVerts(); ++k) {
        AcGePoint3d p;
        section->getPointAt(k, p);
        // Coordinates are made relative to the reference's own centre, because CreatePole is given
        // each column's centre as its position.
        p = AcGePoint3d(p.x - centres[reference].x, p.y - centres[reference].y, 0);
        CRecogniseComFun::ReviseCoordinate(p);
        points.append(p);
        double bulge = 0;
        section->getBulgeAt(k, bulge);
        bulges.append(bulge);
    }
    int comId = 0;
    // An id of 0 counts as failure even if the call reports success. None of this name's columns
    // are created then, and AllRecognise carries on with the next name.
    if (!CDataAccess::Instance()->RegGJInfo(name, typeCode, 1, points, bulges, comId) || comId == 0) {
        acutPrintf(L"\n不能注册构件类型: %s ", name.GetString());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        AcDbObjectId id;
        // Odd members are created as well, with the common section instead of their own outline;
        // the last argument, 1 against 256, is what sets them apart.
        CTransDataManager::Instance()->CreatePole(comId, centres[i], id, odd[i] ? 1 : 256);
    }
    return true;
}

// Taken from the extents along the axes, so a turned outline is rated by its box. A box of 300 by
// 1200 gives 4. Missing, unreadable or flat outlines give 100, which makes them rank as very
// elongated in RemoveIntersect.
double CPillarRecognise::GetLongShortScale(const AcDbPolyline* outline) {
    AcDbExtents box;
    if (!outline || outline->getGeomExtents(box) != Acad::eOk)
        return 100.0;
    const double w = box.maxPoint().x - box.minPoint().x, h = box.maxPoint().y - box.minPoint().y;
    const double longer = std::max(w, h), shorter = std::min(w, h);
    return shorter > 0 ? longer / shorter : 100.0;
}

// ------------------------------------------------------------ duplicates

void CPillarRecognise::RemoveIntersect(KxArray<AcDbPolyline*>& outlines) const {
    if (outlines.length() < 2)
        return;
    // The area of a square with the sample length as its side, used below as the size expected of
    // a column.
    const double sampleArea = m_tolerance.SampleCommonLength() * m_tolerance.SampleCommonLength();
    std::vector<bool> gone(static_cast<std::size_t>(outlines.length()), false);
    ForOverlappingPairs(outlines, gone, [&](int i, int j) {
        AcGePoint3dArray crossings;
        // Overlapping boxes aren't enough: the curves themselves must meet. An outline lying
        // wholly inside another has no crossing, so both stay, as they do when the intersection
        // call fails.
        if (outlines[i]->intersectWith(outlines[j], AcDb::kOnBothOperands, crossings) != Acad::eOk ||
            crossings.isEmpty())
            return false;
        const unsigned vi = outlines[i]->numVerts(), vj = outlines[j]->numVerts();
        int drop = 0;
        // With equal vertex counts, the more elongated outline goes if the ratios differ by more
        // than 1; otherwise the one whose area is farther from the sample's, and i on a tie. For a
        // sample length of 500 the target is 250000, so of 240000 and 360000 the second goes. With
        // unequal counts the outline with more vertices goes.
        if (vi == vj) {
            const double ri = GetLongShortScale(outlines[i]), rj = GetLongShortScale(outlines[j]);
            if (std::fabs(ri - rj) > 1)
                drop = ri > rj ? i : j;
            else
                drop = std::fabs(AreaOrZero(outlines[j]) - sampleArea) >
                               std::fabs(AreaOrZero(outlines[i]) - sampleArea)
                           ? j
                           : i;
        } else {
            drop = vi > vj ? i : j;
        }
        gone[drop] = true;
        return drop == i;
    });
    DropGone(outlines, gone);
}

void CPillarRecognise::RemoveRepeat(KxArray<AcDbPolyline*>& outlines) {
    if (outlines.length() < 2)
        return;
    std::vector<bool> gone(static_cast<std::size_t>(outlines.length()), false);
    const CKXGeoOpr* geo = CKXGeoOpr::Instance();
    ForOverlappingPairs(outlines, gone, [&](int i, int j) {
        const double ai = AreaOrZero(outlines[i]), aj = AreaOrZero(outlines[j]);
        // Counts as the same outline drawn twice when areas and first vertices agree to within 1;
        // the later one goes, so the scan can continue with i.
        if (std::fabs(ai - aj) < 1.0 && FirstVertex(outlines[i]).distanceTo(FirstVertex(outlines[j])) < 1.0) {
            gone[j] = true;
            return false;
        }
        // Otherwise the smaller outline goes if its first vertex lies in the larger one; the other
        // vertices aren't tested. With exactly equal areas j takes the part of the smaller.
        const int smaller = ai < aj ? i : j, larger = smaller == i ? j : i;
        if (geo->IsPtIn(FirstVertex(outlines[smaller]), outlines[larger])) {
            gone[smaller] = true;
            return smaller == i;
        }
        return false;
    });
    DropGone(outlines, gone);
}
