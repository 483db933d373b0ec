// Reinforcement bars and their notes: the nearest-pair matcher on its own,
// then the texts of a drawn slab detail gathered and fitted to its bars.
#include "slabs/BoardSteel.h"
#include "slabs/NearestAssign.h"

#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "services/RecogniseSelSet.h"
#include "tests/slabs/SlabTestDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kx::slabs::NearestAssign;

struct Pairs {
    std::vector<std::pair<int, int>> made;
    std::vector<int> rows, columns;
};

Pairs Assign(const std::vector<std::vector<double>>& costs, double threshold = 10.0) {
    Pairs p;
    const int rows = static_cast<int>(costs.size());
    const int columns = rows ? static_cast<int>(costs.front().size()) : 0;
    NearestAssign(
        rows, columns, threshold, [&](int r, int c) { return costs[r][c]; },
        [&](int r, int c) { p.made.emplace_back(r, c); }, p.rows, p.columns);
    return p;
}

TEST(NearestAssign, PairsMutualFirstChoicesInPasses) {
    // Row 0 and column 0 choose each other; row 1 wants column 0 too, and
    // gets column 1 in the next pass once column 0 is gone.
    Pairs p = Assign({{1, 5}, {2, 6}});
    EXPECT_EQ(p.made, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(p.rows.empty() && p.columns.empty());

    // At or beyond the threshold nothing pairs; the extra column is left.
    p = Assign({{10, 3, 4}, {12, 11, 2}});
    EXPECT_EQ(p.made, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(p.columns, std::vector<int>{0});

    // A tie keeps the lower index.
    p = Assign({{3, 3}});
    EXPECT_EQ(p.made, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(p.columns, std::vector<int>{1});
}

TEST(NearestAssign, EmptySidesAndMissingRoutines) {
    Pairs none;
    NearestAssign(
        3, 0, 10, [](int, int) { return 0.0; }, [](int, int) {}, none.rows, none.columns);
    EXPECT_EQ(none.rows, (std::vector<int>{0, 1, 2}));
    std::vector<int> rows, columns;
    NearestAssign(
        2, 2, 10, nullptr, [](int, int) {}, rows, columns);
    EXPECT_TRUE(rows.empty() && columns.empty());
    // The hook sees the lists before the passes and may change them.
    bool seen = false;
    NearestAssign(
        1, 2, 10, [](int, int c) { return c == 0 ? 1.0 : 2.0; }, [&](int, int c) { EXPECT_EQ(c, 1); }, rows,
        columns,
        [&](kx::slabs::NearestAssignLists& lists) {
            seen = true;
            EXPECT_EQ(lists.rowChoices[0], (std::vector<int>{0, 1}));
            lists.rowChoices[0] = {1};
            lists.columnChoices[0].clear();
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(columns, std::vector<int>{0});
}

class SteelDetail : public kxtest::slabs::SlabDrawing {
protected:
    void SetUp() override {
        SlabDrawing::SetUp();
        kxtest::slabs::DrawBayPlan(drawing, types);
        bars = kxtest::slabs::DrawBayReinforcement(drawing);
        selection.SetSelType(CRecogniseSelSet::kSelWindow);
        selection.SetPoints(kxtest::slabs::At(5500, -500), kxtest::slabs::At(12500, 6500));
        selection.AddSelLayers(kxtest::slabs::kSteelLayer);
    }
    void TearDown() override {
        notations.DeleteAll();
        lengths.DeleteAll();
        lines.DeleteAll();
        SlabDrawing::TearDown();
    }
    BoardSteelLine* Bar(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Acad::eOk);
        BoardSteelLine* bar = BoardSteelLine::Make(line->startPoint(), line->endPoint());
        lines.append(bar);
        return bar;
    }
    static CString Text(const BoardSteelText* t) { return t ? t->strText : CString(L"-"); }

    kxtest::slabs::BayReinforcement bars;
    CRecogniseSelSet selection;
    SteelNumberTable numbers{{L"2", L"C12@100"}};
    KxArray<BoardSteelText*> notations, lengths;
    KxArray<BoardSteelLine*> lines;
};

TEST_F(SteelDetail, TextsAreSortedIntoNotationsNumbersAndLengths) {
    CBoardSteelSymbol symbol;
    EXPECT_EQ(symbol.GetSteelTexts(notations, lengths, &selection, L"[A-D][0-9]+@[0-9]+", numbers), 2);
    std::vector<std::wstring> seen;
    for (const BoardSteelText* t : notations)
        seen.push_back(std::to_wstring(t->nKind) + L" " + t->strText.str() + L" " + t->strNotation.str() +
                       (t->bUnresolved ? L" ?" : L""));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"16 1  ?", L"16 1  ?", L"16 2 C12@100", L"16 9  ?",
                                               L"16 C10@200 C10@200", L"17 B:C8@150 C8@150"}));
    std::vector<int> values;
    for (const BoardSteelText* t : lengths)
        values.push_back(t->nLength);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1800, 2000}));
}

// Each bar takes the notes of its direction nearest to it; the bar that has
// only its number takes the notes of the numbered bar that has them; a
// number the table does not know stays a number, marked unresolved.
TEST_F(SteelDetail, BarsTakeTheirNotesAndShareThemByNumber) {
    CBoardSteelSymbol symbol;
    symbol.GetSteelTexts(notations, lengths, &selection, L"[A-D][0-9]+@[0-9]+", numbers);
    BoardSteelLine* h1 = Bar(bars.h1);
    BoardSteelLine* h2 = Bar(bars.h2);
    BoardSteelLine* v1 = Bar(bars.v1);
    BoardSteelLine* v2 = Bar(bars.v2);
    KxArray<BoardSteelText*> texts;
    texts.append(notations);
    texts.append(lengths);
    std::vector<BoardSteelLine*> unmatched;
    CBoardSteelFit().Fit(lines, texts, &unmatched);
    texts.removeAll();

    EXPECT_TRUE(unmatched.empty());
    EXPECT_EQ(h1->strNotation, L"C10@200");
    EXPECT_EQ(Text(h1->pNumberText), L"1");
    EXPECT_EQ(Text(h1->pLengthText[0]), L"1800");
    EXPECT_EQ(Text(h1->pLengthText[1]), L"2000");
    EXPECT_EQ(h2->strNotation, L"C10@200");
    EXPECT_EQ(h2->pNotationText, nullptr);
    EXPECT_EQ(Text(h2->pLengthText[0]), L"1800");
    EXPECT_EQ(Text(h2->pLengthText[1]), L"2000");
    EXPECT_EQ(v1->strNotation, L"C12@100");
    EXPECT_EQ(v1->pNumberText, nullptr);
    EXPECT_EQ(v2->strNotation, L"C8@150");
    ASSERT_NE(v2->pNumberText, nullptr);
    EXPECT_EQ(v2->pNumberText->strText, L"9");
    EXPECT_TRUE(v2->pNumberText->bUnresolved);
}

// A direction no text shares leaves its bars unmatched; a text farther than
// the reach is no bar's.
TEST(SteelFit, DirectionsAndReach) {
    KxArray<BoardSteelLine*> lines;
    lines.append(BoardSteelLine::Make(AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0)));
    lines.append(BoardSteelLine::Make(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 3000, 0)));
    auto note = [](const wchar_t* s, double x, double y, double angle) {
        auto* t = new BoardSteelText;
        t->strText = t->strNotation = s;
        t->box.ptCenter = AcGePoint3d(x, y, 0);
        t->box.extents = AcDbExtents(AcGePoint3d(x - 100, y - 50, 0), AcGePoint3d(x + 100, y + 50, 0));
        t->box.bValid = true;
        t->dAngle = CBoardSteelFit::Fold(angle);
        return t;
    };
    KxArray<BoardSteelText*> texts;
    texts.append(note(L"C8@200", 2000, 1500, 0.0));         // too far
    texts.append(note(L"C10@100", 2000, -300, 3.14159265)); // turned over: the same direction
    std::vector<BoardSteelLine*> unmatched;
    CBoardSteelFit().Fit(lines, texts, &unmatched);
    EXPECT_EQ(lines[0]->strNotation, L"C10@100");
    EXPECT_EQ(unmatched, std::vector<BoardSteelLine*>{lines[1]});
    texts.DeleteAll();
    lines.DeleteAll();
}

} // namespace
