// Pieces of a beam drawn span by span, named after a labelled neighbour
// across the frame beam between them.
#include "beams/GirderMultiSection.h"
#include "beams/GirderRecognise.h"
#include "gateway/DataAccess.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

#include "tests/beams/BeamRecords.h"
#include "tests/support/Members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

namespace {

using kxtest::beams::kOriginX;
using kxtest::beams::kOriginY;
using kxtest::beams::Records;

std::string Str(const AcGeLineSeg3d& c) {
    auto p = [](const AcGePoint3d& q) {
        return std::to_string(std::lround(q.x - kOriginX)) + "," +
               std::to_string(std::lround(q.y - kOriginY));
    };
    return p(c.startPoint()) + "-" + p(c.endPoint());
}

// A labelled beam as the validity test leaves it.
GirderData* Labelled(Records& r, double x0, double y0, double x1, double y1, int width, const wchar_t* name,
                     int type) {
    GirderData* beam = r.Beam(x0, y0, x1, y1, width);
    r.Label(beam, (x0 + x1) / 2, y0 + 500, name, width, 600, false, type);
    beam->m_strName = name;
    beam->m_nType = type;
    return beam;
}

// A piece with only a section label, named "*L<width>" by the validity test.
GirderData* Piece(Records& r, double x0, double y0, double x1, double y1, int width) {
    GirderData* beam = r.Beam(x0, y0, x1, y1, width);
    r.Label(beam, (x0 + x1) / 2, y0 + 500, L"300x600", width, 600, true, 102);
    beam->m_bSectionOnly = true;
    beam->m_strName.Format(L"*L%d", width);
    beam->m_nType = 102;
    return beam;
}

TEST(BeamPieces, APieceTakesTheNameOfItsNeighbourAcrossAFrameBeam) {
    struct Case {
        const char* name;
        int labelledType;
        int crossingType; // 0: nothing across the gap
        double pieceY0, pieceY1;
        bool named;
        const char* labelledCentre;
        const char* pieceCentre;
    };
    const Case cases[] = {
        {"a frame beam across the 800 gap: both centres end on it", 102, 101, 0, 0, true, "0,0-6000,0",
         "6000,0-12000,0"},
        {"a secondary beam across the gap is no support", 102, 102, 0, 0, false, "0,0-5600,0",
         "6400,0-12000,0"},
        {"nothing across, the neighbour a frame beam itself: named, centres as they were", 101, 0, 0, 0, true,
         "0,0-5600,0", "6400,0-12000,0"},
        {"nothing across a secondary neighbour", 102, 0, 0, 0, false, "0,0-5600,0", "6400,0-12000,0"},
        {"offset by 299, less than the mean width", 101, 0, 299, 299, true, "0,0-5600,0",
         "6400,299-12000,299"},
        {"offset by the mean width", 101, 0, 300, 300, false, "0,0-5600,0", "6400,300-12000,300"},
        // The host's default tolerance: a hundredth of a millimetre over the
        // span is no longer parallel.
        {"turned by a hundredth over the span", 101, 0, 0, 0.01, false, "0,0-5600,0", "6400,0-12000,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        GirderData* labelled = Labelled(r, 0, 0, 5600, 0, 300, L"KL1", c.labelledType);
        GirderData* piece = Piece(r, 6400, c.pieceY0, 12000, c.pieceY1, 300);
        if (c.crossingType)
            Labelled(r, 6000, -3000, 6000, 3000, 300, c.crossingType == 101 ? L"WKL1" : L"L5",
                     c.crossingType);
        CGirderMultiSection naming;
        naming.DoIt(r.beams, 1000);
        EXPECT_EQ(piece->m_strName, CString(c.named ? L"KL1" : L"*L300"));
        EXPECT_EQ(piece->m_nType, c.named ? c.labelledType : 102);
        EXPECT_TRUE(piece->m_bSectionOnly);
        EXPECT_EQ(Str(labelled->m_pLine->m_CenterLine), c.labelledCentre);
        EXPECT_EQ(Str(piece->m_pLine->m_CenterLine), c.pieceCentre);
    }
}

TEST(BeamPieces, TheGapMustBeWithinTheToleranceAndTheMeanWidth) {
    // Ends 800 apart, pieces 300 wide: the limit is the tolerance + 300.
    for (const auto& [tolerance, named] : {std::pair{501, true}, {500, false}}) {
        SCOPED_TRACE(tolerance);
        Records r;
        Labelled(r, 0, 0, 5600, 0, 300, L"KL1", 101);
        GirderData* piece = Piece(r, 6400, 0, 12000, 0, 300);
        CGirderMultiSection naming;
        naming.DoIt(r.beams, tolerance);
        EXPECT_EQ(piece->m_strName, CString(named ? L"KL1" : L"*L300"));
    }
}

TEST(BeamPieces, EachNamedPieceNamesTheNextOneWhicheverComesFirst) {
    Records r;
    // The far piece first in the list: it is named on a later scan.
    GirderData* far = Piece(r, 12800, 0, 18000, 0, 300);
    GirderData* near = Piece(r, 6400, 0, 12000, 0, 300);
    Labelled(r, 0, 0, 5600, 0, 300, L"KL2", 101);
    // A piece drawn the other way round, beyond the far one.
    GirderData* reversed = Piece(r, 24000, 0, 18800, 0, 300);
    CGirderMultiSection naming;
    naming.DoIt(r.beams, 1000);
    for (const GirderData* p : {far, near, reversed}) {
        EXPECT_EQ(p->m_strName, CString(L"KL2"));
        EXPECT_EQ(p->m_nType, 101);
    }
}

// Two chains of secondary beams side by side, listed from their far ends,
// the frame beams across their gaps: each chain is named after its own
// labelled span, every piece ending on the frame beams beside it.
TEST(BeamPieces, LongChainsListedFromTheirFarEndsAreNamedThroughout) {
    constexpr int kPieces = 40;
    Records r;
    std::vector<GirderData*> chains[2];
    for (int k = kPieces; k >= 1; --k)
        for (int c = 0; c < 2; ++c)
            chains[c].push_back(Piece(r, 6000.0 * k + 400, 3000.0 * c, 6000.0 * k + 5600, 3000.0 * c, 250));
    Labelled(r, 400, 0, 5600, 0, 250, L"L1", 102);
    Labelled(r, 400, 3000, 5600, 3000, 250, L"L2", 102);
    for (int k = 1; k <= kPieces; ++k)
        Labelled(r, 6000.0 * k, -1000, 6000.0 * k, 4000, 300, L"KL1", 101);
    CGirderMultiSection naming;
    naming.DoIt(r.beams, 1000);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < kPieces; ++n) {
            const GirderData* p = chains[c][n];
            const int k = kPieces - n;
            SCOPED_TRACE(std::to_string(c) + " " + std::to_string(k));
            EXPECT_EQ(p->m_strName, CString(c == 0 ? L"L1" : L"L2"));
            EXPECT_EQ(p->m_nType, 102);
            const AcGeLineSeg3d& centre = p->m_pLine->m_CenterLine;
            EXPECT_NEAR(centre.startPoint().x - kOriginX, 6000.0 * k, 1e-6);
            // The last piece has nothing beyond it.
            EXPECT_NEAR(centre.endPoint().x - kOriginX, k == kPieces ? 6000.0 * k + 5600 : 6000.0 * (k + 1),
                        1e-6);
        }
}

TEST(BeamPieces, WithoutPiecesOrLabelledBeamsNothingChanges) {
    Records r;
    GirderData* a = Piece(r, 0, 0, 5600, 0, 300);
    GirderData* b = Piece(r, 6400, 0, 12000, 0, 300);
    CGirderMultiSection naming;
    naming.DoIt(r.beams, 1000);
    EXPECT_EQ(a->m_strName, CString(L"*L300"));
    EXPECT_EQ(b->m_strName, CString(L"*L300"));
}

// The exported test with a column across the gap: its cross segment of the
// mean width through the column's centre must meet the gap.
TEST(BeamPieces, AColumnAcrossTheGapJoinsThePiecesOnItsCentre) {
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::AddPlanLayers(drawing);
    const kxtest::beams::PlanTypes types = kxtest::beams::RegisterPlanTypes();
    ASSERT_TRUE(types.column);
    kxtest::Column(types.column, kxtest::beams::At(20000, 0), 500);
    for (const auto& [columnX, joined] : {std::pair{20000.0, false}, {6000.0, true}}) {
        SCOPED_TRACE(columnX);
        if (joined)
            kxtest::Column(types.column, kxtest::beams::At(columnX, 0), 500);
        Records r;
        GirderData* a = r.Beam(0, 0, 5600, 0, 300);
        GirderData* b = r.Beam(6400, 0, 12000, 0, 300);
        const AcGeLineSeg3d gap(a->m_pLine->m_CenterLine.endPoint(), b->m_pLine->m_CenterLine.startPoint());
        CGirderMultiSection naming;
        EXPECT_EQ(naming.IsFitWithPillar(a->m_pLine, b->m_pLine, gap), joined);
        EXPECT_EQ(Str(a->m_pLine->m_CenterLine), joined ? "0,0-6000,0" : "0,0-5600,0");
        EXPECT_EQ(Str(b->m_pLine->m_CenterLine), joined ? "6000,0-12000,0" : "6400,0-12000,0");
    }
    CDataAccess::Release();
}

// The plan "SBL" runs on in kxcad: with a merge distance below the gap the
// pair search keeps the two spans of K apart, so that the second one is
// named across W; with the default 1000 they are one pair, divided at W.
TEST(BeamPieces, ThePlanOfTheIdentifierTableKeepsItsSpansApartBelowTheGap) {
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::AddPlanLayers(drawing);
    kxtest::beams::DrawBeamNamePlan(drawing);
    CPickUpManage edges{CString()};
    edges.AddToLayer(kxtest::beams::kEdgeLayer);
    CRecogniseSelSet selection;
    const std::pair<int, std::vector<std::string>> cases[] = {
        {500, {"0,-2000-5850,-2000 250", "0,0-5600,0 300", "6000,-3000-6000,3000 300", "6400,0-12000,0 300"}},
        {1000, {"0,-2000-5850,-2000 250", "0,0-12000,0 300", "6000,-3000-6000,3000 300"}},
    };
    for (const auto& [merge, want] : cases) {
        SCOPED_TRACE(merge);
        CGirderRecognise::RunData run;
        CGirderRecognise().SearchPairs(edges, &selection, merge, 1200, 100, run.lines, run.arcs);
        std::vector<std::string> centres;
        for (const DistLine* line : run.lines)
            centres.push_back(Str(line->m_CenterLine) + " " + std::to_string(line->m_nWidth));
        std::sort(centres.begin(), centres.end());
        EXPECT_EQ(centres, want);
    }
}

} // namespace
