#pragma once
// CGirderSymbolManage: beam labels out of the texts of a selection. It reads
// the section size of a label ("300x600", "300×600", "250x500/700" for a
// haunched beam), tells name labels from section-only ones by identifier
// rules, completes size-less name labels from section sizes written beside
// them, and links each label to its leader: a line from the text towards
// the beam (direct), one that crosses the text's box, or one drawn under
// the text, followed through the pieces that continue it.
//
// Labels are appended to the caller's list, which owns them. The segments
// the leader form is given are neither changed nor deleted: every label
// keeps a copy of its leader.
//
// Sizes: the first run of digits followed by x, X or * and a second number
// gives the width ('KL1(2) 300x600' is 300 x 600); a third number after
// "/" or "~" is a second height, and the two are averaged (truncated). Every
// number must exceed 90: a text with a smaller one gives no size, and with
// three numbers the two-number form is not tried.

#include "beams/GirderSymbol.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

#include <functional>
#include <vector>

class CRecogniseSelSet;
struct TextBoxData;

class CGirderSymbolManage {
public:
    CGirderSymbolManage() = default;
    // There is nothing to copy.
    CGirderSymbolManage(const CGirderSymbolManage&) {}
    CGirderSymbolManage& operator=(const CGirderSymbolManage&) { return *this; }
    virtual ~CGirderSymbolManage() = default;

    // Every text of the selection that gives a size becomes a label with
    // that size and no name or type, linked to its leader among the lines
    // and polylines of the same selection. Returns 0; a selection without
    // texts leaves the list as it was.
    static int Recognise(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection);
    // Labels by rules (in priority order): a text whose normalised string
    // one rule matches as a whole is a name label of that rule's type, named
    // by the rule's group 1; a text no rule matches that gives a size is a
    // section size, which completes the nearest size-less name label beside
    // it or else becomes a section-only label "*L<w>*<h>" of type 102.
    // Labels of one name without a size take that name's size. Returns the
    // number of texts a rule matched.
    static int Recognise(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection,
                         const KxArray<GJSymbolTypeParam>& rules);
    // False, the outputs untouched, when the text gives no size.
    static bool GetSize(int& width, int& height, const wchar_t* text);
    // Size-less name labels take the size of the nearest section size of
    // about their rotation (20 degrees) within 2.5 text heights (box corner
    // to box corner); the sizes used are deleted and leave the list.
    static void FitSectionSize(const KxArray<GirderSymbol*>& labels, KxArray<GirderSectionSize*>& sizes);
    // Leaders among the segments, within the link distance of the labels.
    static void Recognise(KxArray<GirderSymbol*>& labels, const KxArray<AcGeLineSeg3d*>& segments,
                          double linkDist);
    // The text as the rules read it: trimmed on the left, one space added,
    // full-width parentheses made plain.
    static CString NormaliseForRules(const CString& text);

    // Costs of the pairs that can be assigned, per segment in segment order,
    // each list ascending by label: a pair left out costs more than the
    // threshold, which never links.
    struct Cost {
        int label;
        double cost;
    };
    using SegmentCosts = std::vector<std::vector<Cost>>;
    // Each segment in order takes the cheapest free label below the
    // threshold (the first on equal costs), or else takes over the cheapest
    // taken one when it comes cheaper to it than the segment that has it. A
    // label thus ends with the cheapest segment that came to it.
    static void AssignByDistance(int labelCount, const SegmentCosts& costs, double threshold,
                                 const std::function<void(int label, int segment)>& link);

private:
    // The cost of a direct leader: its distance from the text, 300 more when
    // it does not run across the reading direction (10 degrees), 50 more
    // when it starts farther than the link distance away.
    static double DistanceFun(const GirderSymbol* label, const TextBoxData& box, const AcGeLineSeg3d* segment,
                              double dimLineDist);
    // The gap under a horizontal text (right of a vertical one) to a line
    // drawn along it; kNoUnderline otherwise.
    static double UnderSymbolLineDistanceFun(const GirderSymbol* label, const TextBoxData& box,
                                             const AcGeLineSeg3d* segment);
    static void SetLinkFun(GirderSymbol* label, const AcGeLineSeg3d* segment);
    // The segment runs across the reading direction (15 degrees) and
    // crosses an edge of the text's box.
    static bool IsDistanceOther(const GirderSymbol* label, const TextBoxData& box,
                                const AcGeLineSeg3d* segment);
    // The least distance between a corner of one box and one of the other.
    static double GetMinDistance(const AcGePoint3d* a, const AcGePoint3d* b);
    static void FillSizeWithSame(KxArray<GirderSymbol*>& labels);
    // Gathers the segments of the selection and links the labels to them.
    static void LinkLeaders(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection);

    friend class GirderLeaderLinker;

public:
    static constexpr double kNoUnderline = 99999999.0;
};
