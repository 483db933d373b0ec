#pragma once
// CEquidistantTol: the width rule of a pair search. It decides which
// distances between two parallel edges are admissible widths and to which
// whole width a measured distance is fitted, and carries the merge and
// extension lengths of the line-pair search and the geometric tolerance of
// the arc-pair search and the centre joins.
//
// Two modes: a range of whole widths (a width ending in 9 or 1 is rounded to
// the ten), or a list of widths each accepted within the width tolerance,
// the first close one in list order winning. A new rule is in neither mode
// and not valid. Each SetDistance sets its mode and the fields of its form;
// the other fields keep their values (a range after a list keeps the list's
// width tolerance, which widens GetMaxWidth and GetWidthRange).

#include "base/AcArray.h"
#include "ge/AcGeTol.h"

class CEquidistantTol {
public:
    enum Mode { MODE_NONE = 0, MODE_RANGE = 1, MODE_LIST = 2 };

    // Takes the recognition context's current tolerance.
    CEquidistantTol();
    CEquidistantTol(const CEquidistantTol&) = default;
    CEquidistantTol& operator=(const CEquidistantTol&) = default;
    virtual ~CEquidistantTol() = default;

    // Range form: every whole width from minWidth to maxWidth (maximum first).
    void SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth, double uniteLineTol,
                     double calExtendLen, double uniteGap);
    void SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth, double uniteLineTol,
                     double calExtendLen, double uniteGap, double jpAngle);
    // List form; the second argument is not used.
    void SetDistance(int uniteDist, double unused, const AcArray<int>& widths, double uniteLineTol,
                     double widthTol, double calExtendLen, double uniteGap);
    void SetJPAngle(double angle) { m_dJPAngle = angle; }

    // Fits a measured distance to an admissible width; width is left alone
    // when the result is false.
    bool IsFit(int& width, double dist) const;
    bool IsValid() const { return m_bValid; }
    // The largest admissible width plus the width tolerance; with no rule or
    // an empty list the largest width counts as 0.
    double GetMaxWidth() const;
    // The admissible span widened by the width tolerance; false, outputs
    // untouched, when the rule is not valid.
    bool GetWidthRange(double& maxWidth, double& minWidth) const;

    int m_nMode = MODE_NONE;
    int m_nUniteDist = 0;
    // Collinear centres of equal width closer than this are united; also the
    // gap within which arcs of one circle are merged.
    double m_dUniteDist = 0.5;
    double m_dLenScale = 1.5;
    int m_nMaxWidth = 0;
    int m_nMinWidth = 0;
    AcArray<int> m_arrWidths = AcArray<int>(0, 8);
    // Offset across a line within which parallel pieces count as one line.
    double m_dUniteLineTol = 0.5;
    double m_dWidthTol = 1.0;
    // Length limit of the conflict resolution between candidate pairs.
    double m_dCalExtendLen = 500.0;
    // Gap along a line within which collinear pieces are merged.
    double m_dUniteGap = 10.0;
    double m_dJPAngle = 0.0;
    bool m_bValid = false;
    AcGeTol m_GeTol;

private:
    void SetCommon(int uniteDist, double uniteLineTol, double calExtendLen, double uniteGap);
    int LargestWidth() const;
    int SmallestWidth() const;
};
