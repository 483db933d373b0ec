/*
 * Holds the one process-wide object and its strict near-equality test.
 */
#include "Axis/AxisSet.h"

#include <cmath>

CAxisSet CAxisSet::s_instance;

CAxisSet* CAxisSet::Instance() {
    return &s_instance;
}

bool CAxisSet::IsEqualZero(double a, double b) const {
    return std::fabs(a - b) < m_dZeroTol;
}
