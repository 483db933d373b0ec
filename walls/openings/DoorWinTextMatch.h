#pragma once
// Door and window labels: which texts name doors and which name windows
// (CDoorWinTextMatch), and which label names which opening
// (CDoorWindowSymbolFit): one label per opening, first by width and
// distance, then by distance alone, nearest to nearest.

#include "mfc/Collections.h"
#include "walls/openings/DoorWinData.h"

class CDoorWinTextMatch {
public:
    virtual ~CDoorWinTextMatch() = default;

    // Loads the project's registered door and window types. With
    // registeredOnly 0, texts holding the door or window identifier (blanks
    // of the identifier removed) count too.
    void Init(int registeredOnly, const CString& doorId, const CString& windowId);
    // One label per recognised text (in text order; the label takes the text
    // copy); every other text is deleted and leaves the list.
    void MatchTexts(DoorWinLabelArray& labels, KxArray<AcDbText*>& texts);

    const CArray<CRegMemberInfo::GJInfo>& GetTypes() const { return m_arrTypes; }

private:
    CArray<CRegMemberInfo::GJInfo> m_arrTypes;
    CString m_strDoorPattern;
    CString m_strWindowPattern;
    int m_nRegisteredOnly = 0;
};

class CDoorWindowSymbolFit {
public:
    virtual ~CDoorWindowSymbolFit() = default;

    // From the label's insertion point (the origin without a text) to the
    // opening's curve, or to its outline's nearest vertex when nearer.
    static double LabelDistance(const DoorWinLabel& label, const DoorWinCandidate& opening);
    // The first pass (per free label: the nearest opening of its width within
    // maxTextDist, ties to the earlier opening), then MatchByDistance on what
    // is left. A label that a later one replaces on an opening is free again.
    static void Fit(DoorWinCandArray& openings, DoorWinLabelArray& labels, double maxTextDist);
    // Mutual nearest pairs below maxTextDist between the openings without a
    // label and the free labels.
    static void MatchByDistance(DoorWinCandArray& openings, DoorWinLabelArray& labels, double maxTextDist);
};
