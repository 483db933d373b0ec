/*
 * Turns the selected edges and texts into beam records. Edge pairs are found first, then labels;
 * the labels are fitted to the pairs, and the beams are joined, tested, divided into spans and
 * passed to TransDatas. One form gives all labels a single type, the other works by identifier
 * rules, which may be made from a table first. Both share the early steps and keep what they make
 * in a RunData that frees it when the run ends.
 */
#include "beams/GirderRecognise.h"

#include "beams/GirderMultiSection.h"
#include "beams/GirderPatterns.h"
#include "beams/GirderRegister.h"
#include "beams/GirderSymbolFit.h"
#include "beams/GirderSymbolManage.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantLine.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"

#include <numbers>

// The beams go first because they hold pointers to labels and to line or arc pairs.
CGirderRecognise::RunData::~RunData() {
    beams.DeleteAll();
    labels.DeleteAll();
    lines.DeleteAll();
    arcs.DeleteAll();
}

// The tolerances are read once, so a change to them reaches only objects made afterwards.
CGirderRecognise::CGirderRecognise() {
    const CTolerance& t = *CRecigniseManage::Instance()->GetTolerance();
    m_dLabelDist = t.GirderDataTextMaxDist();
    m_dLenScale = t.GirderMinLenScale();
    m_dUniteLineTol = t.GirderUniteLineTol();
    m_dDistScale = t.GirderDistScaleTol();
    m_dWidthTol = t.GirderWidthGroupTol();
    m_dExtendLen = t.GirderCalExtendLen();
    m_nWidthError = t.GirderMinErrorDistance();
}

// Copies each pair found into a record the caller owns, which is why the calculator's own results
// can be deleted at the end. Without a selection both lists stay as they were.
void CGirderRecognise::SearchPairs(const CPickUpManage& edgePicker, CRecogniseSelSet* selection,
                                   int mergeDist, int maxWidth, int minWidth, KxArray<DistLine*>& lines,
                                   KxArray<DistArc*>& arcs) const {
    if (!selection)
        return;
    selection->SetSelLayers(&edgePicker.GetLayers());
    CEquidistantCalculate calc;
    calc.SetDistance(mergeDist, m_dLenScale, maxWidth, minWidth, m_dUniteLineTol, m_dExtendLen,
                     static_cast<double>(mergeDist));
    KxArray<CEquidistantData*> linePairs, arcPairs;
    calc.GetDistEntitys(linePairs, arcPairs, selection, false);
    for (const CEquidistantData* pair : linePairs) {
        // An entry of another kind is passed over, not converted.
        const auto* found = dynamic_cast<const CEquidistantLine*>(pair);
        if (!found)
            continue;
        auto* line = new DistLine();
        line->m_nWidth = found->m_nWidth;
        line->m_CenterLine = found->m_CenterLine;
        lines.append(line);
    }
    for (const CEquidistantData* pair : arcPairs) {
        const auto* found = dynamic_cast<const CEquidistantArc*>(pair);
        if (!found)
            continue;
        auto* arc = new DistArc();
        arc->m_nWidth = found->m_nWidth;
        arc->m_CenterArc = found->m_CenterArc;
        arcs.append(arc);
    }
    linePairs.DeleteAll();
    arcPairs.DeleteAll();
}

// The first steps of every labelled form: the pairs on the edge layers,
// then the labels on the label layers, by the rules when there are any.
void CGirderRecognise::SearchPairsAndLabels(RunData& run, const CPickUpManage& labelPicker,
                                            const CPickUpManage& edgePicker, CRecogniseSelSet* selection,
                                            int mergeDist, int maxWidth, int minWidth,
                                            const KxArray<GJSymbolTypeParam>* rules) const {
    SearchPairs(edgePicker, selection, mergeDist, maxWidth, minWidth, run.lines, run.arcs);
    // The same selection object serves both searches, so it may change to the label layers only
    // after the pairs are found. It is used here without a test: callers must return early when it
    // is null.
    selection->SetSelLayers(&labelPicker.GetLayers());
    if (rules)
        CGirderSymbolManage::Recognise(run.labels, selection, *rules);
    else
        CGirderSymbolManage::Recognise(run.labels, selection);
}

// The steps every labelled form shares after the labels are found: fitting,
// the unlabelled beams dropped unless kept, and the end joining.
void CGirderRecognise::FitAndJoin(RunData& run, bool keepUnlabelled) const {
    CGirderSymbolFit::Fit(run.beams, run.labels, run.lines, run.arcs, m_dLabelDist);
    // Runs backwards so that a removal does not shift beams still to be looked at. A beam marked
    // as section only stays even without a link.
    if (!keepUnlabelled)
        for (int i = run.beams.length() - 1; i >= 0; --i) {
            GirderData* beam = run.beams[i];
            if (!beam->m_pLink && !beam->m_bSectionOnly) {
                delete beam;
                run.beams.removeAt(i);
            }
        }
    // Joining comes after the removal, so dropped beams cannot pull the ends of others towards
    // them.
    AdjustAllGirderCenterPoint(run.beams, m_dExtendLen);
}

void CGirderRecognise::Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                 CRecogniseSelSet* selection, int mergeDist, int maxWidth, int minWidth,
                                 int typeCode, const CString& identifier, bool keepUnlabelled,
                                 int defaultHeight) {
    if (!selection)
        return;
    RunData run;
    SearchPairsAndLabels(run, labelPicker, edgePicker, selection, mergeDist, maxWidth, minWidth, nullptr);
    for (GirderSymbol* label : run.labels) {
        // Whatever the labels said, they get the given type and a name built from identifier and
        // size: KL with 300 by 600 becomes KL300X600. Clearing the section mark makes each of them
        // count as a name label.
        label->m_nType = typeCode;
        label->m_strName.Format(L"%s%dX%d", identifier.GetString(), label->m_nWidth, label->m_nHeight);
        label->m_bSectionOnly = false;
    }
    RegistGirderSymbol(run.labels);

    FitAndJoin(run, keepUnlabelled);
    // Mode 1 accepts a linked beam whatever its width, and leaves a beam without a link not valid.
    TestValid(run.beams, 1);
    CGirderMultiSection spans;
    spans.DivideWithSection(run.beams, m_dLabelDist, -1);
    TransDatas(run.beams, defaultHeight);
}

// Makes one rule for each usable row, in table order. KL becomes (.*?KL.*?)[(| ].* and matches
// anywhere in a label, while @L becomes (L.*?)[(| ].* and has to open it.
void CGirderRecognise::ToPatternTable(const KxArray<SymbolTypeParam*>& table,
                                      KxArray<GJSymbolTypeParam>& rules) {
    const CString mark = kx::beams::kIdentifierFirstMark;
    for (const SymbolTypeParam* row : table) {
        if (!row)
            continue;
        CString identifier = row->strSymbol;
        identifier.Trim();
        GJSymbolTypeParam rule;
        if (identifier.Left(mark.GetLength()) == mark) {
            // Repeated marks are all removed, so @@L means the same as @L.
            while (identifier.Left(mark.GetLength()) == mark)
                identifier.Delete(0, mark.GetLength());
            rule.strRegex.Format(kx::beams::kIdentifierFirstPattern, identifier.GetString());
        } else {
            rule.strRegex.Format(kx::beams::kIdentifierAnywherePattern, identifier.GetString());
        }
        // Tested after the marks are gone, so a row of marks alone is dropped as well. An empty
        // identifier would make a pattern that fits any label with a bracket, bar or space.
        if (identifier.IsEmpty())
            continue;
        rule.nType = row->nType;
        rule.strName = row->strName;
        rules.append(rule);
    }
}

void CGirderRecognise::Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                 CRecogniseSelSet* selection, int mergeDist, int maxWidth, int minWidth,
                                 const KxArray<SymbolTypeParam*>& table, int mode, int keepUnlabelled,
                                 int defaultHeight) {
    KxArray<GJSymbolTypeParam> rules;
    ToPatternTable(table, rules);
    Recognise(labelPicker, edgePicker, selection, mergeDist, maxWidth, minWidth, rules, mode, keepUnlabelled,
              defaultHeight);
}

void CGirderRecognise::Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                 CRecogniseSelSet* selection, int mergeDist, int maxWidth, int minWidth,
                                 const KxArray<GJSymbolTypeParam>& rules, int mode, int keepUnlabelled,
                                 int defaultHeight) {
    if (!selection)
        return;
    RunData run;
    SearchPairsAndLabels(run, labelPicker, edgePicker, selection, mergeDist, maxWidth, minWidth, &rules);
    RegistGirderSymbol(run.labels);

    FitAndJoin(run, keepUnlabelled != 0);
    // Has to come before DoIt: it writes name and type from the link into each beam, and those are
    // what DoIt copies to the pieces.
    TestValid(run.beams, mode);
    CGirderMultiSection spans;
    spans.DoIt(run.beams, mergeDist);
    // Mode 0 is the one that compares label and pair widths in TestValid, and the same tolerance
    // is passed on here; other modes pass -1.
    spans.DivideWithSection(run.beams, m_dLabelDist, mode == 0 ? m_nWidthError : -1);
    TransDatas(run.beams, defaultHeight);
}

// Deletes beams too short for their width and fills in the others from their label, or from the
// pair when there is none.
void CGirderRecognise::TestValid(KxArray<GirderData*>& beams, int mode) const {
    for (int i = 0; i < beams.length();) {
        GirderData* beam = beams[i];
        // Stays negative for a beam with neither line nor arc, which is then deleted below.
        double length = -1;
        if (beam->m_pLine) {
            length = beam->m_pLine->m_CenterLine.length();
        } else if (beam->m_pArc) {
            const AcGeCircArc3d& arc = beam->m_pArc->m_CenterArc;
            double sweep = arc.endAng() - arc.startAng();
            // An arc that passes the zero angle ends at a smaller angle than it starts: from 350
            // to 10 degrees gives -340, and a full turn makes it 20.
            if (sweep < 0)
                sweep += 2 * std::numbers::pi;
            length = arc.radius() * sweep;
        }
        // With a scale of 2, a pair 300 wide must be at least 600 long. After a removal the index
        // stays, as the next beam has moved up.
        if (length < 0 || m_dLenScale * beam->GetPairWidth() > length) {
            delete beam;
            beams.removeAt(i);
            continue;
        }
        ++i;
        const int pairWidth = beam->GetPairWidth();
        if (GirderSymbol* link = beam->m_pLink) {
            beam->m_strName = link->GetName();
            // A label without a width takes that of the pair, but a missing height is left as it
            // is.
            beam->m_nWidth = link->m_nWidth > 0 ? link->m_nWidth : pairWidth;
            beam->m_nHeight = link->m_nHeight;
            beam->m_nType = link->m_nType;
            // In mode 0 both sizes must be given and the widths must differ by less than the
            // tolerance: at 20, label 300 fits pair 310 but not 320.
            beam->m_bValid = mode != 0 || (link->m_nWidth > 0 && link->m_nHeight > 0 &&
                                           std::abs(link->m_nWidth - pairWidth) < m_nWidthError);
        } else {
            // A mode above 100 is itself the type code, and makes beams without a label valid.
            // Lower modes give type 102 and leave them not valid; a pair 250 wide is named *L250
            // either way.
            beam->m_nType = mode > 100 ? mode : 102;
            beam->m_nWidth = pairWidth;
            beam->m_strName.Format(L"*L%d", pairWidth);
            beam->m_bValid = mode > 100;
        }
    }
}
