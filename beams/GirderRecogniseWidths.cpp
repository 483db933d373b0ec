// The width-list form of a beam conversion: beams drawn without labels,
// told from other parallel lines by the widths the user lists.
#include "beams/GirderRecognise.h"

#include "beams/GirderPatterns.h"
#include "beams/GirderSymbolFit.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantLine.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

void CGirderRecognise::Recognise(CPickUpManage& edgePicker, CRecogniseSelSet* selection, int mergeDist,
                                 const AcArray<int>& widths, int defaultHeight) {
    if (!selection || widths.isEmpty())
        return;
    RunData run;
    // The layer filter must be set before GetDistEntitys gathers from the selection, or the search
    // would run on whatever layers were set before.
    selection->SetSelLayers(&edgePicker.GetLayers());
    CEquidistantCalculate calc;
    calc.SetDistance(mergeDist, m_dLenScale, widths, m_dUniteLineTol, m_dWidthTol, m_dExtendLen,
                     static_cast<double>(mergeDist));
    KxArray<CEquidistantData*> linePairs, arcPairs;
    calc.GetDistEntitys(linePairs, arcPairs, selection, false);
    calc.CreateCenter(linePairs, arcPairs);
    // Width and centre are copied into the run's own records, which the later steps take. This
    // follows CreateCenter, because the centres must be made before they are copied; a pair of
    // another class is passed over.
    for (const CEquidistantData* pair : linePairs)
        if (const auto* found = dynamic_cast<const CEquidistantLine*>(pair)) {
            auto* line = new DistLine();
            line->m_nWidth = found->m_nWidth;
            line->m_CenterLine = found->m_CenterLine;
            run.lines.append(line);
        }
    for (const CEquidistantData* pair : arcPairs)
        if (const auto* found = dynamic_cast<const CEquidistantArc*>(pair)) {
            auto* arc = new DistArc();
            arc->m_nWidth = found->m_nWidth;
            arc->m_CenterArc = found->m_CenterArc;
            run.arcs.append(arc);
        }
    // The pairs can go now, since the run's records hold copies of the values and no pointer into
    // them.
    linePairs.DeleteAll();
    arcPairs.DeleteAll();

    // No labels: one beam per pair, each named by its width.
    CGirderSymbolFit::Fit(run.beams, run.labels, run.lines, run.arcs, m_dLabelDist);
    // This must come before TransDatas, which registers by name: with no label to take a name
    // from, a beam of width 250 is called "*L250" here, and beams too short for their width are
    // dropped.
    TestValid(run.beams, kx::beams::kWidthListMode);
    TransDatas(run.beams, defaultHeight);
}
