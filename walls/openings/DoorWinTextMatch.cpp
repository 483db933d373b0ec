#include "walls/openings/DoorWinTextMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "services/RecigniseManage.h"
#include "services/TextWcMatch.h"
#include "services/Tolerance.h"

namespace {

bool IsDoorCode(int code) {
    return code == 601;
}
bool IsWindowCode(int code) {
    return code == 602 || code == 604 || code == 605 || code == 606;
}

} // namespace

void CDoorWinTextMatch::Init(int registeredOnly, const CString& doorId, const CString& windowId) {
    m_nRegisteredOnly = registeredOnly;
    CArray<CRegMemberInfo::GJInfo> all;
    CRegMemberInfo::Instance()->GetMCInfoArray(all);
    m_arrTypes.RemoveAll();
    for (const CRegMemberInfo::GJInfo& info : all)
        if (IsDoorCode(info.m_nComType) || IsWindowCode(info.m_nComType))
            m_arrTypes.Add(info);
    m_strDoorPattern.Empty();
    m_strWindowPattern.Empty();
    if (registeredOnly == 0) {
        m_strDoorPattern = CTextWcMatch::MakeContainPattern(doorId);
        m_strWindowPattern = CTextWcMatch::MakeContainPattern(windowId);
    }
}

void CDoorWinTextMatch::MatchTexts(DoorWinLabelArray& labels, KxArray<AcDbText*>& texts) {
    // Only registered names count, and there are none: nothing is decided.
    if (m_nRegisteredOnly != 0 && m_arrTypes.IsEmpty())
        return;
    KxArray<AcDbText*> rest;
    for (AcDbText* text : texts) {
        if (!text)
            continue;
        const CString content(text->textStringConst());
        const CRegMemberInfo::GJInfo* type = nullptr;
        for (const CRegMemberInfo::GJInfo& info : m_arrTypes)
            if (content.CompareNoCase(info.m_strName) == 0)
                type = &info;
        auto* label = new DoorWinLabel();
        if (type) {
            label->m_nKind = IsDoorCode(type->m_nComType) ? DoorWinLabel::kDoor : DoorWinLabel::kWindow;
            label->m_info = *type;
            label->m_bRegistered = true;
        } else if (m_nRegisteredOnly == 0 && !m_strDoorPattern.IsEmpty() &&
                   CTextWcMatch::IsMatch(text, m_strDoorPattern, true)) {
            label->m_nKind = DoorWinLabel::kDoor;
            label->m_strRaw = content;
        } else if (m_nRegisteredOnly == 0 && !m_strWindowPattern.IsEmpty() &&
                   CTextWcMatch::IsMatch(text, m_strWindowPattern, true)) {
            label->m_nKind = DoorWinLabel::kWindow;
            label->m_strRaw = content;
        }
        if (label->m_nKind == 0) {
            delete label;
            delete text;
            continue;
        }
        label->m_pText = text;
        labels.append(label);
    }
    texts.removeAll();
}

double CDoorWindowSymbolFit::LabelDistance(const DoorWinLabel& label, const DoorWinCandidate& opening) {
    const AcGePoint3d at = label.m_pText ? label.m_pText->position() : AcGePoint3d::kOrigin;
    double d = opening.m_pCurve ? opening.m_pCurve->distanceTo(at) : std::numeric_limits<double>::max();
    if (opening.m_pOutline)
        for (unsigned int i = 0; i < opening.m_pOutline->numVerts(); ++i) {
            AcGePoint3d vertex;
            if (opening.m_pOutline->getPointAt(i, vertex) == Acad::eOk)
                d = std::min(d, vertex.distanceTo(at));
        }
    return d;
}

namespace {

AcDbExtents LabelBox(const DoorWinLabel& label) {
    AcDbExtents box;
    box.addPoint(label.m_pText ? label.m_pText->position() : AcGePoint3d::kOrigin);
    return box;
}

// The openings' boxes (their curves and outlines) for the label searches.
kx::BoxIndex OpeningIndex(const DoorWinCandArray& openings) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(openings.length());
    for (const DoorWinCandidate* opening : openings) {
        AcDbExtents box = opening->Box();
        AcDbExtents outline;
        if (opening->m_pOutline && opening->m_pOutline->getGeomExtents(outline) == Acad::eOk)
            box.addExt(outline);
        boxes.push_back(box);
    }
    return kx::BoxIndex(boxes);
}

} // namespace

void CDoorWindowSymbolFit::Fit(DoorWinCandArray& openings, DoorWinLabelArray& labels, double maxTextDist) {
    const double widthTol = CRecigniseManage::Instance()->GetTolerance()->DoorWindowSymbolFitMaxTol();
    const kx::BoxIndex index = OpeningIndex(openings);
    std::vector<int> near;
    for (DoorWinLabel* label : labels) {
        if (label->m_bUsed)
            continue;
        index.Near(LabelBox(*label), maxTextDist, near);
        DoorWinCandidate* best = nullptr;
        double bestDist = 0;
        for (int i : near) {
            DoorWinCandidate* opening = openings[i];
            if (opening->m_dWidth < 0.1)
                opening->CalcWidth();
            if (std::fabs(opening->m_dWidth - label->m_info.m_dWidth) > widthTol)
                continue;
            const double d = LabelDistance(*label, *opening);
            if (d > maxTextDist)
                continue;
            if (!best || d < bestDist) {
                best = opening;
                bestDist = d;
            }
        }
        if (!best)
            continue;
        // The label it replaces may still name another opening below.
        if (best->m_pLabel)
            best->m_pLabel->m_bUsed = false;
        best->m_pLabel = label;
        label->m_bUsed = true;
    }
    MatchByDistance(openings, labels, maxTextDist);
}

void CDoorWindowSymbolFit::MatchByDistance(DoorWinCandArray& openings, DoorWinLabelArray& labels,
                                           double maxTextDist) {
    std::vector<int> freeOpenings, freeLabels;
    for (int i = 0; i < openings.length(); ++i)
        if (!openings[i]->m_pLabel)
            freeOpenings.push_back(i);
    for (int j = 0; j < labels.length(); ++j)
        if (!labels[j]->m_bUsed)
            freeLabels.push_back(j);
    const int n = static_cast<int>(freeOpenings.size()), m = static_cast<int>(freeLabels.size());
    if (n == 0 || m == 0)
        return;
    DoorWinCandArray subset;
    for (int i : freeOpenings)
        subset.append(openings[i]);
    const kx::BoxIndex index = OpeningIndex(subset);
    // Per label its openings and per opening its labels, nearest first
    // (equal distances in the order they were added).
    using Entry = std::pair<double, int>;
    std::vector<std::vector<Entry>> ofLabel(m), ofOpening(n);
    std::vector<int> near;
    for (int l = 0; l < m; ++l) {
        const DoorWinLabel& label = *labels[freeLabels[l]];
        index.Near(LabelBox(label), maxTextDist, near);
        for (int o : near) {
            const double d = LabelDistance(label, *subset[o]);
            if (d < maxTextDist) {
                ofLabel[l].emplace_back(d, o);
                ofOpening[o].emplace_back(d, l);
            }
        }
    }
    auto byDistance = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    for (auto& list : ofLabel)
        std::stable_sort(list.begin(), list.end(), byDistance);
    for (auto& list : ofOpening)
        std::stable_sort(list.begin(), list.end(), byDistance);
    std::vector<bool> labelDone(m, false), openingDone(n, false);
    // The first entry not matched yet: matched ones are gone from every list.
    auto first = [](const std::vector<Entry>& list, const std::vector<bool>& done) {
        for (const Entry& e : list)
            if (!done[e.second])
                return e.second;
        return -1;
    };
    int pairs = 0;
    const int most = std::min(n, m);
    for (;;) {
        int made = 0;
        for (int l = 0; l < m; ++l) {
            if (labelDone[l])
                continue;
            const int o = first(ofLabel[l], openingDone);
            if (o < 0 || first(ofOpening[o], labelDone) != l)
                continue;
            subset[o]->m_pLabel = labels[freeLabels[l]];
            labels[freeLabels[l]]->m_bUsed = true;
            labelDone[l] = true;
            openingDone[o] = true;
            ++made;
            ++pairs;
        }
        if (pairs >= most || made == 0)
            break;
    }
}
