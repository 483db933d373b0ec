#pragma once
// CGirderRecognise: one beam conversion, from the edge lines and labels of
// a beam plan to beam model entities.
//
// The section-named form ("VQSBL") runs, in this order: the pair search on
// the edge layers; the labels with a section size on the label layers,
// each named after the identifier and its size ("KL" and 300 x 600 give
// KL300X600) and typed with the one type code; their types registered; the
// labels fitted to the beams; the beam ends joined; the validity test; the
// division into spans at columns, walls and crossing beams; registration of
// what is still missing and creation. Beams without a label are kept (or
// dropped) as asked; in the validity test they become "*L<width>", type
// 102, and invalid, so they are created for review (colour 1).
//
// The settings come from the tolerance file's "girder" section when the
// object is made; the steps are public so that the other forms of a
// conversion are built from the same pieces.

#include "beams/GirderData.h"
#include "beams/GirderSymbol.h"
#include "mfc/CString.h"
#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "suite/BaseClassLib/KxArray.h"

class CPickUpManage;
class CRecogniseSelSet;
struct SymbolTypeParam;

class CGirderRecognise {
public:
    // The records of one run: the pair records, the labels and the beams,
    // released together at its end, whichever way it ends.
    struct RunData {
        RunData() = default;
        ~RunData();
        RunData(const RunData&) = delete;
        RunData& operator=(const RunData&) = delete;
        KxArray<DistLine*> lines;
        KxArray<DistArc*> arcs;
        KxArray<GirderSymbol*> labels;
        KxArray<GirderData*> beams;
    };

    CGirderRecognise();
    CGirderRecognise(const CGirderRecognise&) = default;
    CGirderRecognise& operator=(const CGirderRecognise&) = default;
    virtual ~CGirderRecognise() = default;

    // Registers the type each beam still needs and creates it (section-only
    // beams last, with their section set); invalid beams are marked for
    // review. One batch in one project transaction.
    virtual void TransDatas(KxArray<GirderData*>& beams, int defaultHeight);

    // The section-named form. The selection's layer filter is set to the
    // edge layers and then to the label layers.
    void Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet* selection,
                   int mergeDist, int maxWidth, int minWidth, int typeCode, const CString& identifier,
                   bool keepUnlabelled, int defaultHeight);

    // The width-list form, for plans without labels: pairs whose width is
    // one of the widths (within the width tolerance), their centres joined,
    // each a valid beam "*L<width>" of type 102.
    void Recognise(CPickUpManage& edgePicker, CRecogniseSelSet* selection, int mergeDist,
                   const AcArray<int>& widths, int defaultHeight);
    // The identifier-table form: the rows become rules (ToPatternTable) and
    // the pattern-table form runs with them.
    void Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet* selection,
                   int mergeDist, int maxWidth, int minWidth, const KxArray<SymbolTypeParam*>& table,
                   int mode, int keepUnlabelled, int defaultHeight);
    // The pattern-table form: name labels by the rules (in priority order)
    // with their types, section sizes completing them or standing alone;
    // after the validity test in the given mode, pieces of a beam drawn
    // span by span are named after their labelled neighbours across the
    // frame beams between them (mergeDist the farthest gap) before the
    // division into spans, whose spans in mode 0 must match their label's
    // width within the width error.
    void Recognise(CPickUpManage& labelPicker, CPickUpManage& edgePicker, CRecogniseSelSet* selection,
                   int mergeDist, int maxWidth, int minWidth, const KxArray<GJSymbolTypeParam>& rules,
                   int mode, int keepUnlabelled, int defaultHeight);
    // One rule per row, in order, keeping its type code and name: the
    // identifier, trimmed, anywhere in the label's name; one written with
    // leading "@" (all of them dropped) must open the label. Rows whose
    // identifier is then empty give none.
    static void ToPatternTable(const KxArray<SymbolTypeParam*>& table, KxArray<GJSymbolTypeParam>& rules);

    void SetExtendLen(double length) { m_dExtendLen = length; }

    // The steps.
    // Line and arc pairs of widths minWidth to maxWidth on the edge layers,
    // as records of a width and a centre.
    void SearchPairs(const CPickUpManage& edgePicker, CRecogniseSelSet* selection, int mergeDist,
                     int maxWidth, int minWidth, KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs) const;
    // The label types, in one batch inside a project transaction.
    void RegistGirderSymbol(const KxArray<GirderSymbol*>& labels);
    // Each beam end reaches forward to the nearest crossing with another
    // beam's centre lengthened by extendLen (arcs by at most 5 degrees),
    // within extendLen, or is cut back to a crossing on its own centre
    // within half its width + 20.
    static void AdjustAllGirderCenterPoint(KxArray<GirderData*>& beams, double extendLen);
    // Removes beams shorter than the length ratio times their width (and
    // beams with no pair); names, sizes and types the others from their
    // link, or as "*L<width>" of type mode (above 100) or 102. mode 0
    // checks a label's width against its pair's; mode 1 takes every
    // labelled beam as valid, the others as invalid; a mode above 100 takes
    // every beam as valid.
    void TestValid(KxArray<GirderData*>& beams, int mode) const;

    double GetLabelDist() const { return m_dLabelDist; }
    double GetLenScale() const { return m_dLenScale; }
    double GetUniteLineTol() const { return m_dUniteLineTol; }
    double GetDistScale() const { return m_dDistScale; }
    double GetWidthTol() const { return m_dWidthTol; }
    double GetExtendLen() const { return m_dExtendLen; }
    int GetWidthError() const { return m_nWidthError; }

private:
    void SearchPairsAndLabels(RunData& run, const CPickUpManage& labelPicker, const CPickUpManage& edgePicker,
                              CRecogniseSelSet* selection, int mergeDist, int maxWidth, int minWidth,
                              const KxArray<GJSymbolTypeParam>* rules) const;
    void FitAndJoin(RunData& run, bool keepUnlabelled) const;
    friend struct GirderRecogniseOlderFitters;
    // Older fitters, kept for the suite's modules built against them: one
    // beam per pair, each with the label it takes or none, the labels no
    // farther than the label distance. FitDataText: each pair in order takes
    // the nearest label not taken yet (measured at its text). The form with
    // both kinds is UniteFitDataText: each label in order goes to its
    // nearest centre that no later label lies closer to (a label with a
    // leader measured at the leader's nearer end), a later label overwriting.
    void FitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                     const KxArray<GirderSymbol*>& labels) const;
    void FitDataText(KxArray<GirderData*>& beams, const KxArray<DistArc*>& arcs,
                     const KxArray<GirderSymbol*>& labels) const;
    void FitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                     const KxArray<DistArc*>& arcs, const KxArray<GirderSymbol*>& labels) const;
    void UniteFitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                          const KxArray<DistArc*>& arcs, const KxArray<GirderSymbol*>& labels) const;

    double m_dLabelDist;
    double m_dLenScale;
    double m_dUniteLineTol;
    // Read and kept; no step uses it.
    double m_dDistScale;
    double m_dWidthTol;
    double m_dExtendLen;
    int m_nWidthError;
};
