#include "services/ResbufList.h"

#include "db/AcDbEntity.h"
#include "db/AcRx.h"

#include <cwchar>
#include <string>
#include <unordered_set>

CResbufList::CResbufList(resbuf* chain) : m_pHead(chain), m_pTail(TailOfResbufChain(chain)) {}

CResbufList::~CResbufList() {
    ReleaseList();
}

resbuf* CResbufList::TailOfResbufChain(resbuf* chain) {
    if (!chain)
        return nullptr;
    while (chain->rbnext)
        chain = chain->rbnext;
    return chain;
}

void CResbufList::ReleaseList() {
    if (!m_pHead)
        return;
    acutRelRb(m_pHead);
    m_pHead = m_pTail = nullptr;
}

void CResbufList::AddToList(resbuf* chain) {
    if (!chain)
        return;
    resbuf* last = TailOfResbufChain(chain);
    last->rbnext = m_pHead;
    m_pHead = chain;
    if (!m_pTail)
        m_pTail = last;
}

void CResbufList::AddToListEnd(resbuf* chain) {
    if (!chain)
        return;
    if (m_pTail)
        m_pTail->rbnext = chain;
    else
        m_pHead = chain;
    m_pTail = TailOfResbufChain(chain);
}

bool CResbufList::Add(int code, const CString& value) {
    resbuf* rb = acutBuildList(code, value.GetString(), RTNONE);
    if (!rb)
        return false;
    AddToList(rb);
    return true;
}

bool CResbufList::Add(int code, int value) {
    resbuf* rb = acutBuildList(code, value, RTNONE);
    if (!rb)
        return false;
    AddToList(rb);
    return true;
}

bool CResbufList::AddLayer(const CString& name) {
    return Add(8, EscapeWildcard(name));
}

bool CResbufList::AddLayerPattern(const CString& pattern) {
    return Add(8, pattern);
}

bool CResbufList::AddEntityType(const CString& dxfName) {
    return Add(RTDXF0, dxfName);
}

bool CResbufList::AddLineType(const CString& name) {
    return Add(6, EscapeWildcard(name));
}

bool CResbufList::AddLineTypePattern(const CString& pattern) {
    return Add(6, pattern);
}

bool CResbufList::AddColorIndex(int color) {
    return Add(62, color);
}

bool CResbufList::AddTextContent(const CString& pattern) {
    return Add(1, pattern);
}

bool CResbufList::AddBlockName(const CString& name) {
    return Add(2, EscapeWildcard(name));
}

bool CResbufList::AddBlockNamePattern(const CString& pattern) {
    return Add(2, pattern);
}

bool CResbufList::AddEntity(const AcDbEntity* entity) {
    return entity && AddEntity(entity->isA());
}

bool CResbufList::AddEntity(const AcRxClass* cls) {
    if (!cls || !cls->dxfName() || !*cls->dxfName())
        return false;
    return AddEntityType(cls->dxfName());
}

bool CResbufList::AddLayers(const CStringArray* names) {
    if (!names || names->GetSize() == 0)
        return true;
    // Pick lists repeat a layer for every entity picked on it; a repeat
    // matches nothing more and costs a comparison per entity scanned.
    std::unordered_set<std::wstring> seen;
    CString joined;
    bool first = true;
    for (INT_PTR i = 0; i < names->GetSize(); ++i) {
        const CString& name = names->GetAt(i);
        if (!seen.insert(std::wstring(name.GetString())).second)
            continue;
        if (!first)
            joined += L',';
        first = false;
        joined += EscapeWildcard(name);
    }
    return AddLayerPattern(joined);
}

CString CResbufList::UniteString(const CStringArray* names) const {
    CString joined;
    if (!names)
        return joined;
    for (INT_PTR i = 0; i < names->GetSize(); ++i) {
        if (i)
            joined += L',';
        joined += names->GetAt(i);
    }
    return joined;
}

CString CResbufList::EscapeWildcard(const CString& name) {
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name.GetAt(i);
        if (c && std::wcschr(L"#@.*?~[]-,`", c))
            out += L'`';
        out += c;
    }
    return out;
}

void CResbufList::AddString(resbuf* rb, const CString& text) {
    if (rb)
        kx::SetRbString(rb, text.GetString());
}
