#include "walls/openings/DoorWinRecognise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "geometry/BoxIndex.h"
#include "geometry/LineArcAction.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"
#include "services/Tolerance.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/CGeLineTool.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "walls/openings/DoorRecognise.h"
#include "walls/openings/WindowsRecognise.h"

namespace {

// The run's records, released however the run ends.
struct RunRecords {
    DoorWinWallArray walls;
    DoorWinCandArray doors, windows, holes;
    DoorWinLabelArray labels;
    DiffWinArray shaped;
    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    KxArray<AcDbText*> texts;
    ~RunRecords() {
        shaped.DeleteAll();
        doors.DeleteAll();
        windows.DeleteAll();
        holes.DeleteAll();
        walls.DeleteAll();
        labels.DeleteAll();
        lines.DeleteAll();
        arcs.DeleteAll();
        texts.DeleteAll();
    }
};

constexpr const wchar_t* kNoWalls = L"\n没有墙的信息,请先识别墙!";

void GatherCurves(RunRecords& run, const CPickUpManage& edgeLayers, CRecogniseSelSet& sel) {
    sel.SetSelLayers(&edgeLayers.GetLayers());
    if (edgeLayers.GetLayers().IsEmpty())
        return;
    CLineArcAction::GetAllLineArc(run.lines, run.arcs, &sel, true, true, true, true, true);
}

void FindCandidates(RunRecords& run) {
    CDoorRecognise::Recognise(run.doors, run.lines, run.arcs, run.walls);
    CWindowsRecognise::Recognise(run.windows, run.lines, run.arcs, run.walls);
    run.lines.DeleteAll();
    run.arcs.DeleteAll();
}

// The walls, the candidates, and each door united with a window on it:
// false when the run ends here.
bool FindOpenings(RunRecords& run, const CPickUpManage& edgeLayers, CRecogniseSelSet& sel,
                  const CDoorWinRecognise& recogniser) {
    if (CDoorWinRecognise::GetWallDatas(run.walls) == 0) {
        acutPrintf(kNoWalls);
        sel.SetSelLayers(&edgeLayers.GetLayers());
        return false;
    }
    recogniser.SetFinderTolerances();
    GatherCurves(run, edgeLayers, sel);
    FindCandidates(run);
    CDoorWinRecognise::UniteDoorWindow(run.doors, run.windows);
    return !run.doors.isEmpty() || !run.windows.isEmpty();
}

// Keeps the openings the predicate keeps, in order; the others move to out
// (or are released when out is null).
template <class Pred>
void Partition(DoorWinCandArray& list, DoorWinCandArray* out, Pred keep) {
    int at = 0;
    for (int i = 0; i < list.length(); ++i) {
        DoorWinCandidate* c = list[i];
        if (keep(c))
            list[at++] = c;
        else if (out)
            out->append(c);
        else
            delete c;
    }
    list.setLogicalLength(at);
}

} // namespace

CDoorWinRecognise::CDoorWinRecognise() {
    const CTolerance* tol = CRecigniseManage::Instance()->GetTolerance();
    m_dMinLenScale = tol->DoowWindowMinLenScale();
    m_dMaxLenScale = tol->DoowWindowMaxLenScale();
    m_dMaxDistance = tol->DoowWindowMaxDistance();
    m_dMaxTextDist = tol->DoowWindowMaxTextDistance();
}

void CDoorWinRecognise::SetJambEdges(const CArray<CGeEdge>& edges) {
    m_arrJambs.Copy(edges);
}

void CDoorWinRecognise::SetFinderTolerances() const {
    CDoorRecognise::SetTolerance(m_dMaxDistance, 1000 * m_dMinLenScale, 1000 * m_dMaxLenScale);
    CWindowsRecognise::SetTolerance(m_dMaxDistance, 1000 * m_dMinLenScale, 1000 * m_dMaxLenScale);
}

int CDoorWinRecognise::GetWallDatas(DoorWinWallArray& walls) {
    AcDbObjectIdArray ids;
    VNPubFun::GetObjsOfKey(acdbHostApplicationServices()->workingDatabase(), CKxAcWall::desc(), ids);
    for (const AcDbObjectId& id : ids) {
        if (id.isNull())
            continue;
        AcGePoint3d begin, end;
        double bulge = 0, thickness = 0;
        {
            const TKxAcDbOpenAcTion<CKxAcWall> wall(id);
            if (!wall)
                continue;
            begin = wall->GetBeginPoint();
            end = wall->GetEndPoint();
            bulge = wall->GetBulge();
            thickness = wall->GetQH();
        }
        if (begin.distanceTo(end) < 1e-6)
            continue;
        auto* record = new DoorWinWall();
        record->m_id = id;
        record->Set(begin, end, bulge, thickness);
        walls.append(record);
    }
    return walls.length();
}

void CDoorWinRecognise::UniteDoorWindow(DoorWinCandArray& doors, DoorWinCandArray& windows) {
    if (doors.isEmpty() || windows.isEmpty())
        return;
    std::map<const DoorWinWall*, std::vector<int>> byWall;
    for (int w = 0; w < windows.length(); ++w)
        byWall[windows[w]->m_pWall].push_back(w);
    std::vector<bool> gone(windows.length(), false);
    for (DoorWinCandidate* door : doors) {
        const auto it = byWall.find(door->m_pWall);
        if (it == byWall.end())
            continue;
        for (int w : it->second) {
            if (gone[w])
                continue;
            DoorWinCandidate* window = windows[w];
            if (door->m_pCurve->distanceTo(*window->m_pCurve) > kDoorWindowJoin)
                continue;
            if (door->IsLine() && window->IsLine())
                door->SetCurve(new AcGeLineSeg3d(kx::openings::SpanOf(*door->Line(), *window->Line())));
            else
                door->CalcWidth();
            delete window;
            gone[w] = true;
        }
    }
    int at = 0;
    for (int w = 0; w < windows.length(); ++w)
        if (!gone[w])
            windows[at++] = windows[w];
    windows.setLogicalLength(at);
}

void CDoorWinRecognise::FitToJambs(DoorWinCandArray& openings) const {
    if (m_arrJambs.IsEmpty() || openings.isEmpty())
        return;
    CArray<CGeEdge> edges;
    for (int i = 0; i < openings.length(); ++i) {
        CGeEdge edge;
        if (!openings[i]->m_pCurve || !edge.SetFromCurve(*openings[i]->m_pCurve))
            continue;
        AcGePoint3d moved;
        edge.Extend(10, CGeEdge::kAtBoth, moved);
        edge.SetTag1(i);
        edges.Add(edge);
    }
    std::map<int, AcArray<int>> candidates;
    CGeLineTool::GetBorderInPerhaps(edges, m_arrJambs, candidates);
    constexpr double kPerpTol = 0.08726646259971647; // 5 degrees
    for (auto& [index, jambs] : candidates) {
        const CGeEdge& edge = edges[index];
        if (edge.IsArc() || jambs.length() < 2)
            continue;
        DoorWinCandidate* opening = openings[static_cast<int>(edge.GetTag1())];
        int startJamb = -1, endJamb = -1;
        double bestStart = 9999, bestEnd = 9999;
        for (int k = jambs.length() - 1; k >= 0; --k) {
            const CGeEdge& jamb = m_arrJambs[jambs[k]];
            if (!jamb.IsPerpTo(edge, kPerpTol))
                continue;
            int count = 0;
            AcGePoint3d p1, p2;
            if (edge.IntersectWith(jamb, count, p1, p2, 1) && count == 0)
                continue;
            const double d1 = jamb.GetClosestDist(edge.GetPointBegin());
            const double d2 = jamb.GetClosestDist(edge.GetPointEnd());
            if (d1 > 20 && d2 > 20)
                continue;
            if (d2 > d1) {
                if (d1 < bestStart) {
                    bestStart = d1;
                    startJamb = jambs[k];
                }
            } else if (d2 < bestEnd) {
                bestEnd = d2;
                endJamb = jambs[k];
            }
        }
        if (startJamb < 0 || endJamb < 0)
            continue;
        const CGeEdge &first = m_arrJambs[startJamb], &second = m_arrJambs[endJamb];
        int n1 = 0, n2 = 0;
        AcGePoint3d p1, q1, p2, q2;
        if (!edge.IntersectWith(first, n1, p1, q1, 1) || n1 == 0 ||
            !edge.IntersectWith(second, n2, p2, q2, 1) || n2 == 0)
            continue;
        const AcGePoint3d mid = p1 + (p2 - p1) / 2;
        const AcGePoint3d a = first.GetClosestPoint(mid), b = second.GetClosestPoint(mid);
        if (!opening->IsLine())
            continue;
        const double width = kxcommon::GetNear(a.distanceTo(b) / 10) * 10.0;
        AcGeVector3d u = b - a;
        if (u.isZeroLength() || width <= 0)
            continue;
        u.normalize();
        opening->SetCurve(new AcGeLineSeg3d(mid - u * (width / 2), mid + u * (width / 2)));
    }
}

void CDoorWinRecognise::FitLabels(DoorWinCandArray& openings, DoorWinLabelArray& labels) const {
    if (labels.isEmpty())
        return;
    DoorWinCandArray unlabelled;
    for (DoorWinCandidate* opening : openings)
        if (!opening->m_pLabel)
            unlabelled.append(opening);
    if (!unlabelled.isEmpty())
        CDoorWindowSymbolFit::Fit(unlabelled, labels, m_dMaxTextDist);
}

void CDoorWinRecognise::PairCornerWindows(DoorWinCandArray& windows, DiffWinArray& shaped) {
    const int n = windows.length();
    if (n < 2)
        return;
    std::vector<AcDbExtents> ends;
    ends.reserve(2 * n);
    for (DoorWinCandidate* w : windows) {
        AcDbExtents s, e;
        AcGePoint3d a, b;
        if (const AcGeLineSeg3d* line = w->Line()) {
            a = line->startPoint();
            b = line->endPoint();
        } else if (const AcGeCircArc3d* arc = w->Arc()) {
            a = arc->startPoint();
            b = arc->endPoint();
        }
        s.addPoint(a);
        e.addPoint(b);
        ends.push_back(s);
        ends.push_back(e);
    }
    auto endsOf = [&](int i, AcGePoint3d& a, AcGePoint3d& b) {
        a = ends[2 * i].minPoint();
        b = ends[2 * i + 1].minPoint();
    };
    const kx::BoxIndex index(ends);
    std::vector<bool> gone(n, false);
    std::vector<int> near, more;
    for (int i = 0; i < n - 1; ++i) {
        if (gone[i])
            continue;
        AcGePoint3d a, b;
        endsOf(i, a, b);
        index.Near(ends[2 * i], kCornerReach, near);
        index.Near(ends[2 * i + 1], kCornerReach, more);
        near.insert(near.end(), more.begin(), more.end());
        for (int& item : near)
            item /= 2;
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (int j : near) {
            if (j <= i || gone[j])
                continue;
            AcGePoint3d c, d;
            endsOf(j, c, d);
            const bool meet = a.distanceTo(c) <= kCornerReach || a.distanceTo(d) <= kCornerReach ||
                              b.distanceTo(c) <= kCornerReach || b.distanceTo(d) <= kCornerReach;
            if (!meet)
                continue;
            DoorWinCandidate *first = windows[i], *second = windows[j];
            // The first window at a corner decides, and a pair without a label is passed over.
            if (!first->m_pLabel && !second->m_pLabel)
                continue;
            auto* corner = new DiffWinCandidate();
            corner->m_pLabel = first->m_pLabel ? first->m_pLabel : second->m_pLabel;
            for (DoorWinCandidate* w : {first, second}) {
                corner->m_arrWalls.append(w->m_pWall);
                corner->m_arrCurves.append(w->m_pCurve);
                w->m_pCurve = nullptr;
                delete w;
            }
            corner->m_dLength = kx::openings::LengthOf(*corner->m_arrCurves[0]);
            shaped.append(corner);
            gone[i] = gone[j] = true;
            break;
        }
    }
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (!gone[i])
            windows[at++] = windows[i];
    windows.setLogicalLength(at);
}

void CDoorWinRecognise::Recognise(const CPickUpManage& labelLayers, const CPickUpManage& edgeLayers,
                                  CRecogniseSelSet& sel, int registeredOnly, const CString& doorId,
                                  const CString& windowId, int noHoles, int holeHeight) {
    RunRecords run;
    if (!labelLayers.GetLayers().IsEmpty()) {
        sel.SetSelLayers(&labelLayers.GetLayers());
        CTextManage::GetTexts(run.texts, &sel, true, true);
        CStringArray both;
        both.Copy(labelLayers.GetLayers());
        both.Append(edgeLayers.GetLayers());
        sel.SetSelLayers(&both);
        CTextManage::GetTextsFromBlock(run.texts, &sel);
    }
    m_textMatch.Init(registeredOnly, doorId, windowId);
    m_textMatch.MatchTexts(run.labels, run.texts);
    if (noHoles == 1 && run.labels.isEmpty()) {
        sel.SetSelLayers(&edgeLayers.GetLayers());
        return;
    }
    if (!FindOpenings(run, edgeLayers, sel, *this))
        return;
    FitToJambs(run.doors);
    FitToJambs(run.windows);

    DoorWinLabelArray doorLabels, windowLabels;
    for (DoorWinLabel* label : run.labels)
        (label->m_nKind == DoorWinLabel::kDoor ? doorLabels : windowLabels).append(label);
    FitLabels(run.doors, doorLabels);
    for (DoorWinLabel* label : doorLabels)
        if (!label->m_bUsed)
            windowLabels.append(label);
    FitLabels(run.windows, windowLabels);
    CDoorWindowSymbolFit::MatchByDistance(run.doors, doorLabels, m_dMaxTextDist);
    PairCornerWindows(run.windows, run.shaped);
    CDoorWindowSymbolFit::MatchByDistance(run.windows, windowLabels, m_dMaxTextDist);

    auto labelled = [](const DoorWinCandidate* c) { return c->m_pLabel != nullptr; };
    if (noHoles == 1) {
        Partition(run.windows, nullptr, labelled);
        Partition(run.doors, nullptr, labelled);
    } else {
        Partition(run.windows, &run.holes, labelled);
        Partition(run.doors, &run.holes, labelled);
        CreateHoles(run.holes, holeHeight);
    }
    Partition(run.windows, &run.doors,
              [](const DoorWinCandidate* c) { return c->m_pLabel->m_nKind != DoorWinLabel::kDoor; });
    CreateDoors(run.doors);
    CreateWins(run.windows);
    CreateDiffWins(run.shaped);
}

void CDoorWinRecognise::RecogniseNoSymbol(const CPickUpManage& edgeLayers, CRecogniseSelSet& sel,
                                          int doorHeight, int windowHeight) {
    RunRecords run;
    if (!FindOpenings(run, edgeLayers, sel, *this))
        return;
    NameBySize(run.labels, run.doors, doorHeight, 601, L"M");
    NameBySize(run.labels, run.windows, windowHeight, 602, L"C");
    CreateDoors(run.doors);
    CreateWins(run.windows);
}
