#pragma once
// Slab annotations: the lines of text that name a slab ("LB1"), give its
// thickness ("h=120", "板厚120") and its reinforcement ("B:X C10@150"),
// joined into one group when they touch, and each group given to the cell
// it lies in, or to the cell its leader line points into.

#include <memory>

#include "mfc/CString.h"
#include "services/TextData.h"
#include "services/TextManage.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbText;
class CRecogniseSelSet;
struct BoardRegionData;

// What a line of annotation says: bits of BoardTextKind.
enum BoardTextKind {
    kBoardName = 1,
    kBoardThickness = 2,
    kBoardBottom = 4,  // reinforcement "B"
    kBoardTop = 8,     // reinforcement "T"
    kBoardNoSide = 16, // reinforcement without a side
    kBoardDirX = 32,
    kBoardDirY = 64,
};

// One parsed line of annotation.
struct BoardTextItem {
    CString strText; // the name, or the reinforcement notation
    int nThickness = 0;
    int nKind = 0;
    TextBoxData box;
};

// One annotation group: eight slots, each a text and its box (the
// thickness slot holds a number), and the leader pointing to its slab.
struct BoardSymbolData {
    enum Slot {
        kName = 0,
        kThickness = 1,
        kBottomXY = 2,
        kBottomX = 3,
        kBottomY = 4,
        kTopXY = 5,
        kTopX = 6,
        kTopY = 7,
        kSlotCount = 8,
    };

    BoardSymbolData() = default;
    BoardSymbolData(const BoardSymbolData&) = delete;
    BoardSymbolData& operator=(const BoardSymbolData&) = delete;

    // A slot is empty while its text is (the thickness slot while it is 0).
    bool IsFilled(int slot) const { return slot == kThickness ? nThickness > 0 : !strText[slot].IsEmpty(); }
    // The first filled slot, or -1.
    int FirstFilled() const {
        for (int s = 0; s < kSlotCount; ++s)
            if (IsFilled(s))
                return s;
        return -1;
    }
    const CString& GetName() const { return strText[kName]; }

    CString strText[kSlotCount]; // the thickness slot's text stays empty
    int nThickness = 0;
    TextBoxData box[kSlotCount];
    // The leader chain and its end away from the group.
    std::unique_ptr<LinkLine> pLeader;
    AcGePoint3d ptFar;
};

class CBoardTrans {
public:
    virtual ~CBoardTrans() = default;

    // Patterns of the three kinds of line (whole text).
    static const wchar_t* const kNamePattern;
    static const wchar_t* const kThicknessPattern;
    static const wchar_t* const kSteelPattern;

    // Groups the annotation texts of the selection (its layers and range)
    // and gives each slab at most one group. Returns the number of slabs
    // that took a group lying inside them; those reached by a leader are
    // not counted.
    static int AssignBoardTexts(KxArray<BoardRegionData*>& boards, const CRecogniseSelSet& selection);
    // What one text says; null when it is no name, thickness or reinforcement.
    static BoardTextItem* ParseBoardText(const AcDbText* text);
    // The thickness texts of the selection give the slab their leader (or,
    // without one, their position) lies in its thickness (nThickness of the
    // record). Returns 0.
    static int AssignThicknessTexts(KxArray<BoardRegionData*>& boards, const CRecogniseSelSet& selection);

    // The groups the items form, in the order described with the slots:
    // names, then thicknesses and sided reinforcement, then sideless
    // reinforcement of one direction, then of both. The items stay the
    // caller's.
    static void GroupTexts(const KxArray<BoardTextItem*>& items, KxArray<BoardSymbolData*>& groups);
    // Each slab in turn takes the first group whose point (the centre of its
    // first filled slot) lies inside it; taken groups leave the list and
    // belong to the slab. Returns the number of slabs that took one.
    static int AssignDirect(KxArray<BoardRegionData*>& boards, KxArray<BoardSymbolData*>& groups);
    // Each chain in turn goes to the first group without a leader that has a
    // text within reach of one of its ends; then each slab still without a
    // group takes the first such group whose leader ends inside it. Every
    // group and chain left over is deleted, and both lists are emptied.
    static void AssignByLeaders(KxArray<BoardRegionData*>& boards, KxArray<BoardSymbolData*>& groups,
                                KxArray<LinkLine*>& chains);
};
