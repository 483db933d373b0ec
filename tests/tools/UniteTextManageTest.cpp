// The merging of broken texts on drawings built in the test, measured with
// the host's text metrics (a narrow character is 0.6 of the height wide):
// which pieces form a group (the gap and line tolerances at their edge,
// heights, rotations that are far apart although they look alike, one-line
// multiline texts), the order they read in, the merged string and what
// merging leaves in the drawing. The indexed grouping is checked against
// the pairwise scans on random drawings.

#include "tools/UniteTextGroups.h"
#include "tools/UniteTextManage.h"

#include "base/Utf.h"
#include "db/AcDbSymbolTable.h"
#include "db/TextMetrics.h"
#include "ed/CommandLine.h"
#include "services/RecogniseSelSet.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

using Listed = std::vector<std::pair<std::wstring, std::wstring>>;

AcDbObjectId Piece(kxtest::Drawing& d, double x, double y, const wchar_t* s, double height = 100,
                   double degrees = 0, const wchar_t* layer = L"0") {
    return d.Add(new AcDbText(AcGePoint3d(x, y, 0), s, AcDbObjectId(), height, degrees * kDegree), layer);
}

// A one-line (or more) multiline text whose first baseline is at the point.
AcDbObjectId MTextPiece(kxtest::Drawing& d, double x, double y, const wchar_t* contents) {
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(x, y, 0));
    m->setTextHeight(100);
    m->setAttachment(AcDbMText::kBottomLeft);
    m->setContents(contents);
    return kxtest::AddToModelSpace(*d.db(), m);
}

class MergeTexts : public ::testing::Test {
protected:
    // The results of a search over the whole drawing: the originals as
    // listed, and the merged string.
    Listed Search(const UniteTextSettings& settings = UniteTextSettings()) {
        results.DeleteAll();
        CUniteTextManage::SearchMergeGroups(CRecogniseSelSet(), settings, results);
        Listed out;
        for (const UniteTextResult* r : results)
            out.emplace_back(r->JoinedOriginals().str(), r->merged.str());
        return out;
    }
    void TearDown() override { results.DeleteAll(); }

    kxtest::ScopedDocument drawing;
    KxArray<UniteTextResult*> results;
};

// "KL" is 120 wide: the next piece begins gap units after its right end.
TEST_F(MergeTexts, PiecesMergeUpToTheGapToleranceAndNotAUnitBeyond) {
    struct Case {
        const char* name;
        double x0, gap, dy;
        bool merged;
    };
    const Case cases[] = {
        {"at the gap", 0, 300, 0, true},
        {"a unit beyond", 0, 301, 0, false},
        {"at the gap far from the origin", 512345.5, 300, 0, true},
        {"a unit beyond far from the origin", 512345.5, 301, 0, false},
        {"at the line tolerance", 0, 10, 50, true},
        {"a unit off the line", 0, 10, 51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDocument d;
        Piece(d, c.x0, 1000, L"KL");
        Piece(d, c.x0 + 120 + c.gap, 1000 + c.dy, L"1");
        results.DeleteAll();
        CUniteTextManage::SearchMergeGroups(CRecogniseSelSet(), UniteTextSettings(), results);
        EXPECT_EQ(results.length(), c.merged ? 1 : 0);
    }
}

TEST_F(MergeTexts, TheBrokenLabelIsFoundAndListed) {
    // "KL" is 120 wide, "1" 60, "(2)" 180; gaps of 30, the last piece a
    // little higher, and drawn first.
    Piece(drawing, 240, 0.5, L"(2)");
    Piece(drawing, 0, 0, L"KL");
    Piece(drawing, 150, 0, L"1");
    Piece(drawing, 5000, 0, L"L5");    // alone
    Piece(drawing, 450, 0, L"@", 250); // too tall for the group
    EXPECT_EQ(Search(), (Listed{{L"KL+1+(2)", L"KL1(2)"}}));
    UniteTextSettings spaced;
    spaced.spaces = true;
    EXPECT_EQ(Search(spaced), (Listed{{L"KL+1+(2)", L"KL 1 (2)"}}));
}

// 359 and 1 degrees look alike but lie almost a whole turn apart.
TEST_F(MergeTexts, RotationsAreComparedWithoutWrappingTheTurn) {
    Piece(drawing, 0, 0, L"A", 100, 1);
    Piece(drawing, 70, 0, L"B", 100, 359);
    Piece(drawing, 0, 3000, L"C", 100, 1);
    Piece(drawing, 70, 3000, L"D", 100, 3);
    UniteTextSettings wide;
    wide.rotationTol = 357;
    EXPECT_EQ(Search(), (Listed{{L"C+D", L"CD"}}));
    const Listed found = Search(wide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second, L"CD");
}

TEST_F(MergeTexts, PiecesReadAlongTheirDirection) {
    struct Case {
        const char* name;
        double degrees;
        // Where each piece goes, in drawing order.
        std::vector<std::pair<AcGePoint3d, const wchar_t*>> pieces;
        const wchar_t* merged;
    };
    const Case cases[] = {
        {"bottom to top at 90 degrees",
         90,
         {{AcGePoint3d(0, 200, 0), L"3"}, {AcGePoint3d(0, 0, 0), L"1"}, {AcGePoint3d(0, 100, 0), L"2"}},
         L"123"},
        {"right to left at 180 degrees",
         180,
         {{AcGePoint3d(-80, 0, 0), L"L"}, {AcGePoint3d(0, 0, 0), L"K"}, {AcGePoint3d(-170, 0, 0), L"1"}},
         L"KL1"},
        {"left to right, drawn in reverse",
         0,
         {{AcGePoint3d(170, 0, 0), L"1"}, {AcGePoint3d(80, 0, 0), L"L"}, {AcGePoint3d(0, 0, 0), L"K"}},
         L"KL1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDocument d;
        for (const auto& [at, text] : c.pieces)
            Piece(d, at.x, at.y, text, 100, c.degrees);
        results.DeleteAll();
        CUniteTextManage::SearchMergeGroups(CRecogniseSelSet(), UniteTextSettings(), results);
        ASSERT_EQ(results.length(), 1);
        EXPECT_EQ(results[0]->merged.str(), c.merged);
    }
}

// A multiline text that shows one line is a piece; one of two lines is not.
TEST_F(MergeTexts, OnlyOneLineMultilineTextsArePieces) {
    Piece(drawing, 0, 0, L"KL");
    const AcDbObjectId one = MTextPiece(drawing, 150, 0, L"1");
    Piece(drawing, 0, 2000, L"L");
    MTextPiece(drawing, 90, 2000, L"2\\P3");
    EXPECT_EQ(Search(), (Listed{{L"KL+1", L"KL1"}}));
    ASSERT_EQ(results[0]->ids.length(), 2);
    EXPECT_EQ(results[0]->ids[1], one);
}

TEST_F(MergeTexts, MergingWritesTheFirstPieceAndErasesTheOthers) {
    const AcDbObjectId kl = Piece(drawing, 0, 0, L"KL");
    const AcDbObjectId one = Piece(drawing, 150, 0, L"1");
    const AcDbObjectId two = Piece(drawing, 240, 0.5, L"(2)");
    ASSERT_EQ(Search().size(), 1u);
    kx::ed::CommandLineCapture out;
    EXPECT_TRUE(CUniteTextManage::MergeTextGroup(*results[0], true, 6));
    EXPECT_EQ(out.Text(), L"\n合并了 3 个文本为一个文本: KL1(2) !");
    {
        kxtest::ReadOpen<AcDbText> text(kl);
        ASSERT_TRUE(text);
        EXPECT_EQ(std::wstring(text->textStringConst()), L"KL1(2)");
        EXPECT_EQ(text->colorIndex(), 6);
    }
    EXPECT_TRUE(one.isErased());
    EXPECT_TRUE(two.isErased());
    EXPECT_EQ(drawing.ModelSpaceIds().size(), 1u);
}

TEST_F(MergeTexts, WithoutTheColourFlagTheColourStays) {
    const AcDbObjectId kl = Piece(drawing, 0, 0, L"KL");
    Piece(drawing, 150, 0, L"1");
    ASSERT_EQ(Search().size(), 1u);
    const int before = kxtest::ReadOpen<AcDbText>(kl)->colorIndex();
    EXPECT_TRUE(CUniteTextManage::MergeTextGroup(*results[0], false, 6));
    EXPECT_EQ(kxtest::ReadOpen<AcDbText>(kl)->colorIndex(), before);
}

// Merged into a multiline text first piece, the string is kept as text.
TEST_F(MergeTexts, AMultilineFirstPieceTakesTheStringAsPlainText) {
    const AcDbObjectId first = MTextPiece(drawing, 0, 0, L"A\\\\");
    Piece(drawing, 150, 0, L"{B}");
    ASSERT_EQ(Search(), (Listed{{L"A\\+{B}", L"A\\{B}"}}));
    EXPECT_TRUE(CUniteTextManage::MergeTextGroup(*results[0], false, 6));
    kxtest::ReadOpen<AcDbMText> mtext(first);
    ASSERT_TRUE(mtext);
    EXPECT_EQ(kx::text::PlainMText(mtext->contentsView()), L"A\\{B}");
}

// A first piece that cannot be written leaves every piece as it was.
TEST_F(MergeTexts, ALockedFirstPieceMergesNothing) {
    const AcDbObjectId layer = drawing.Layer(L"LOCKED");
    const AcDbObjectId kl = Piece(drawing, 0, 0, L"KL", 100, 0, L"LOCKED");
    const AcDbObjectId one = Piece(drawing, 150, 0, L"1");
    ASSERT_EQ(Search().size(), 1u);
    {
        AcDbLayerTableRecord* rec = nullptr;
        ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
        rec->setIsLocked(true);
        rec->close();
    }
    EXPECT_FALSE(CUniteTextManage::MergeTextGroup(*results[0], true, 6));
    EXPECT_EQ(std::wstring(kxtest::ReadOpen<AcDbText>(kl)->textStringConst()), L"KL");
    EXPECT_FALSE(one.isErased());
    // Searched again, a text that cannot be written is no candidate.
    EXPECT_TRUE(Search().empty());
}

// Broken labels in clusters, of three heights and five rotations, jittered:
// the indexed stages give the groups of the pairwise scans, in their order.
TEST(MergeTextGroups, TheIndexedStagesGiveTheGroupsOfThePairwiseScans) {
    const double heights[] = {100, 150, 300};
    const double degrees[] = {0, 0.5, 90, 180, 359};
    std::vector<std::unique_ptr<UniteTextData>> owned;
    std::vector<const UniteTextData*> records;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        owned.clear();
        records.clear();
        for (int label = 0; label < 400; ++label) {
            const double h = heights[rng() % 3], r = degrees[rng() % 5] * kDegree;
            double x = std::floor(unit(rng) * 40) * 2000, y = std::floor(unit(rng) * 40) * 1500;
            const int pieces = 1 + static_cast<int>(rng() % 4);
            for (int p = 0; p < pieces; ++p) {
                AcDbText text(AcGePoint3d(x + unit(rng) * 20, y + unit(rng) * 60, 0), L"K1", AcDbObjectId(),
                              h, r + (unit(rng) - 0.5) * 4 * kDegree);
                auto data = std::make_unique<UniteTextData>();
                ASSERT_TRUE(data->Measure(text));
                records.push_back(data.get());
                owned.push_back(std::move(data));
                const double advance = 1.2 * h + unit(rng) * 400;
                x += advance * std::cos(r);
                y += advance * std::sin(r);
            }
        }
        std::shuffle(owned.begin(), owned.end(), rng);
        records.clear();
        for (const auto& o : owned)
            records.push_back(o.get());
        // Zero key tolerances split by the sorted keys, others by buckets; the
        // last ones make long lines, so that the adjacency stage meets large groups.
        for (const UniteTextSettings& s :
             {UniteTextSettings(), UniteTextSettings{50, 2, 0, 0, false},
              UniteTextSettings{0, 0, 50, 300, false}, UniteTextSettings{300, 20, 400, 100, false},
              UniteTextSettings{100, 5, 100000, 300, false},
              UniteTextSettings{100, 5, 100000, 2000, false}}) {
            const auto scanned = kx::tools::GroupTexts(records, s, kx::tools::Search::kScan);
            EXPECT_EQ(kx::tools::GroupTexts(records, s, kx::tools::Search::kIndexed), scanned);
            EXPECT_EQ(kx::tools::GroupTexts(records, s, kx::tools::Search::kAuto), scanned);
        }
    }
}

} // namespace
