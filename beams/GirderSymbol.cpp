/*
 * Manages a beam label's owned text and leader and makes its name on first request, after which
 * GetName keeps returning it even if the text is replaced.
 */
#include "beams/GirderSymbol.h"

#include "db/AcDbText.h"

GirderSymbol::~GirderSymbol() {
    delete m_pText;
    delete m_pLine;
}

void GirderSymbol::MakeName() {
    if (m_pText)
        m_strName = m_pText->textStringConst();
    else if (m_nWidth > 10)
        m_strName.Format(L"*L%d", m_nWidth);
}

CString GirderSymbol::GetName() {
    if (m_strName.IsEmpty())
        MakeName();
    return m_strName;
}

void GirderSymbol::SetLeader(const AcGeLineSeg3d& segment) {
    if (m_pLine)
        *m_pLine = segment;
    else
        m_pLine = new AcGeLineSeg3d(segment);
    m_ptLine1 = segment.startPoint();
    m_ptLine2 = segment.endPoint();
}

void GirderSymbol::SetText(AcDbText* text) {
    // Passing the text already held must not delete it.
    if (text != m_pText)
        delete m_pText;
    m_pText = text;
}
