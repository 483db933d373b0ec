#pragma once
// Slab reinforcement drawn as bar lines with their notes, paired for
// callers that read reinforcement (no command of the module does).
//
// CBoardSteelSymbol gathers the reinforcement texts of a selection: bar
// notations ("C10@200", "B:C8@150" for bottom, "T:…" for top bars), bar
// numbers in bubbles (a circle, or a closed two-arc polyline, around a text
// of at most three characters) or standing free, and bar lengths. CBoardSteelFit
// gives each bar line the notation, number and length texts nearest to it
// among those of its direction, and lets bars of one number share the
// notation (and lengths) one of them carries.

#include <map>
#include <string>
#include <vector>

#include "db/AcDbExtents.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/CString.h"
#include "services/TextManage.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbText;
class CRecogniseSelSet;

// A record of the reinforcement service; only its destructor is virtual.
struct BoardSteelData {
    virtual ~BoardSteelData() = default;
};

// One reinforcement text.
struct BoardSteelText : BoardSteelData {
    enum Kind { kLength = 1, kNotation = 16, kBottom = 17, kTop = 18 };
    BoardSteelText() = default;
    ~BoardSteelText() override;
    BoardSteelText(const BoardSteelText&) = delete;
    BoardSteelText& operator=(const BoardSteelText&) = delete;

    int nKind = kNotation;
    CString strNotation;       // the notation (a bar number's: the number table's text)
    CString strText;           // as read
    AcDbText* pText = nullptr; // owned copy
    TextBoxData box;
    double dAngle = 0.0; // folded to [0, π)
    int nLength = 0;
    bool bUnresolved = false; // a bar number the number table does not know
};

// One bar line.
struct BoardSteelLine : BoardSteelData {
    AcGeLineSeg3d seg;
    AcDbExtents extents;
    double dAngle = 0.0; // folded to [0, π)
    CString strNotation;
    BoardSteelText* pNotationText = nullptr; // not owned
    BoardSteelText* pNumberText = nullptr;   // not owned
    // The drawn lengths of the bar's halves (start side, end side) and the
    // length texts beside them.
    double dPartLength[2] = {0.0, 0.0};
    BoardSteelText* pLengthText[2] = {nullptr, nullptr};

    // A bar from start to end, its extents, angle and halves set.
    static BoardSteelLine* Make(const AcGePoint3d& start, const AcGePoint3d& end);
};

struct BoardReplaceData {
    CString strOld, strNew;
};

// Owns its items.
class CBoardReplaceDataArray : public KxArray<BoardReplaceData*> {
public:
    CBoardReplaceDataArray() = default;
    virtual ~CBoardReplaceDataArray();
    CBoardReplaceDataArray(const CBoardReplaceDataArray&) = delete;
    CBoardReplaceDataArray& operator=(const CBoardReplaceDataArray&) = delete;
};

// Bar number -> notation; numbers compare without regard to letter case.
using SteelNumberTable = std::map<CString, CString>;

class CBoardSteelSymbol {
public:
    CBoardSteelSymbol() = default;
    virtual ~CBoardSteelSymbol() = default;

    // Appends the notation and bar-number texts to notations and the length
    // texts to lengths (the caller owns both); the number of length texts
    // delivered. A text is a notation when it passes the pattern as a whole
    // (after a "B:" or "T:" is taken off); a length is digits only, above 45
    // and below 50000. Dimension texts replace the plain length texts when
    // there are at least as many of them.
    int GetSteelTexts(KxArray<BoardSteelText*>& notations, KxArray<BoardSteelText*>& lengths,
                      const CRecogniseSelSet* selection, const CString& pattern,
                      const SteelNumberTable& numbers);

    // The table's notation of a number, letter case ignored; null when the
    // table does not know it.
    static const CString* Lookup(const SteelNumberTable& numbers, const CString& number);
};

class CBoardSteelFit {
public:
    // How far a text may lie from its bar.
    static constexpr double kReach = 1000.0;
    // Bars and texts within this angle are of one direction.
    static constexpr double kAngleTol = 0.0872664626;
    // Bars of one number share lengths of halves this close.
    static constexpr double kShareLengthTol = 150.0;

    CBoardSteelFit() = default;
    virtual ~CBoardSteelFit() = default;

    // Matches every bar to its texts (notation and bar-number texts, and
    // length texts, in one list). The bars of a direction no text shares
    // are appended to unmatched when it is given.
    void Fit(KxArray<BoardSteelLine*>& lines, const KxArray<BoardSteelText*>& texts,
             std::vector<BoardSteelLine*>* unmatched = nullptr);

    // Distance from the bar to the text's box centre; beyond the reach (by
    // extents) a cost above it.
    static double Cost(const BoardSteelLine& line, const BoardSteelText& text);
    // An angle folded to [0, π), and the difference of two folded ones.
    static double Fold(double angle);
    static double AngleDiff(double a, double b);
};
