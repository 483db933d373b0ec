/*
 * Turns the entities on the picked edge layers into column outlines, pairs them with label texts
 * and hands the resulting records to the drawer. Recognise drives the run: SetTol derives the size
 * ranges from the picked samples, AllRecogniseLoops collects and cleans the outlines, and records
 * are then built, fitted with labels, named and drawn. The outlines travel as raw pointers in
 * arrays, and whichever step drops one also deletes it. The cleaning steps depend on their order,
 * because sizes are tested as drawn, edges are snapped next, overlaps are judged on the snapped
 * shapes, and the grid shift comes last.
 */
#include "columns/PillarRecognise.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Axis/AxisAdjustCal.h"
#include "Axis/AxisAdjustSetting.h"
#include "columns/PillarData.h"
#include "columns/PillarDrawer.h"
#include "columns/PillarSymbolFit.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/CommandLine.h"
#include "geometry/BoundaryType.h"
#include "geometry/BoxIndex.h"
#include "services/PickUpManage.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "services/TextData.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDbLib/ProjectDb.h"

namespace {

// The distance along the curve at its end parameter is the whole perimeter. False means there is
// no usable length, and the callers differ in what they do then: AllRecogniseLoops drops such an
// outline, Recognise keeps it.
bool LengthOf(const AcDbPolyline* outline, double& length) {
    double end = 0;
    return outline->getEndParam(end) == Acad::eOk && outline->getDistAtParam(end, length) == Acad::eOk &&
           std::isfinite(length);
}

bool AreaOf(const AcDbPolyline* outline, double& area) {
    if (outline->getArea(area) != Acad::eOk || !std::isfinite(area))
        return false;
    // The sign is discarded so that callers can compare sizes whatever direction the outline runs
    // in.
    area = std::fabs(area);
    return true;
}

// Keeps the outlines keep() accepts, deleting the others; the order stays.
template <class Keep>
void KeepOutlines(KxArray<AcDbPolyline*>& outlines, Keep keep) {
    KxArray<AcDbPolyline*> kept(outlines.length());
    for (AcDbPolyline* outline : outlines) {
        if (outline && keep(outline))
            kept.append(outline);
        else
            delete outline;
    }
    // Only the pointers are cleared here; the accepted outlines live on in kept and go back in the
    // same order. Null entries are gone afterwards, which later steps such as RemoveOverlap rely
    // on.
    outlines.removeAll();
    outlines.append(kept);
}

// Each bad identifier is named once a run.
void MakeRules(KxArray<SymbolTypeParam*>& table) {
    for (SymbolTypeParam* rule : table)
        if (rule && !rule->MakeRegex())
            acutPrintf(L"\n柱识别符“%s”不能构成正则表达式，不按它识别标注。", rule->strSymbol.GetString());
}

} // namespace

// ------------------------------------------------------------ the run

void CPillarRecognise::SetTol(const CPickUpManage& edgePicker) {
    // The sample must be measured first, since every range set below is read from m_tolerance.
    m_tolerance.SetSampleCommonLength(edgePicker.GetIds());
    const double minArea = m_tolerance.MinArea(), maxArea = m_tolerance.MaxArea();
    m_solid.SetAreaRange(minArea, maxArea);
    m_hatch.SetAreaRange(minArea, maxArea);
    m_region.SetAreaRange(minArea, maxArea);
    m_block.SetAreaRange(minArea, maxArea);
    m_common.SetLengthRange(m_tolerance.MinLength(), m_tolerance.MaxLength());
    m_common.SetAreaRange(minArea, maxArea);
    m_common.SetMaxEqualLength(m_tolerance.EqualMaxLength());
    m_circle.SetLengthRange(m_tolerance.MinLength(), m_tolerance.MaxLength());
}

int CPillarRecognise::Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                CRecogniseSelSet& selection, KxArray<SymbolTypeParam*>& table,
                                const SymbolTypeParam* defaultType, int noLabel, int maxPerimeter,
                                int /*toothedOption*/) {
    // The recognisers take their ranges from here, so this has to precede AllRecogniseLoops.
    SetTol(edgePicker);

    KxArray<AcDbPolyline*> outlines;
    // The one selection serves both searches. The outlines must be collected before its layers are
    // switched to those of the labels further down.
    selection.SetSelLayers(&edgePicker.GetPickLayers());
    if (AllRecogniseLoops(outlines, selection, maxPerimeter) == 0)
        return 0;
    // This second test is needed because snapping to tens can lengthen an outline after the first
    // one. With a limit of 1995, a 498 by 498 outline (1992) passes in AllRecogniseLoops, may
    // become 500 by 500 (2000) and is dropped here. It also applies limits of 1 to 10, for which
    // AllRecogniseLoops uses the area window instead.
    if (maxPerimeter > 0)
        KeepOutlines(outlines, [&](const AcDbPolyline* outline) {
            double length = 0;
            return !LengthOf(outline, length) || !(length > maxPerimeter);
        });

    KxArray<CTextAndLinkLine*> labels;
    // Without label layers or rules the label list stays empty and the run continues, with every
    // record then treated as unlabelled.
    if (!labelPicker.GetPickLayers().IsEmpty() && !table.isEmpty()) {
        selection.SetSelLayers(&labelPicker.GetPickLayers());
        MakeRules(table);
        CTextDataGet::GetSymbolType(labels, &selection, table, 1, true);
    }

    KxArray<CPillarData*> records;
    CPillarData::Create(records, outlines);
    CPillarSymbolFit::Fit(records, labels, m_tolerance.MaxTextDistance());
    if (noLabel == 0)
        DealNoSymbolData(records, false, L"Z");
    else
        DealNoSymbolData(records, true, defaultType ? defaultType->strSymbol : CString(L"Z"));
    CPillarDrawer::DrawNew(records, defaultType ? defaultType->nType : 201);

    // The count has to be taken before the records are deleted.
    const int result = records.length();
    records.DeleteAll();
    labels.DeleteAll();
    outlines.DeleteAll();
    return result;
}

int CPillarRecognise::AllRecogniseLoops(KxArray<AcDbPolyline*>& outlines, CRecogniseSelSet& selection,
                                        int maxPerimeter) {
    KxArray<AcDbPolyline*> found;
    {
        // Solids, hatches and regions are gathered apart so that UnitLoop works on them alone,
        // before the outlines of the other three recognisers join them.
        KxArray<AcDbPolyline*> filled;
        m_solid.Recognise(filled, selection);
        m_hatch.Recognise(filled, selection);
        m_region.Recognise(filled, selection);
        CBoundaryType::StandardizationPolyline(filled);
        CTransToPolyline::UnitLoop(filled);
        found.append(filled);
    }
    m_common.Recognise(found, selection);
    m_block.Recognise(found, selection);
    m_circle.Recognise(found, selection);

    if (maxPerimeter > 10) {
        // Equality passes: with a limit of 2000 a 400 by 600 outline (2000) stays and a 410 by 600
        // one (2020) goes. An outline whose length can't be read is deleted.
        KeepOutlines(found, [&](const AcDbPolyline* outline) {
            double length = 0;
            return LengthOf(outline, length) && !(length > maxPerimeter);
        });
    } else {
        const double minArea = m_tolerance.MinArea(), maxArea = m_tolerance.MaxArea();
        KeepOutlines(found, [&](const AcDbPolyline* outline) {
            double area = 0;
            return AreaOf(outline, area) && minArea < area && area < maxArea;
        });
    }
    // RevisePillar replaces the geometry of the outlines, so they are standardised again
    // afterwards, before overlaps are judged.
    RevisePillar(found);
    CBoundaryType::StandardizationPolyline(found);
    if (CProjectEnv::GetRunMode() != 7)
        RemoveOverlap(found);
    // This only translates whole outlines, so the sizes snapped to tens survive it.
    AdjustByAxis(found);
    outlines.append(found);
    // Counts what this call added, not what the caller's array held before.
    return found.length();
}

// ------------------------------------------------------------ unlabelled columns

void CPillarRecognise::DealNoSymbolData(KxArray<CPillarData*>& records, bool keepUnlabelled,
                                        const CString& prefix) {
    if (!keepUnlabelled)
        RemoveNoSymbolData(records);
    SetNoSymbolDataName(records, prefix);
}

void CPillarRecognise::RemoveNoSymbolData(KxArray<CPillarData*>& records) {
    KxArray<CPillarData*> kept(records.length());
    for (CPillarData* record : records) {
        // Null records are dropped together with those that have no text.
        if (record && record->m_pTextData)
            kept.append(record);
        else
            delete record;
    }
    records.removeAll();
    records.append(kept);
}

void CPillarRecognise::SetNoSymbolDataName(KxArray<CPillarData*>& records, const CString& prefix) {
    for (CPillarData* record : records) {
        if (!record)
            continue;
        int b = 0, h = 0;
        double angle = 0;
        // The sizes come back as whole numbers, so the names built below carry no decimals. For a
        // circle the radius is delivered in b, and h is not used.
        record->m_nType = CBoundaryType::JudgeBoundaryType(record->m_pPolyline, b, h, &angle);
        switch (record->m_nType) {
        case kBoundaryRectangle:
            record->m_nB = b;
            record->m_nH = h;
            record->m_dAngle = angle;
            record->m_strName.Format(L"%s(%d×%d)", prefix.GetString(), b, h);
            break;
        case kBoundaryCircle:
            record->m_dR = b;
            record->m_strName.Format(L"%s(R%d)", prefix.GetString(), b);
            break;
        // No size enters this name, so all such outlines of a run share it.
        default:
            record->m_strName.Format(L"YX%s", prefix.GetString());
            break;
        }
    }
}

// ------------------------------------------------------------ snapping to tens

double CPillarRecognise::GetTenTol(double offset, double& multiple) {
    const double t = offset / 10;
    // Adding one half and truncating rounds to the nearest whole number for offsets that are not
    // negative, which RevisePillar ensures by measuring from the lowest corner. An offset of 347
    // gives t = 34.7 and n = 35, so the multiple is 350 and the error 0.3.
    const double n = std::trunc(t + 0.5);
    multiple = 10 * n;
    const double error = std::fabs(t - n);
    // Half-way between two multiples neither is nearer.
    return std::fabs(error - 0.5) < 1e-4 ? 0.0 : error;
}

double CPillarRecognise::SetReviseValue(double reference, double& a, double& b) {
    double ma = 0, mb = 0;
    const double ea = GetTenTol(a - reference, ma);
    const double eb = GetTenTol(b - reference, mb);
    // Both ends receive one value, so a slightly tilted edge becomes exactly parallel to its axis.
    // With reference 100, a = 444 and b = 448, the offsets 344 and 348 give 340 (error 0.4) and
    // 350 (error 0.2); b wins and both become 450.
    const double multiple = eb < ea ? mb : ma;
    a = b = reference + multiple;
    return multiple;
}

// An edge is moved only across its own direction. Its coordinates along that direction stay as
// they were, and any other direction code changes nothing.
void CPillarRecognise::RevisePoint(double reference, int direction, AcGePoint3d& start, AcGePoint3d& end) {
    if (direction == DIR_HORIZONTAL)
        SetReviseValue(reference, start.y, end.y);
    else if (direction == DIR_VERTICAL)
        SetReviseValue(reference, start.x, end.x);
}

void CPillarRecognise::RevisePillar(KxArray<AcDbPolyline*>& outlines) {
    for (AcDbPolyline* outline : outlines)
        if (outline)
            RevisePillar(*outline);
}

void CPillarRecognise::RevisePillar(AcDbPolyline& outline) {
    AcDbVoidPtrArray parts;
    if (outline.explode(parts) != Acad::eOk) {
        // The entities that explode creates belong to the caller, so any already made are released
        // even when it fails.
        kx::DeleteEntities(parts);
        return;
    }
    KxArray<AcDbEntity*> pieces(parts.length());
    for (void* p : parts)
        pieces.append(static_cast<AcDbEntity*>(p));

    std::vector<AcDbLine*> lines;
    std::vector<int> directions;
    bool snap = !pieces.isEmpty();
    for (AcDbEntity* piece : pieces) {
        // The cast yields null for a piece that is not a line, such as an arc. One such piece, or
        // one slanting line, turns snapping off for the entire outline, which is still rebuilt
        // below.
        AcDbLine* line = AcDbLine::cast(piece);
        const int direction = line ? CRecogniseComFun::GetDirection(line) : DIR_OTHER;
        if (direction != DIR_HORIZONTAL && direction != DIR_VERTICAL) {
            snap = false;
            break;
        }
        lines.push_back(line);
        directions.push_back(direction);
    }
    if (snap) {
        AcDbExtents ends;
        for (const AcDbLine* line : lines) {
            ends.addPoint(line->startPoint());
            ends.addPoint(line->endPoint());
        }
        // Measuring from the minimum corner of all end points keeps every offset at zero or above.
        const AcGePoint3d low = ends.minPoint();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            AcGePoint3d start = lines[k]->startPoint(), end = lines[k]->endPoint();
            RevisePoint(directions[k] == DIR_HORIZONTAL ? low.y : low.x, directions[k], start, end);
            lines[k]->setStartPoint(start);
            lines[k]->setEndPoint(end);
        }
    }
    // After snapping, neighbouring edges may no longer meet, as a horizontal edge keeps its x
    // while the vertical edge beside it may have shifted. The outline is therefore formed anew
    // from the pieces instead of having its vertices edited.
    CCommonPillarTrans rebuild;
    rebuild.SetMaxEqualLength(10.0);
    KxArray<AcDbPolyline*> rebuilt;
    rebuild.RecogniseFromEnts(rebuilt, pieces);
    // The result is copied into the existing object, so pointers to the outline held in arrays
    // stay valid. If nothing could be rebuilt, the outline keeps its former shape, unsnapped.
    if (!rebuilt.isEmpty())
        outline.copyFrom(rebuilt[0]);
    rebuilt.DeleteAll();
    // The entries of lines point into pieces, so they must not be used after this.
    pieces.DeleteAll();
}

// ------------------------------------------------------------ overlaps

void CPillarRecognise::RemoveOverlap(KxArray<AcDbPolyline*>& outlines) {
    const int n = outlines.length();
    if (n < 2)
        return;
    struct Info {
        AcDbExtents box;
        AcGePoint3d first;
        double area = 0;
        bool boxOk = false;
    };
    // Extents, first vertex and area are read once per outline, because the pair loop needs them
    // repeatedly. Entries must not be null here.
    std::vector<Info> info(static_cast<std::size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        AcDbPolyline* outline = outlines[i];
        Info& in = info[i];
        in.boxOk = outline->getGeomExtents(in.box) == Acad::eOk;
        if (outline->numVerts() > 0)
            outline->getPointAt(0, in.first);
        in.first.z = 0;
        AreaOf(outline, in.area);
        if (in.boxOk)
            boxes[i] = in.box;
    }
    // The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
    // An outline without extents never overlaps and is thus always kept.
    auto overlap = [&](int i, int j) {
        const AcDbExtents &a = info[i].box, &b = info[j].box;
        return info[i].boxOk && info[j].boxOk && a.minPoint().x < b.maxPoint().x &&
               a.minPoint().y < b.maxPoint().y && a.maxPoint().x > b.minPoint().x &&
               a.maxPoint().y > b.minPoint().y;
    };
    // The pairs whose extents overlap come from an R-tree, each i with its
    // later partners in order: the deletions are those of a scan of every pair.
    const kx::BoxIndex index(boxes);
    // Deletions are only marked during the scan, because info, the index and outlines are all
    // addressed by the same positions.
    std::vector<bool> gone(static_cast<std::size_t>(n), false);
    std::vector<int> near;
    const CKXGeoOpr* geo = CKXGeoOpr::Instance();
    for (int i = 0; i < n; ++i) {
        if (gone[i] || !info[i].boxOk)
            continue;
        index.Near(info[i].box, 0.0, near);
        for (int j : near) {
            // Requiring j > i handles each pair once and skips the outline itself.
            if (j <= i || gone[j] || !overlap(i, j))
                continue;
            AcGePoint3dArray crossings;
            // A failed intersection test counts as crossing, so the area relation decides that
            // pair.
            const bool apart =
                outlines[i]->intersectWith(outlines[j], AcDb::kOnBothOperands, crossings) == Acad::eOk &&
                crossings.isEmpty();
            if (apart) {
                // As the two do not cross, testing a single vertex is enough to tell whether one
                // lies inside the other. Neither is dropped when they lie side by side with only
                // their boxes overlapping.
                if (info[i].area > info[j].area && geo->IsPtIn(info[j].first, outlines[i])) {
                    gone[j] = true;
                } else if (info[i].area <= info[j].area && geo->IsPtIn(info[i].first, outlines[j])) {
                    gone[i] = true;
                    // Once i is dropped it must not remove any further outlines, so its remaining
                    // partners are skipped.
                    break;
                }
                continue;
            }
            const int relation = CAreaFinderFast::GetAreaRelation(outlines[i], outlines[j]);
            if (relation == 0)
                continue;
            // On equal areas the earlier outline i goes.
            if (relation == 3 && !(info[i].area > info[j].area)) {
                gone[i] = true;
                break;
            }
            gone[j] = true;
        }
    }
    int at = 0;
    // The counter works because KeepOutlines calls the test once per non-null outline, in order. A
    // null entry would not advance it and would shift the flags of all that follow.
    KeepOutlines(outlines, [&](const AcDbPolyline*) { return !gone[at++]; });
}

// ------------------------------------------------------------ the corrected grid

CPillarRecognise::AxisSnap CPillarRecognise::CorrectedGridSnap() {
    if (!CAxisAdjustSetting::Instance()->GetIsAdjustEnt())
        return AxisSnap();
    // The grid is read once and shared by the copies of the snap.
    auto cal = std::make_shared<CAxisAdjustCal>();
    if (!cal->GetAxisDatas())
        return AxisSnap();
    // Capturing the shared pointer by value keeps the grid alive for as long as any copy of the
    // snap exists.
    return [cal](const AcGePoint3d& point, AcGePoint3d& moved) { return cal->AxisAdjustPoint(point, moved); };
}

void CPillarRecognise::AdjustByAxis(KxArray<AcDbPolyline*>& outlines) {
    if (outlines.isEmpty())
        return;
    AdjustByAxis(outlines, CorrectedGridSnap());
}

void CPillarRecognise::AdjustByAxis(KxArray<AcDbPolyline*>& outlines, const AxisSnap& snap) {
    if (!snap)
        return;
    for (AcDbPolyline* outline : outlines) {
        AcGePoint3d first, moved;
        if (!outline || outline->numVerts() == 0 || outline->getPointAt(0, first) != Acad::eOk)
            continue;
        // The shift of the first vertex is applied to the whole outline, so its shape and size do
        // not change. If the vertex moves from (103, 200) to (100, 200), every point moves by -3
        // in x.
        if (snap(first, moved))
            outline->transformBy(AcGeMatrix3d::translation(moved - first));
    }
}
