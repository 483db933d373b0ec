// The older label fitters of a beam conversion, on beam centres and labels
// placed by hand.
#include "beams/GirderRecognise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reaches the fitters the class keeps for other modules.
struct GirderRecogniseOlderFitters {
    static void Lines(const CGirderRecognise& r, KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                      const KxArray<GirderSymbol*>& labels) {
        r.FitDataText(beams, lines, labels);
    }
    static void Arcs(const CGirderRecognise& r, KxArray<GirderData*>& beams, const KxArray<DistArc*>& arcs,
                     const KxArray<GirderSymbol*>& labels) {
        r.FitDataText(beams, arcs, labels);
    }
    static void Both(const CGirderRecognise& r, KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                     const KxArray<DistArc*>& arcs, const KxArray<GirderSymbol*>& labels) {
        r.FitDataText(beams, lines, arcs, labels);
    }
};

namespace {

using Fitters = GirderRecogniseOlderFitters;

struct Label {
    const wchar_t* name;
    double x, y;
    bool leader = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the leader
};

class OlderFitters : public ::testing::Test {
protected:
    void TearDown() override {
        beams.DeleteAll();
        lines.DeleteAll();
        arcs.DeleteAll();
        labels.DeleteAll();
    }
    // Horizontal 6000 long centres at the heights given.
    void Centres(std::initializer_list<double> ys) {
        for (double y : ys) {
            auto* line = new DistLine;
            line->m_nWidth = 300;
            line->m_CenterLine.set(AcGePoint3d(0, y, 0), AcGePoint3d(6000, y, 0));
            lines.append(line);
        }
    }
    void Labels(std::initializer_list<Label> given) {
        for (const Label& l : given) {
            auto* s = new GirderSymbol;
            s->m_strName = l.name;
            s->m_ptPos = AcGePoint3d(l.x, l.y, 0);
            if (l.leader)
                s->SetLeader(AcGeLineSeg3d(AcGePoint3d(l.x0, l.y0, 0), AcGePoint3d(l.x1, l.y1, 0)));
            labels.append(s);
        }
    }
    // The link of each beam, "-" for none.
    std::vector<std::wstring> Links() const {
        std::vector<std::wstring> out;
        for (const GirderData* b : beams)
            out.push_back(b->m_pLink ? b->m_pLink->m_strName.str() : L"-");
        return out;
    }

    CGirderRecognise recognise; // label distance 1500
    KxArray<GirderData*> beams;
    KxArray<DistLine*> lines;
    KxArray<DistArc*> arcs;
    KxArray<GirderSymbol*> labels;
};

TEST_F(OlderFitters, EachPairTakesTheNearestFreeLabel) {
    ASSERT_DOUBLE_EQ(recognise.GetLabelDist(), 1500.0);
    struct Case {
        const char* what;
        std::vector<double> ys;
        std::vector<Label> labels;
        std::vector<std::wstring> links;
    };
    const Case cases[] = {
        {"nearest", {0, 3000}, {{L"A", 1000, 300}, {L"B", 1000, 2800}, {L"C", 1000, 200}}, {L"C", L"B"}},
        {"a tie takes the earlier label", {0}, {{L"A", 1000, 400}, {L"B", 5000, -400}}, {L"A"}},
        {"a taken label is no other pair's", {0, 600}, {{L"A", 1000, 100}}, {L"A", L"-"}},
        {"the reach is strict", {0}, {{L"A", 1000, 1500}}, {L"-"}},
        // The text counts, not its leader.
        {"text position only", {0, 3000}, {{L"A", 1000, 1200, true, 1000, 1300, 1000, 2950}}, {L"A", L"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        for (double y : c.ys)
            Centres({y});
        for (const Label& l : c.labels)
            Labels({l});
        Fitters::Lines(recognise, beams, lines, labels);
        EXPECT_EQ(Links(), c.links);
    }
}

TEST_F(OlderFitters, ArcPairsTakeLabelsTheSameWay) {
    auto* arc = new DistArc;
    arc->m_nWidth = 300;
    arc->m_CenterArc.set(AcGePoint3d(5000, 0, 0), AcGePoint3d(3535.5339, 3535.5339, 0),
                         AcGePoint3d(0, 5000, 0));
    arcs.append(arc);
    Labels({{L"far", 0, 0}, {L"near", 3700, 3700}});
    Fitters::Arcs(recognise, beams, arcs, labels);
    EXPECT_EQ(Links(), std::vector<std::wstring>{L"near"});
    ASSERT_EQ(beams.length(), 1);
    EXPECT_EQ(beams[0]->m_pArc, arc);
}

TEST_F(OlderFitters, EveryLabelGoesToItsNearestCentreUnlessALaterOneIsCloser) {
    struct Case {
        const char* what;
        std::vector<double> ys;
        std::vector<Label> labels;
        std::vector<std::wstring> links;
    };
    const Case cases[] = {
        // A leader is measured from its nearer end.
        {"leader end", {0, 3000}, {{L"A", 2000, 1200, true, 2000, 1300, 2000, 2950}}, {L"-", L"A"}},
        {"plain text", {0, 3000}, {{L"A", 2000, 1200}}, {L"A", L"-"}},
        // A is nearer the first centre, but B, later, is closer to it: A
        // goes to the second centre.
        {"later label closer", {0, 1000}, {{L"A", 1000, 400}, {L"B", 3000, -300}}, {L"B", L"A"}},
        // A later plain label a hair farther still counts as closer.
        {"later plain label", {0, 1000}, {{L"A", 1000, 400}, {L"B", 3000, -400.05}}, {L"B", L"A"}},
        // A later label with a leader must be truly closer: A keeps the
        // first centre, and B, coming later, overwrites it there.
        {"later leader",
         {0, 1000},
         {{L"A", 1000, 400}, {L"B", 3000, -1400, true, 3000, -400.05, 3000, -1300}},
         {L"B", L"-"}},
        {"no label", {0}, {}, {L"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        for (double y : c.ys)
            Centres({y});
        for (const Label& l : c.labels)
            Labels({l});
        Fitters::Both(recognise, beams, lines, arcs, labels);
        EXPECT_EQ(Links(), c.links);
    }
}

} // namespace
