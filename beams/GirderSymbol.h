#pragma once
// The records of beam labels: GirderSymbol, one parsed label (a name label
// such as "KL1(2) 300x600" or a section-only label such as "250x500");
// GirderSectionSize, a section size waiting to complete a name label nearby;
// GJSymbolTypeParam, one identifier rule with the pattern built from it.
//
// A GirderSymbol owns its text (a copy in no database) and its leader (a
// copy of the segment that links the text to its beam); the label list of a
// run owns the records.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <cstdint>

class AcDbText;

class GirderSymbol {
public:
    GirderSymbol() = default;
    // Deletes the text and the leader.
    ~GirderSymbol();
    GirderSymbol(const GirderSymbol&) = delete;
    GirderSymbol& operator=(const GirderSymbol&) = delete;

    // The name, made first when it is still empty: the whole string of the
    // text; without a text "*L<width>" when the width exceeds 10; else empty.
    CString GetName();
    void MakeName();

    bool HasLeader() const { return m_pLine != nullptr; }
    // Takes a copy of the segment as the leader; its ends become the two
    // leader ends.
    void SetLeader(const AcGeLineSeg3d& segment);
    // Takes the text (deleting the one held).
    void SetText(AcDbText* text);

    CString m_strName;
    // The text's insertion point, z = 0.
    AcGePoint3d m_ptPos;
    AcDbText* m_pText = nullptr;
    AcGeLineSeg3d* m_pLine = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nReserved = 0;
    // The far ends of the leader path: the leader's start and end when it is
    // linked, moved along the pieces that continue it.
    AcGePoint3d m_ptLine1;
    AcGePoint3d m_ptLine2;
    bool m_bSectionOnly = false;
    AcArray<AcDbObjectId> m_arrIds;
    std::int64_t m_reserved[4] = {0, 0, 0, 0};
    int m_nType = 0;
};

// A text that gives a section size and no identifier, in the rule form of
// the label search. The text is borrowed from the gathered texts.
struct GirderSectionSize {
    int m_nWidth = 0;
    int m_nHeight = 0;
    AcGePoint3d m_ptPos;
    const AcDbText* m_pText = nullptr;
    std::int64_t m_reserved = 0;
};

// One identifier rule: labels whose text the pattern matches are beams of
// the type; group 1 of the match is the beam's name.
struct GJSymbolTypeParam {
    int nType = 0;
    CString strRegex;
    CString strName;
};
