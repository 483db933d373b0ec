// Slab annotations: what one line says, which lines form one annotation, and
// which cell each annotation goes to (inside it, or through its leader).
#include "slabs/BoardTrans.h"

#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "tests/slabs/SlabTestDrawing.h"

#include <memory>
#include <sstream>

namespace kxtest::slabs {
namespace {

TEST(ParseBoardText, NamesThicknessesAndReinforcementByTheirKindBits) {
    struct Case {
        const wchar_t* text;
        int kind; // 0: no item
        int thickness;
        const wchar_t* itemText;
    };
    const Case cases[] = {
        {L"LB1", kBoardName, 0, L"LB1"},
        {L"h=120", kBoardThickness, 120, L""},
        {L"板厚100", kBoardThickness, 100, L""},
        {L"厚120mm", kBoardThickness, 120, L""},
        {L"40", 0, 0, L""}, // thicknesses lie strictly between 40 and 500
        {L"500", 0, 0, L""},
        {L"h=41", kBoardThickness, 41, L""},
        {L"LB1 h=120", kBoardName | kBoardThickness, 120, L"LB1"},
        {L"B:X C10@150", kBoardBottom | kBoardDirX, 0, L"C10@150"},
        {L"T:Y C12-200", kBoardTop | kBoardDirY, 0, L"C12-200"},
        // A spacing is no thickness: the whole text must be one.
        {L"C8@200", kBoardNoSide | kBoardDirX | kBoardDirY, 0, L"C8@200"},
        {L"Y C8@200", kBoardNoSide | kBoardDirY, 0, L"C8@200"},
        {L"X&Y C8@150", kBoardNoSide | kBoardDirX | kBoardDirY, 0, L"C8@150"},
        {L"  LB3  ", kBoardName, 0, L"LB3"},
        {L"楼梯间", 0, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        AcDbText text(AcGePoint3d(100, 200, 0), c.text, AcDbObjectId(), 300);
        const std::unique_ptr<BoardTextItem> item(CBoardTrans::ParseBoardText(&text));
        if (!c.kind) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(item->nKind, c.kind);
        EXPECT_EQ(item->nThickness, c.thickness);
        EXPECT_EQ(item->strText, CString(c.itemText));
        EXPECT_TRUE(item->box.bValid);
    }
}

struct TextLine {
    const wchar_t* text;
    double x, y;
    double rotation = 0.0;
};

// Each group as "name h<thickness> slot=text ...", filled slots only.
std::vector<std::string> GroupsOf(std::initializer_list<TextLine> lines) {
    KxArray<BoardTextItem*> items;
    for (const TextLine& line : lines) {
        AcDbText text(At(line.x, line.y), line.text, AcDbObjectId(), 300, line.rotation);
        if (BoardTextItem* item = CBoardTrans::ParseBoardText(&text))
            items.append(item);
    }
    KxArray<BoardSymbolData*> groups;
    CBoardTrans::GroupTexts(items, groups);
    items.DeleteAll();
    static const char* const kSlotNames[] = {"", "", "BXY", "BX", "BY", "TXY", "TX", "TY"};
    std::vector<std::string> out;
    for (const BoardSymbolData* g : groups) {
        std::ostringstream s;
        const char* gap = "";
        if (g->IsFilled(BoardSymbolData::kName)) {
            s << kx::ToUtf8(g->GetName().GetString());
            gap = " ";
        }
        if (g->IsFilled(BoardSymbolData::kThickness)) {
            s << gap << 'h' << g->nThickness;
            gap = " ";
        }
        for (int slot = BoardSymbolData::kBottomXY; slot < BoardSymbolData::kSlotCount; ++slot)
            if (g->IsFilled(slot)) {
                s << gap << kSlotNames[slot] << '=' << kx::ToUtf8(g->strText[slot].GetString());
                gap = " ";
            }
        out.push_back(s.str());
    }
    groups.DeleteAll();
    return out;
}

using Groups = std::vector<std::string>;

TEST(GroupTexts, LinesCloserThan200WithParallelBottomsFormOneAnnotation) {
    // Height 300: a line at y = 400 clears one at y = 0 by 100.
    EXPECT_EQ(GroupsOf({{L"LB2", 0, 400}, {L"板厚150", 0, 0}}), Groups({"LB2 h150"}));
    EXPECT_EQ(GroupsOf({{L"LB2", 0, 550}, {L"板厚150", 0, 0}}), Groups({"LB2", "h150"}));
    EXPECT_EQ(GroupsOf({{L"LB2", 0, 400, 0.3}, {L"板厚150", 0, 0}}), Groups({"LB2", "h150"}));
    // Side by side: "LB2" is 540 wide, so its right edge is 160 from the next line.
    EXPECT_EQ(GroupsOf({{L"LB2", 0, 0}, {L"h=120", 700, 0}}), Groups({"LB2 h120"}));
    EXPECT_EQ(GroupsOf({{L"LB2", 0, 0}, {L"h=120", 800, 0}}), Groups({"LB2", "h120"}));
    // Two names are two slabs.
    EXPECT_EQ(GroupsOf({{L"LB1", 0, 400}, {L"LB2", 0, 0}}), Groups({"LB1", "LB2"}));
}

TEST(GroupTexts, LinesJoinThroughAnyFilledLineAndFillTheirSlots) {
    // The bars touch only the thickness, the Y line only the X bars; the
    // sideless Y line completes the bottom X line above it.
    EXPECT_EQ(
        GroupsOf({{L"B:X C10@150", 0, 0}, {L"Y C10@150", 0, -400}, {L"板厚120", 0, 400}, {L"LB3", 0, 800}}),
        Groups({"LB3 h120 BX=C10@150 BY=C10@150"}));
    // A second X line has no free slot: it starts an annotation of its own.
    EXPECT_EQ(GroupsOf({{L"LB4", 0, 400}, {L"B:X C10@150", 0, 0}, {L"B:X C12@100", 0, -400}}),
              Groups({"LB4 BX=C10@150", "BX=C12@100"}));
    // Top bars for both directions, and a sideless line that fills nothing.
    EXPECT_EQ(GroupsOf({{L"LB5", 0, 400}, {L"T:C8@200", 0, 0}, {L"X C8@200", 0, -400}}),
              Groups({"LB5 TXY=C8@200"}));
}

class AssignBoardTexts : public SlabDrawing {};

TEST_F(AssignBoardTexts, AnnotationsGoInsideTheirCellOrAlongTheirLeaderIntoAFreeOne) {
    KxArray<BoardRegionData*> cells;
    cells.append(Cell(0, 0, 6000, 6000));      // A
    cells.append(Cell(6000, 0, 12000, 6000));  // B
    cells.append(Cell(12000, 0, 18000, 6000)); // C
    cells.append(Cell(18000, 0, 24000, 6000)); // D
    // Two annotations in A: the first stays, the second's leader takes it to B.
    Text(drawing, kLabelLayer, L"LB1", At(1000, 3000));
    Text(drawing, kLabelLayer, L"LB2", At(4000, 3000));
    Line(drawing, kLabelLayer, At(4300, 2950), At(9000, 3000));
    // Below the plan: a leader starting 900 from the text (two lines end to end)...
    Text(drawing, kLabelLayer, L"LB3", At(13000, -1500));
    Line(drawing, kLabelLayer, At(13300, -300), At(14000, 1000));
    Line(drawing, kLabelLayer, At(14000, 1000), At(15000, 3000));
    // ... and one starting 1100 from it.
    Text(drawing, kLabelLayer, L"LB4", At(19000, -1500));
    Line(drawing, kLabelLayer, At(19300, -100), At(21000, 3000));
    // Not on the annotation layer.
    Text(drawing, kOtherLayer, L"LB9", At(20000, 4000));

    CRecogniseSelSet selection;
    CStringArray layers;
    layers.Add(kLabelLayer);
    selection.SetSelLayers(&layers);
    EXPECT_EQ(CBoardTrans::AssignBoardTexts(cells, selection), 1); // leaders are not counted

    std::vector<std::string> names;
    for (const BoardRegionData* cell : cells)
        names.push_back(cell->pSymbol ? kx::ToUtf8(cell->pSymbol->GetName().GetString()) : "-");
    EXPECT_EQ(names, (std::vector<std::string>{"LB1", "LB2", "LB3", "-"}));
    EXPECT_FALSE(cells[0]->pSymbol->pLeader);
    ASSERT_TRUE(cells[2]->pSymbol->pLeader);
    EXPECT_TRUE(cells[2]->pSymbol->ptFar.isEqualTo(At(15000, 3000)));
    cells.DeleteAll();
}

TEST_F(AssignBoardTexts, ThicknessTextsOfTheirOwnSetTheCellTheyLieIn) {
    KxArray<BoardRegionData*> cells;
    cells.append(Cell(0, 0, 6000, 6000));
    cells.append(Cell(6000, 0, 12000, 6000));
    cells.append(Cell(12000, 0, 18000, 6000));
    Text(drawing, kLabelLayer, L"h=250", At(1000, 3000));
    Text(drawing, kLabelLayer, L"h=19", At(7000, 3000)); // from 20 to 500 only
    Text(drawing, kLabelLayer, L"LB1", At(13000, 3000));
    CRecogniseSelSet selection;
    EXPECT_EQ(CBoardTrans::AssignThicknessTexts(cells, selection), 0);
    EXPECT_EQ(cells[0]->nThickness, 250);
    EXPECT_EQ(cells[1]->nThickness, 0);
    EXPECT_EQ(cells[2]->nThickness, 0);
    cells.DeleteAll();
}

} // namespace
} // namespace kxtest::slabs
