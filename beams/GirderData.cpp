#include "beams/GirderData.h"

int GirderData::GetPairWidth() const {
    if (m_pLine)
        return m_pLine->m_nWidth;
    if (m_pArc)
        return m_pArc->m_nWidth;
    return kNoPairWidth;
}

const AcGeCurve3d* GirderData::GetCenterCurve() const {
    if (m_pLine)
        return &m_pLine->m_CenterLine;
    if (m_pArc)
        return &m_pArc->m_CenterArc;
    return nullptr;
}

void GirderData::SetOwnLine(const DistLine& edges, const AcGeLineSeg3d& centre) {
    auto line = std::make_unique<DistLine>();
    line->m_nWidth = edges.m_nWidth;
    line->m_Line1 = edges.m_Line1;
    line->m_Line2 = edges.m_Line2;
    line->m_CenterLine = centre;
    m_pOwnLine = std::move(line);
    m_pLine = m_pOwnLine.get();
    m_pArc = nullptr;
}
