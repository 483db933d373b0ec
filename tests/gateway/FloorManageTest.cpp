// The floor list and the pieces of floors that elevation ranges cover.
#include "gateway/FloorManage.h"

#include "tests/support/Drawing.h"

#include "base/Utf.h"

#include <gtest/gtest.h>

#include <memory>

using kx::suite::FloorRow;

namespace {

// Floors 1F (0 to 3 m), 2-5F (3 to 15 m, four storeys) and RF (no height).
class Floors : public ::testing::Test {
protected:
    // Reworks the floor the project already has and adds two more. The manager is made last
    // because it reads the floor table in its constructor; rows added afterwards would stay unseen
    // until a reread.
    void SetUp() override {
        auto& store = project.store();
        FloorRow first = *store.Floor(1);
        first.name = L"1F";
        ASSERT_TRUE(store.UpdateFloor(first));
        // Added out of elevation order: the list sorts them.
        ASSERT_GT(store.AddFloor({0, L"RF", 15000, 0, 1, 0, L""}), 0);
        // The store counts in millimetres: bottom 3000 and four storeys of 3000 put the top at
        // 3000 + 4 × 3000 = 15000, which the manager reports as 15 m.
        ASSERT_GT(store.AddFloor({0, L"2-5F", 3000, 3000, 4, 0, L""}), 0);
        floors = std::make_unique<CFloorManage>();
    }

    kxtest::ScopedProject project;
    std::unique_ptr<CFloorManage> floors;
};

// Expected values in metres. Both offsets are measured from the bottom of the floor, but the end
// offset is 0 when the piece ends at the floor's top: 3 to 20 on a floor starting at 3 gives 20 -
// 3 = 17.
struct Piece {
    const wchar_t* name;
    double bottom, top, startOffset, endOffset;
    bool atBottom, atTop;
};

void ExpectPieces(const KxArray<FloorData*>& got, const std::vector<Piece>& want) {
    // The length is checked first so that the indexing below stays in range. A failure here leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(got.length(), static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const FloorData& p = *got[static_cast<int>(i)];
        EXPECT_EQ(p.m_strName, want[i].name);
        EXPECT_DOUBLE_EQ(p.m_dBottom, want[i].bottom);
        EXPECT_DOUBLE_EQ(p.m_dTop, want[i].top);
        EXPECT_DOUBLE_EQ(p.m_dStartOffset, want[i].startOffset);
        EXPECT_DOUBLE_EQ(p.m_dEndOffset, want[i].endOffset);
        EXPECT_EQ(p.m_bStartAtBottom, want[i].atBottom);
        EXPECT_EQ(p.m_bEndAtTop, want[i].atTop);
    }
}

TEST_F(Floors, FloorsWithHeightAreListedByElevationInMetres) {
    const auto& list = floors->GetFloors();
    // Three rows are in the table, but RF has no height and is not listed.
    ASSERT_EQ(list.length(), 2);
    EXPECT_EQ(list[0]->m_strName, L"1F");
    EXPECT_EQ(list[0]->m_nFloorID, 1);
    EXPECT_EQ(list[1]->m_strName, L"2-5F");
    EXPECT_DOUBLE_EQ(list[1]->m_dStoreyHeight, 3.0);
    EXPECT_EQ(list[1]->m_nStoreyCount, 4);
    EXPECT_DOUBLE_EQ(list[1]->m_dTop, 15.0);
    EXPECT_DOUBLE_EQ(floors->GetLowestElevation(), 0.0);
    EXPECT_DOUBLE_EQ(floors->GetHighestElevation(), 15.0);
}

TEST_F(Floors, RangesSplitIntoThePiecesOfTheFloorsTheyCover) {
    const struct {
        double low, high;
        std::vector<Piece> pieces;
    } cases[] = {
        {1.5, 9, {{L"1F", 1.5, 3, 1.5, 0, false, true}, {L"2-5F", 3, 9, 0, 6, true, false}}},
        {0, 3, {{L"1F", 0, 3, 0, 0, true, true}}},
        {0.0004, 2.9995, {{L"1F", 0.0004, 2.9995, 0, 0, true, true}}}, // within the tolerance
        {3, 20, {{L"2-5F", 3, 20, 0, 17, true, false}}},               // the last floor stretches
        {-2, 15, {{L"1F", -2, 3, -2, 0, false, true}, {L"2-5F", 3, 15, 0, 0, true, true}}},
        {15, 18, {}},
        {9, 6, {}}, // inverted: no piece whose top lies below its bottom
    };
    // Ends within the tolerance keep their own elevation in the piece, yet count as lying on the
    // floor's edge with offset 0. A range that starts at the top of the last floor, such as 15 to
    // 18, gives nothing, although 3 to 20 stretches that floor.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.low) + " to " + std::to_string(k.high));
        KxArray<FloorData*> pieces;
        pieces.append(new FloorData()); // appended to, not replaced
        // The result counts the pieces added by this call, so the placeholder at index 0 is not
        // included.
        EXPECT_EQ(floors->SplitFloorBg(pieces, k.low, k.high), static_cast<int>(k.pieces.size()));
        // The array holds plain pointers, so the placeholder is deleted before its slot is removed
        // and the pointer lost.
        delete pieces[0];
        pieces.removeAt(0);
        ExpectPieces(pieces, k.pieces);
        pieces.DeleteAll();
    }
}

TEST_F(Floors, RangeTextsReadAsTwoElevations) {
    const struct {
        const wchar_t* text;
        bool openEnds;
        bool ok;
        double low, high;
    } cases[] = {
        {L"3.000 - 9.000", false, true, 3, 9},
        {L"3～9", false, true, 3, 9},
        {L"3－9", false, true, 3, 9},
        {L"-3.5~-0.5", false, true, -3.5, -0.5},
        {L"9~6", false, true, 9, 6}, // the two-number form makes no order test
        {L"底~6", true, true, 0, 6},
        {L"6~顶", true, true, 6, 15},
        {L"20~顶", true, false, 0, 0},
        {L"底~6", false, false, 0, 0},
        {L"6~顶", false, false, 0, 0},
        {L"3~", true, false, 0, 0},
        {L"~6", true, false, 0, 0},
        {L"3~", false, false, 0, 0},
        {L"~6", false, false, 0, 0},
        {L"3-9层", false, false, 0, 0}, // the whole text must be the range
        {L"  ", true, false, 0, 0},
    };
    // With open ends allowed, 底 stands for the lowest elevation, 0, and 顶 for the highest, 15. So
    // 20~顶 fails because 20 lies above 15, while 9~6 is read as it stands.
    for (const auto& k : cases) {
        SCOPED_TRACE(kx::ToUtf8(k.text) + (k.openEnds ? " (open ends)" : ""));
        double low = -1, high = -1;
        EXPECT_EQ(floors->GetBgRange(low, high, k.text, k.openEnds), k.ok);
        // Nothing is asserted about the two outputs when the text is refused.
        if (k.ok) {
            EXPECT_DOUBLE_EQ(low, k.low);
            EXPECT_DOUBLE_EQ(high, k.high);
        }
    }
    KxArray<FloorData*> pieces;
    EXPECT_EQ(floors->SplitFloorBg(pieces, CString(L"1.5～9")), 2);
    // The text parses, but its inverted range yields no piece; the next text is refused because
    // this overload does not accept the open ends.
    EXPECT_EQ(floors->SplitFloorBg(pieces, CString(L"9~6")), 0);
    EXPECT_EQ(floors->SplitFloorBg(pieces, CString(L"底~6")), 0);
    // Only the first of the three calls added anything.
    EXPECT_EQ(pieces.length(), 2);
    pieces.DeleteAll();
}

TEST_F(Floors, ARereadFollowsTheFloorTableAndKeepsTheElevationsWhenNoneIsLeft) {
    auto& store = project.store();
    // Every floor is raised by 1 m, RF included, so the covered span moves from 0 to 15 up to 1 to
    // 16.
    for (FloorRow row : store.Floors()) {
        row.bottomMm += 1000;
        ASSERT_TRUE(store.UpdateFloor(row));
    }
    EXPECT_DOUBLE_EQ(floors->GetHighestElevation(), 15.0); // read at construction
    floors->ReGetFloorDatas();
    EXPECT_EQ(floors->GetFloors().length(), 2);
    EXPECT_DOUBLE_EQ(floors->GetLowestElevation(), 1.0);
    EXPECT_DOUBLE_EQ(floors->GetHighestElevation(), 16.0);
    for (FloorRow row : store.Floors()) {
        // Without a height no floor qualifies for the list, though the rows remain in the table.
        row.heightMm = 0;
        ASSERT_TRUE(store.UpdateFloor(row));
    }
    floors->ReGetFloorDatas();
    EXPECT_TRUE(floors->GetFloors().isEmpty());
    // The old span survives an empty reread, so these elevations do not tell whether any floor is
    // listed.
    EXPECT_DOUBLE_EQ(floors->GetLowestElevation(), 1.0);
    EXPECT_DOUBLE_EQ(floors->GetHighestElevation(), 16.0);
    KxArray<FloorData*> pieces;
    // 0 to 10 overlaps the remembered span of 1 to 16, but pieces come from listed floors and
    // there are none.
    EXPECT_EQ(floors->SplitFloorBg(pieces, 0, 10), 0);
}

} // namespace
