/*
 * Turns a measured distance between two edges into a whole width, or refuses it. A SetDistance
 * call must come first: it picks the mode that the fitting and the limits branch on, and settles
 * validity. GetWidthRange then offers a coarse span for filtering distances, and IsFit makes the
 * final choice.
 */
#include "pairs/EquidistantTol.h"

#include "services/RecigniseManage.h"
#include "suite/BaseOpsLib/KxCast.h"

#include <algorithm>
#include <cmath>

// The tolerance is copied at construction, so a rule made earlier does not follow later changes of
// the context.
CEquidistantTol::CEquidistantTol() : m_GeTol(CRecigniseManage::Instance()->GetAcGeTol()) {}

void CEquidistantTol::SetCommon(int uniteDist, double uniteLineTol, double calExtendLen, double uniteGap) {
    m_nUniteDist = uniteDist;
    // The added unit lets distances a fraction over the whole number still count: 300 becomes
    // 301.0.
    m_dUniteDist = uniteDist + 1.0;
    m_dUniteLineTol = uniteLineTol;
    m_dCalExtendLen = calExtendLen;
    m_dUniteGap = uniteGap;
}

void CEquidistantTol::SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth,
                                  double uniteLineTol, double calExtendLen, double uniteGap) {
    m_nMode = MODE_RANGE;
    SetCommon(uniteDist, uniteLineTol, calExtendLen, uniteGap);
    m_dLenScale = lenScale;
    m_nMaxWidth = maxWidth;
    m_nMinWidth = minWidth;
    // Two positive limits in the wrong order make the rule invalid; a limit of 0 or less is not
    // compared.
    m_bValid = !(maxWidth > 0 && minWidth > 0 && minWidth > maxWidth);
}

void CEquidistantTol::SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth,
                                  double uniteLineTol, double calExtendLen, double uniteGap, double jpAngle) {
    SetDistance(uniteDist, lenScale, maxWidth, minWidth, uniteLineTol, calExtendLen, uniteGap);
    m_dJPAngle = jpAngle;
}

void CEquidistantTol::SetDistance(int uniteDist, double /*unused*/, const AcArray<int>& widths,
                                  double uniteLineTol, double widthTol, double calExtendLen,
                                  double uniteGap) {
    m_nMode = MODE_LIST;
    SetCommon(uniteDist, uniteLineTol, calExtendLen, uniteGap);
    m_arrWidths.removeAll();
    m_arrWidths.append(widths);
    m_dWidthTol = widthTol;
    m_bValid = !m_arrWidths.isEmpty();
}

bool CEquidistantTol::IsFit(int& width, double dist) const {
    if (m_nMode == MODE_RANGE) {
        int w = KxCast::ToInt(dist + 0.5);
        // Drawn widths come out a unit off a round ten (2 x 119.5 drawn as 239).
        const int r = w % 10;
        if (r == 9)
            ++w;
        else if (r == 1)
            --w;
        // The limits are tested after the rounding, so with 200 to 300 a w of 199 fits as 200 and
        // 301 as 300, while 198 is refused.
        if (w < m_nMinWidth || w > m_nMaxWidth)
            return false;
        width = w;
        return true;
    }
    if (m_nMode == MODE_LIST) {
        for (int e : m_arrWidths) {
            // With widths 200 and 202 and a tolerance of 1.0, a distance of 201 is close to both
            // and gives 200.
            if (std::fabs(dist - e) <= m_dWidthTol) {
                width = e;
                return true;
            }
        }
    }
    return false;
}

int CEquidistantTol::LargestWidth() const {
    if (m_nMode == MODE_RANGE)
        return m_nMaxWidth;
    if (m_nMode == MODE_LIST && !m_arrWidths.isEmpty())
        return *std::max_element(m_arrWidths.begin(), m_arrWidths.end());
    return 0;
}

int CEquidistantTol::SmallestWidth() const {
    if (m_nMode == MODE_RANGE)
        return m_nMinWidth;
    if (m_nMode == MODE_LIST && !m_arrWidths.isEmpty())
        return *std::min_element(m_arrWidths.begin(), m_arrWidths.end());
    return 0;
}

double CEquidistantTol::GetMaxWidth() const {
    return LargestWidth() + m_dWidthTol;
}

bool CEquidistantTol::GetWidthRange(double& maxWidth, double& minWidth) const {
    if (!m_bValid)
        return false;
    maxWidth = LargestWidth() + m_dWidthTol;
    // A list of 200 and 300 with tolerance 1.0 gives 199 to 301; a distance of 250 lies in that
    // span, yet IsFit refuses it.
    minWidth = SmallestWidth() - m_dWidthTol;
    return true;
}
