#pragma once
// Label records: a text or multiline text with its position, height,
// rotation and box, the groups of a regular-expression match and a
// component type; the record with the leader chain that points at its
// member; and the functions that gather such records, drop repeats, build
// leader chains from loose lines and polylines, attach each chain to the
// nearest label and type the labels by identifier rules.
//
// Gatherers append new records to the caller's array, which owns them (and
// through them their chains), and return the number appended.

#include "base/AcArray.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbEntity;
class AcDbMText;
class AcDbText;
class CRecogniseSelSet;
struct SymbolTypeParam;

// Supplies the string of a text or multiline text in place of its own.
using PGETTEXTSTRINGFUN = CString (*)(const AcDbEntity* entity);

class CTextData {
public:
    CTextData() = default;
    CTextData(const CTextData&) = default;
    CTextData& operator=(const CTextData&) = default;
    virtual ~CTextData() = default;

    // A text (or a kind of text) or a multiline text; false for an id that
    // does not open or is neither.
    bool SetText(const AcDbObjectId& id, bool boxCentre);
    // boxCentre: the position becomes the centre of the text's box (of the
    // first line of a multiline text) instead of its reference point.
    bool SetText(const AcDbText* text, bool boxCentre);
    // The position of a multiline text is its bottom-left attachment point.
    bool SetText(const AcDbMText* mtext, bool boxCentre);
    // Matches the string from its start (the match may end before the
    // string does); on a match with that group, strMatch becomes the group
    // and every group of the match (the whole match first) is appended to
    // arrGroups.
    bool Match(const CString& pattern, int group);
    // The four corners of the box: the extents rectangle of an upright text,
    // else the parallelogram with two sides along the text and two vertical
    // ones spanning the extents. False, appending nothing, when not valid.
    bool GetGeomPoints(AcArray<AcGePoint3d>& points) const;
    // The four sides as new segments the caller owns.
    bool GetGeomLines(KxArray<AcGeLineSeg3d*>& lines) const;

    AcDbObjectId id;
    CString strText;
    double dHeight = 0.0;
    CString strMatch;
    CStringArray arrGroups;
    AcGePoint3d ptPosition; // z is 0
    AcDbExtents extents;
    // The extents were obtained and their larger side exceeds 0.1.
    bool bValid = false;
    double dRotation = 0.0;
    int nGJType = 0;
    void* pUserData = nullptr; // the record's user's; copied, never owned

    static PGETTEXTSTRINGFUN s_GetTextFunPtr;

private:
    // The hook's string for the entity, else its own trimmed.
    static CString StringOf(const AcDbEntity* entity, const ACHAR* own);
};

// One leader chain of lines and unbulged lightweight polylines joined end
// to end. All points have z = 0.
struct LinkLine {
    AcArray<AcDbObjectId> ids; // the first entity first, then in joining order
    AcGePoint3d ptStart;       // the free ends
    AcGePoint3d ptEnd;
    int nCount = 0;         // 2 for one entity, one more per entity joined
    AcGeLineSeg3d segFirst; // the end segments at the start and at the end
    AcGeLineSeg3d segLast;
};

class CTextAndLinkLine : public CTextData {
public:
    CTextAndLinkLine() = default;
    explicit CTextAndLinkLine(const CTextData& record) : CTextData(record) {}
    // A copy gets a chain of its own.
    CTextAndLinkLine(const CTextAndLinkLine& other);
    CTextAndLinkLine& operator=(const CTextAndLinkLine& other);
    ~CTextAndLinkLine() override;

    bool HasLinkLine() const { return pLinkLine != nullptr; }

    // The start and end point of each chain attached, in that order.
    AcArray<AcGePoint3d> arrLinkPoints;
    LinkLine* pLinkLine = nullptr; // owned
};

class CTextDataGet {
public:
    virtual ~CTextDataGet() = default;

    // The texts and then the multiline texts of the selection, or the ids.
    // A null pattern keeps every record; removeRepeats keeps one record per
    // position and string.
    static int GetTexts(KxArray<CTextData*>& records, const CRecogniseSelSet* selection,
                        const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre);
    static int GetTexts(KxArray<CTextData*>& records, const AcArray<AcDbObjectId>& ids,
                        const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre);
    static int GetTexts(KxArray<CTextAndLinkLine*>& records, const CRecogniseSelSet* selection,
                        const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre);
    static int GetTexts(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& ids,
                        const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre);

    // Labels with their leaders: the leaders are the lines and polylines of
    // the leader selection (null: of the text selection). A distance of 0 or
    // less looks within twice each label's height.
    static int GetTextAndLinkLine(KxArray<CTextAndLinkLine*>& records, const CRecogniseSelSet* textSelection,
                                  const CRecogniseSelSet* leaderSelection, const wchar_t* pattern, int group,
                                  bool removeRepeats, double distance);
    static int GetTextAndLinkLine(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& textIds,
                                  const AcArray<AcDbObjectId>& leaderIds, const wchar_t* pattern, int group,
                                  bool removeRepeats, double distance);

    // Attaches chains to records: each record takes the nearest chain end
    // within the limit, from its position and then from the corners of its
    // extents. Taken chains leave the list; the others stay the caller's.
    static void CreateLinkLine(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& leaderIds,
                               double distance);
    static void CreateLinkLine(KxArray<CTextAndLinkLine*>& records, KxArray<LinkLine*>& chains,
                               double distance);

    // Leader chains (the caller owns them) of lines and unbulged
    // lightweight polylines whose ends meet within 2 drawing units.
    static void TransLinkLine(KxArray<LinkLine*>& chains, const KxArray<AcDbEntity*>& entities);
    static void TransLinkLine(KxArray<LinkLine*>& chains, const AcArray<AcDbObjectId>& ids);
    static void TransLinkLine(KxArray<LinkLine*>& chains, const CRecogniseSelSet* selection);

    // Labels with leaders typed by the rules: a label no rule matches is dropped.
    static int GetSymbolType(KxArray<CTextAndLinkLine*>& records, const CRecogniseSelSet* selection,
                             const KxArray<SymbolTypeParam*>& rules, int group, bool removeRepeats);
    static int GetSymbolType(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& ids,
                             const KxArray<SymbolTypeParam*>& rules, int group, bool removeRepeats);
    // Each record takes the type of the first rule whose expression matches
    // it; the records no rule matches are deleted. Nothing happens when
    // either list is empty.
    static void SetGJType(KxArray<CTextAndLinkLine*>& records, const KxArray<SymbolTypeParam*>& rules,
                          int group);
};

// Nothing in the module computes text fits; the class keeps its place in
// the exported interface.
class CTextFitComputer {
public:
    virtual ~CTextFitComputer() = default;
};
