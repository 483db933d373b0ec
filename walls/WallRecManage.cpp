/*
 * Recognises walls from selected drawing edges and draws them, by type or by the name texts found
 * near them. FindPairs collects pairs of edges for each parameter, Finish aligns, unites, divides
 * and trims them, and the DoTrans forms then draw the result and free it. A Run carries the state
 * between the two steps: lists, type codes and index groups that share the parameter's index.
 * Finish relies on the groups, counts and edges FindPairs has gathered, so it may only follow a
 * successful FindPairs.
 */
#include "walls/WallRecManage.h"

#include <algorithm>
#include <vector>

#include "db/Resbuf.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"
#include "geometry/LineArcAction.h"
#include "pairs/EquidistantCalculate.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"
#include "services/TextData.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "walls/WallDWHUniteCal.h"
#include "walls/WallDivideCal.h"
#include "walls/WallDraw.h"
#include "walls/WallPillarCal.h"
#include "walls/WallUniteCal.h"
#include "walls/WallWallCal.h"

namespace {

constexpr int kConcreteOuter = 302;
constexpr int kConcreteInner = 303;
constexpr int kShaft = 308;

bool IsConcrete(int code) {
    return code == kConcreteOuter || code == kConcreteInner;
}

// The division extends centres by the merge distance, within these.
constexpr double kMinDivideExtend = 10.0;
constexpr double kMaxDivideExtend = 400.0;

// Alignment and uniting tolerances of the run.
const AcGeTol kAlignTol(2.0, 0.01);
const AcGeTol kUniteTol(5.0, 0.01);

// Builds a filter chain that accepts any one of the colours: for 1 and 3 it is -4 "<or", 62 1, 62
// 3, -4 "or>". The tail is moved after each link so that the next group is hung on the end, and a
// group that could not be built is passed over.
resbuf* ColourGroup(const AcArray<int>& colours) {
    resbuf* head = acutBuildList(-4, L"<or", RTNONE);
    resbuf* tail = head;
    auto link = [&](resbuf* rb) {
        if (!rb || !tail)
            return;
        tail->rbnext = rb;
        tail = CResbufList::TailOfResbufChain(rb);
    };
    for (int colour : colours)
        link(acutBuildList(62, colour, RTNONE));
    link(acutBuildList(-4, L"or>", RTNONE));
    return head;
}

} // namespace

// Works on arrays that belong to the caller and owns only the edge lists, so its destructor leaves
// pairs and lists alone. Whoever holds the arrays must free those on each way out.
struct CWallRecManage::Run {
    Run(WallPairArrays& l, WallPairArrays& a, AcArray<int>& c) : lines(l), arcs(a), codes(c) {}
    ~Run() {
        edgeLines.DeleteAll();
        edgeArcs.DeleteAll();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Deletes the pairs but keeps the list objects. It has to run before DeleteArrays, which
    // removes the lists through which the pairs are reached.
    void DeletePairs() {
        for (KxArray<CEquidistantData*>* list : lines)
            if (list)
                list->DeleteAll();
        for (KxArray<CEquidistantData*>* list : arcs)
            if (list)
                list->DeleteAll();
    }
    void DeleteArrays() {
        lines.DeleteAll();
        arcs.DeleteAll();
    }

    WallPairArrays& lines;
    WallPairArrays& arcs;
    AcArray<int>& codes;
    // Index-parallel to the parameters: 0 for one whose type was not found.
    std::vector<double> maxWidths;
    // Parameter indexes by kind of wall. A parameter with an unknown type or without a usable
    // width is in none of the three, so loops over the groups pass it by.
    std::vector<int> concrete, shaft, other;
    int pairCount = 0, concreteCount = 0, otherCount = 0;
    int merge = 1;
    int first = 0; // the run's first list in lines and arcs
    KxArray<AcGeLineSeg3d*> edgeLines;
    KxArray<AcGeCircArc3d*> edgeArcs;
};

// The extension, uniting and pillar lengths read here last only until FindPairs, which sets all
// three to the merge distance of the run.
CWallRecManage::CWallRecManage() {
    const CTolerance& tol = *CRecigniseManage::Instance()->GetTolerance();
    m_dMinLenScale = tol.WallMinLenScale();
    m_dUniteLineTol = tol.WallUniteLineTol();
    m_dDistScaleTol = tol.WallDistScaleTol();
    m_dWidthTol = tol.WallWidthTol();
    m_dExtendLen = tol.WallCalExtendLen();
    m_dUniteMaxLen = tol.WallUniteMaxLen();
    m_dPillarLen = tol.WallCalPillarLen();
}

void CWallRecManage::AddParamFilter(CResbufList& filter, const WallParam& param) {
    filter.AddLayers(&param.m_pickUp.GetLayers());
    AcArray<int> colours;
    for (const CString& text : param.m_arrColor)
        colours.append(kx::walls::ReadInt(text));
    // A single colour needs no "or" group, and an empty list adds no colour condition at all, so
    // edges of every colour pass.
    if (colours.length() > 1)
        filter.AddToListEnd(ColourGroup(colours));
    else if (colours.length() == 1)
        filter.AddColorIndex(colours[0]);
}

bool CWallRecManage::FindPairs(Run& run, const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                               int mergeDistance, bool withAngle) {
    // A merge distance of 0 or less counts as 1, so the lengths derived from it stay positive.
    run.merge = std::max(mergeDistance, 1);
    const double m = run.merge;
    m_dExtendLen = m_dUniteMaxLen = m_dPillarLen = m;
    CEquidistantCalculate finder;
    run.first = run.lines.length();
    for (int i = 0; i < params.length(); ++i) {
        const WallParam& param = *params[i];
        // Both lists are appended before any check can skip the parameter, and each path below
        // adds one code and one maximum width. That keeps the arrays parallel: if the second of
        // three parameters is skipped, the third still finds its data at index 2.
        run.lines.append(new KxArray<CEquidistantData*>());
        run.arcs.append(new KxArray<CEquidistantData*>());
        KxArray<CEquidistantData*>& lines = *run.lines.last();
        KxArray<CEquidistantData*>& arcs = *run.arcs.last();
        int code = 0;
        if (!CDataAccess::Instance()->GetWallType(code, param.m_strTypeName)) {
            run.codes.append(code);
            run.maxWidths.push_back(0.0);
            acutPrintf(L"\n不能取得墙 %s 的类型ID", param.m_strTypeName.GetString());
            continue;
        }
        run.codes.append(code);
        const AcArray<int> widths = kx::walls::UsableWidths(param);
        // Without a width above 0 there is nothing to pair; the parameter keeps its empty lists
        // and is skipped without a message.
        if (widths.isEmpty()) {
            run.maxWidths.push_back(0.0);
            continue;
        }
        CResbufList filter;
        AddParamFilter(filter, param);
        AcArray<AcDbObjectId> ids;
        rangeSel.SelAnyEntitys(ids, filter.GetList());
        CEquidistantCalculate::GetConstWidthPolyline(lines, arcs, ids, widths);
        {
            KxArray<AcGeLineSeg3d*> edgeLines;
            KxArray<AcGeCircArc3d*> edgeArcs;
            CLineArcAction::GetAllLineArc(edgeLines, edgeArcs, ids, true, true, true, true, true);
            // The edges pass to the run, which deletes them later; the two local arrays therefore
            // end without a DeleteAll.
            run.edgeLines.append(edgeLines);
            run.edgeArcs.append(edgeArcs);
        }
        finder.SetDistance(run.merge, m_dMinLenScale, widths, m_dUniteLineTol, m_dWidthTol, m, 10.0);
        if (withAngle)
            finder.SetJPAngle(m_dJPAngle);
        finder.GetDistEntitys(lines, arcs, ids, true);
        finder.CreateCenter(lines, arcs);
        run.maxWidths.push_back(finder.m_EquidistantTol.GetMaxWidth());
        // The lists began empty for this parameter, so their lengths are its own count: 5 straight
        // and 2 arc pairs add 7. The counts by kind later decide which obstacles Finish loads.
        const int found = lines.length() + arcs.length();
        run.pairCount += found;
        if (IsConcrete(code)) {
            run.concrete.push_back(i);
            run.concreteCount += found;
        } else if (code == kShaft) {
            run.shaft.push_back(i);
        } else {
            run.other.push_back(i);
            run.otherCount += found;
        }
    }
    m_arrMaxWidth = run.maxWidths;
    if (run.pairCount > 0)
        return true;
    // The list objects and codes stay in the caller's arrays after a failure, so the caller still
    // has to delete the lists.
    run.DeletePairs();
    return false;
}

// The order of the steps matters. Alignment sees the walls of all parameters together, uniting
// works within one parameter, and division again takes all lists at once. Trimming comes last
// because it needs the divided pieces, and shaft walls go before concrete walls so that concrete
// pieces have their trimmed shape when they become obstacles themselves.
void CWallRecManage::Finish(Run& run, CArray<CGeEdge>& edgesOut) {
    const int count = run.codes.length();
    KxArray<CEquidistantData*>* const* lines = run.lines.asArrayPtr() + run.first;
    KxArray<CEquidistantData*>* const* arcs = run.arcs.asArrayPtr() + run.first;

    // The caller's earlier edges are replaced. Only straight edges are handed on; the arc edges
    // are deleted with the rest, which leaves nothing for the run's destructor.
    edgesOut.RemoveAll();
    for (const AcGeLineSeg3d* edge : run.edgeLines)
        edgesOut.Add(CGeEdge(edge->startPoint(), edge->endPoint(), 0.0));
    run.edgeLines.DeleteAll();
    run.edgeArcs.DeleteAll();

    // Other walls first, then concrete, then shaft walls; the lists only borrow the pairs.
    KxArray<CEquidistantData*> allLines, allArcs;
    for (const std::vector<int>* group : {&run.other, &run.concrete, &run.shaft})
        for (int k : *group) {
            allLines.append(*lines[k]);
            allArcs.append(*arcs[k]);
        }
    CWallWallCal::AlignToWalls(allLines, allArcs, kAlignTol);

    // Each parameter is united by itself, so pieces from two parameters are not joined here even
    // when they lie in line.
    for (int i = 0; i < count; ++i)
        CWallUniteCal::Unite(*lines[i], *arcs[i], kUniteTol, m_dUniteLineTol);

    WallPairArrays lineLists, arcLists;
    for (int i = 0; i < count; ++i) {
        lineLists.append(lines[i]);
        arcLists.append(arcs[i]);
    }
    // The reach follows the merge distance within its limits: 1 gives 10, 250 stays 250 and 1000
    // gives 400.
    CWallDivideCal::Divide(lineLists, arcLists,
                           std::clamp<double>(run.merge, kMinDivideExtend, kMaxDivideExtend), count);

    CWallPillarCal obstacles;
    const double m = m_dExtendLen;
    if (obstacles.LoadColumns() > 0 && static_cast<int>(run.concrete.size()) < count)
        for (int i = 0; i < count; ++i)
            if (!IsConcrete(run.codes[i]) && run.codes[i] != kShaft)
                obstacles.TrimAtColumns(*lines[i], *arcs[i], m);
    // Shaft walls are not trimmed at shaft walls, so with no other or concrete pairs found the
    // outlines need not be loaded.
    if (run.otherCount + run.concreteCount > 0) {
        // Counts the outlines from the drawing plus the new shaft pieces; at 0 there is nothing to
        // trim against and the loop is skipped.
        int n = obstacles.LoadShaftWalls();
        for (int k : run.shaft)
            n += obstacles.AddShaftWalls(*lines[k], *arcs[k]);
        if (n > 0)
            for (int i = 0; i < count; ++i)
                if (run.codes[i] != kShaft)
                    obstacles.TrimAtShaftWalls(*lines[i], *arcs[i], m);
    }
    if (run.otherCount > 0) {
        int n = obstacles.LoadConcreteWalls();
        // These pieces have already been cut back at the shaft walls, so the other walls end at
        // the concrete outlines as they will be drawn.
        for (int k : run.concrete)
            n += obstacles.AddConcreteWalls(*lines[k], *arcs[k]);
        if (n > 0)
            for (int k : run.other)
                obstacles.TrimAtConcreteWalls(*lines[k], *arcs[k], m);
    }
}

void CWallRecManage::DoTrans(const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                             const CRecogniseSelSet* openingSel, int /*convertOpenings*/, int mergeDistance,
                             CArray<CGeEdge>& edgesOut, const CRecogniseSelSet* nameSel,
                             const CString& nameIdentifier) {
    if (params.isEmpty())
        return;
    WallPairArrays lineArrays, arcArrays;
    AcArray<int> codes;
    Run run(lineArrays, arcArrays, codes);
    // When no pair is found, edgesOut keeps what the caller had in it, since only Finish clears
    // it.
    if (!FindPairs(run, params, rangeSel, mergeDistance, true)) {
        run.DeleteArrays();
        return;
    }

    // Gaps at openings are closed before Finish, so that alignment, uniting and division work on
    // the joined walls. The arrays are new in this call, so index k fits the lists and maxWidths
    // alike.
    if (openingSel) {
        KxArray<AcGeLineSeg3d*> openingLines;
        KxArray<AcGeCircArc3d*> openingArcs;
        CLineArcAction::GetAllLineArc(openingLines, openingArcs, openingSel, true, true, true, true, true);
        for (const std::vector<int>* group : {&run.other, &run.concrete, &run.shaft})
            for (int k : *group)
                CWallDWHUniteCal::UniteAcrossOpenings(*lineArrays[k], *arcArrays[k], openingLines,
                                                      openingArcs, run.maxWidths[k]);
        openingLines.DeleteAll();
        openingArcs.DeleteAll();
    }

    Finish(run, edgesOut);

    CProjectDbTransaction transaction;
    WallTextGroups groups;
    // Drawing by name needs a selection, an identifier and at least one grouped text; if one of
    // them is lacking, the walls are drawn by type code alone.
    if (nameSel && !nameIdentifier.IsEmpty() && GroupNameTexts(groups, nameSel, nameIdentifier) > 0) {
        AcArray<int> types, counts;
        KxArray<CEquidistantData*> data;
        // The data list gets no DeleteAll, as the pairs are freed through the run's own lists at
        // the end.
        GroupByType(types, counts, data, lineArrays, arcArrays, codes, codes.length());
        DrawByNames(types, counts, data, groups);
    } else {
        CWallDraw::Draw(codes, lineArrays, arcArrays);
    }
    for (KxArray<CTextAndLinkLine*>* group : groups) {
        group->DeleteAll();
        delete group;
    }
    run.DeletePairs();
    run.DeleteArrays();
    CDataAccess::Instance()->FinishReg();
}

// Leaves pairs and lists to the caller, also when it returns 0. The result is the number of pairs
// found before uniting and division, so it tells whether there is anything to draw, not how many
// pieces the lists hold now.
int CWallRecManage::DoTransGroups(WallPairArrays& lineArrays, WallPairArrays& arcArrays,
                                  AcArray<int>& typeCodes, CArray<CGeEdge>& edgesOut,
                                  const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                                  int mergeDistance) {
    Run run(lineArrays, arcArrays, typeCodes);
    // The deviation angle of the shear-wall form is the finder's own.
    if (!FindPairs(run, params, rangeSel, mergeDistance, false))
        return 0;
    Finish(run, edgesOut);
    return run.pairCount;
}

void CWallRecManage::DoTransByName(const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                                   const CRecogniseSelSet* nameSel, const CString& nameIdentifier,
                                   int mergeDistance, CArray<CGeEdge>& edgesOut) {
    if (params.isEmpty())
        return;
    CProjectDbTransaction transaction;
    WallTextGroups groups;
    // Names are grouped before any edges are searched. With none to use, the whole job goes to
    // DoTrans with a null name selection, which makes it draw by type, and it does its own cleanup
    // and FinishReg.
    if (!nameSel || nameIdentifier.IsEmpty() || GroupNameTexts(groups, nameSel, nameIdentifier) == 0) {
        DoTrans(params, rangeSel, nullptr, 0, mergeDistance, edgesOut, nullptr, CString());
        return;
    }
    WallPairArrays lineArrays, arcArrays;
    AcArray<int> codes;
    // If no pairs are found nothing is drawn, but the cleanup below still runs, because the name
    // groups and the empty lists have to be freed.
    if (DoTransGroups(lineArrays, arcArrays, codes, edgesOut, params, rangeSel, mergeDistance) > 0) {
        AcArray<int> types, counts;
        KxArray<CEquidistantData*> data;
        GroupByType(types, counts, data, lineArrays, arcArrays, codes, codes.length());
        DrawByNames(types, counts, data, groups);
    }
    for (KxArray<CTextAndLinkLine*>* group : groups) {
        group->DeleteAll();
        delete group;
    }
    // The Run ended inside DoTransGroups, so its helpers are out of reach and the pairs, then the
    // lists, are deleted by hand.
    for (KxArray<CEquidistantData*>* list : lineArrays)
        list->DeleteAll();
    for (KxArray<CEquidistantData*>* list : arcArrays)
        list->DeleteAll();
    lineArrays.DeleteAll();
    arcArrays.DeleteAll();
    CDataAccess::Instance()->FinishReg();
}
