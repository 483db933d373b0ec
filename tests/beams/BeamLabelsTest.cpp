// Beam labels: the size a text gives, the labels the identifier rules make,
// the leaders the labels of a drawing find, and the two assignments beneath
// (least cost with takeover; mutual nearest choice).
#include "beams/GirderSymbolFit.h"
#include "beams/GirderSymbolManage.h"

#include "beams/GirderPatterns.h"
#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"
#include "tests/support/Drawing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The plan lies far from the origin and P adds the offset, so cases can be written in small
// numbers. At 2710000 neighbouring doubles are about 5e-10 apart, well below the tolerance of 1e-6
// used for computed points.
constexpr double kX = 512000.0, kY = 2710000.0;
constexpr double kHeight = 300.0;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kX + x, kY + y, 0.0);
}

// Deletes the labels when the scope ends, including when a failed ASSERT leaves the test early.
struct Labels {
    ~Labels() { list.DeleteAll(); }
    KxArray<GirderSymbol*> list;
};

AcDbObjectId AddText(kxtest::Drawing& d, const wchar_t* text, double x, double y, double rotation = 0.0) {
    auto* t = new AcDbText(P(x, y), text);
    t->setHeight(kHeight);
    t->setRotation(rotation);
    return d.Add(t);
}

// The x of the right-hand side of a text's box, from the plan's origin.
double RightOf(AcDbObjectId id) {
    // The corners are compared one by one because nothing here relies on their order or on the
    // text being unrotated. The plan offset is taken off again at the end, since AddText adds it
    // to whatever x it is given.
    kxtest::ReadOpen<AcDbText> text(id);
    AcGePoint3d corners[4];
    CTextManage::GetTextBox(corners, text.get());
    double right = corners[0].x;
    for (const AcGePoint3d& c : corners)
        right = std::max(right, c.x);
    return right - kX;
}

CString IdentifierRule(const wchar_t* identifier, bool atStart) {
    CString pattern;
    // The identifier is put into the pattern as it is. A character with a meaning in regular
    // expressions would keep that meaning.
    pattern.Format(atStart ? kx::beams::kIdentifierFirstPattern : kx::beams::kIdentifierAnywherePattern,
                   identifier);
    return pattern;
}

TEST(BeamLabelSize, TheFirstSizeOfTheTextWhoseNumbersAllExceedNinety) {
    struct Case {
        const wchar_t* text;
        std::optional<std::pair<int, int>> size;
    };
    // The limit is exclusive: 90 fails and 91 passes, in either place. For two heights, 500 and
    // 700 give 600, while 600 and 701 give 650.5 and so 650.
    const Case cases[] = {
        {L"KL1(2) 300x600", std::pair{300, 600}}, // the span count is no size
        {L"300×600", std::pair{300, 600}},
        {L"300 * 600", std::pair{300, 600}},
        {L"300X600", std::pair{300, 600}},
        {L"L3 250×500", std::pair{250, 500}},
        {L"250x500/700", std::pair{250, 600}}, // two heights are averaged
        {L"250x600~701", std::pair{250, 650}}, // and the mean truncated
        // A small number in the three-number form: the two-number form is not tried.
        {L"250x500/80", std::nullopt},
        {L"90x600", std::nullopt},
        {L"200x90", std::nullopt},
        {L"91x91", std::pair{91, 91}},
        {L"KL2", std::nullopt},
        {L"", std::nullopt},
        {L"99999999999x600", std::pair{INT_MAX, 600}}, // held at the largest int, as the run time reads it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        // Starting from -1, which no size can give, shows whether a text without a size leaves
        // both outputs alone.
        int w = -1, h = -1;
        const bool read = CGirderSymbolManage::GetSize(w, h, c.text);
        ASSERT_EQ(read, c.size.has_value());
        if (c.size) {
            EXPECT_EQ(std::pair(w, h), *c.size);
        } else {
            EXPECT_EQ(std::pair(w, h), std::pair(-1, -1)); // untouched
        }
    }
}

struct Text {
    const wchar_t* text;
    double x, y;
};
// A rule in the form a case writes it; IdentifierRule turns it into the pattern that is handed to
// the recognition.
struct Rule {
    const wchar_t* identifier;
    int type;
    bool atStart;
};
// What a case expects of one recognised label. Width and height are 0 when no size was found, as
// for KL5 with its section size too far away.
struct Label {
    std::wstring name;
    int type, width, height;
    bool sectionOnly;
    bool operator==(const Label&) const = default;
};
// Must share the namespace of Label for GoogleTest to find it; it makes a failed list comparison
// readable.
void PrintTo(const Label& l, std::ostream* os) {
    *os << kx::ToUtf8(l.name) << " type " << l.type << " " << l.width << "x" << l.height
        << (l.sectionOnly ? " section-only" : "");
}

TEST(BeamLabelRules, NameTypeAndSizeOfEachLabel) {
    struct Case {
        const char* name;
        std::vector<Text> texts;
        std::vector<Rule> rules;
        std::vector<Label> labels;
    };
    // The gap between a size-less label and a section size written after it:
    // within 2.5 text heights, box corner to box corner, it completes it.
    const double near = 2.4 * kHeight, far = 2.6 * kHeight;
    // The order of the rules and the order of the expected labels both matter. With L listed
    // before KL, the text KL3 gets type 102, because L is found in it first. A text that no rule
    // takes but that holds a size still becomes a label, section-only and named after the size, as
    // WKL1 does under a rule that must open the label.
    const std::vector<Case> cases = {
        {"a plain identifier takes the name up to the parenthesis",
         {{L"KL1(2) 300x600", 0, 0}, {L"KL6（1） 300x500", 0, 5000}},
         {{L"KL", 101, false}},
         {{L"KL1", 101, 300, 600, false}, {L"KL6", 101, 300, 500, false}}},
        {"the first rule in list order wins",
         {{L"KL3 300x600", 0, 0}},
         {{L"L", 102, false}, {L"KL", 101, false}},
         {{L"KL3", 102, 300, 600, false}}},
        // The whole label must be the rule's form: "@KL" takes only labels that begin with KL.
        {"an identifier written with @ must open the label",
         {{L"KL1 300x600", 0, 0}, {L"WKL1 300x600", 0, 5000}},
         {{L"KL", 101, true}},
         {{L"KL1", 101, 300, 600, false}, {L"*L300*600", 102, 300, 600, true}}},
        {"a plain identifier is found anywhere",
         {{L"WKL1 300x600", 0, 0}},
         {{L"KL", 101, false}},
         {{L"WKL1", 101, 300, 600, false}}},
        {"labels of one name share the size one of them gives",
         {{L"KL2", 0, 0}, {L"KL2 300x700", 20000, 0}},
         {{L"KL", 101, false}},
         {{L"KL2", 101, 300, 700, false}, {L"KL2", 101, 300, 700, false}}},
        {"a section size beside a size-less label completes it",
         {},
         {{L"KL", 101, false}},
         {{L"KL5", 101, 200, 400, false}}},
        {"a section size farther away is a section-only label",
         {},
         {{L"KL", 101, false}},
         {{L"KL5", 101, 0, 0, false}, {L"*L200*400", 102, 200, 400, true}}},
        {"a text without identifier or size is no label", {{L"说明", 0, 0}}, {{L"KL", 101, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing for each case, so that the selection cannot pick up texts of the case
        // before.
        kxtest::ScopedDocument drawing;
        for (const Text& t : c.texts)
            AddText(drawing, t.text, t.x, t.y);
        // The two section size cases leave their texts empty, because the second text is placed
        // from the measured right side of the first, which is known only once that text exists.
        // One expected label means the pair should merge and selects the near gap; two select the
        // far one.
        if (c.texts.empty()) {
            const double right = RightOf(AddText(drawing, L"KL5", 0, 0));
            AddText(drawing, L"200x400", right + (c.labels.size() == 1 ? near : far), 0);
        }
        KxArray<GJSymbolTypeParam> rules;
        for (const Rule& r : c.rules)
            rules.append({r.type, IdentifierRule(r.identifier, r.atStart), L""});
        Labels labels;
        CRecogniseSelSet selection;
        // The return value counts named labels only, so section-only ones are left out of the
        // expected number below. A label with a name but no size still counts.
        const int named = CGirderSymbolManage::Recognise(labels.list, &selection, rules);
        std::vector<Label> found;
        int expectNamed = 0;
        for (GirderSymbol* l : labels.list)
            found.push_back({l->GetName().str(), l->m_nType, l->m_nWidth, l->m_nHeight, l->m_bSectionOnly});
        for (const Label& l : c.labels)
            expectNamed += l.sectionOnly ? 0 : 1;
        EXPECT_EQ(found, c.labels);
        EXPECT_EQ(named, expectNamed);
    }
}

// Coordinates are relative to the plan's origin; the offset is added where a line is drawn or an
// end is compared.
struct Seg {
    double x0, y0, x1, y1;
};

TEST(BeamLeaders, EachLabelFindsItsLeaderAndTheEndsOfItsPath) {
    struct Case {
        const char* name;
        std::vector<Seg> lines;
        // Empty where the label must end up without a leader.
        std::optional<Seg> ends; // the two far ends of the leader path
    };
    // The label "KL1 300x600" stands at the origin, 300 high, reading along x.
    const double a = 12 * std::numbers::pi / 180;
    // A unit vector 12 degrees off the upright, about (-0.208, 0.978). The case that uses it runs
    // 2000 down and 300 up from (1500, 150), a point at half the text height, so the line passes
    // through the text and not merely near it.
    const AcGeVector3d slant(-std::sin(a), std::cos(a), 0);
    // In the bent leader the second piece starts at (102, -601), about 2.2 from the end of the
    // first, and still continues it. In the case after it the crossing piece reaches 400 to either
    // side of x 100, so its length cannot decide which end is taken; -300 is expected.
    const std::vector<Case> cases = {
        {"a line from the text across its reading direction",
         {{100, -50, 100, -1000}},
         Seg{100, -50, 100, -1000}},
        {"a line along the text, beside it", {{0, -400, -2000, -400}}, std::nullopt},
        {"a line 12 degrees off across, through the text's box",
         {{1500 - 2000 * slant.x, 150 - 2000 * slant.y, 1500 + 300 * slant.x, 150 + 300 * slant.y}},
         Seg{1500 - 2000 * slant.x, 150 - 2000 * slant.y, 1500 + 300 * slant.x, 150 + 300 * slant.y}},
        {"a line under the text", {{-100, -250, 2500, -250}}, Seg{-100, -250, 2500, -250}},
        {"a bent leader of three pieces, one a few units off",
         {{100, -50, 100, -600}, {102, -601, 600, -900}, {600, -900, 600, -1500}},
         Seg{100, -50, 600, -1500}},
        {"a piece passing the leader's end continues it on the text's side",
         {{100, -50, 100, -600}, {-300, -602, 500, -602}},
         Seg{100, -50, -300, -602}},
        {"no line", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDocument drawing;
        AddText(drawing, L"KL1 300x600", 0, 0);
        AddText(drawing, L"说明", 0, 20000); // a text without size is no label
        for (const Seg& s : c.lines)
            drawing.Line(kX + s.x0, kY + s.y0, kX + s.x1, kY + s.y1);
        Labels labels;
        CRecogniseSelSet selection;
        // Without rules no label can be named, hence 0, yet the text with a size still becomes a
        // label. The assertion that follows guards the access to the first element.
        EXPECT_EQ(CGirderSymbolManage::Recognise(labels.list, &selection), 0);
        ASSERT_EQ(labels.list.length(), 1);
        const GirderSymbol& label = *labels.list[0];
        EXPECT_EQ(label.m_nWidth, 300);
        EXPECT_EQ(label.m_nHeight, 600);
        EXPECT_EQ(label.m_ptPos, P(0, 0));
        // An assertion, because the ends are compared only where both the label and the case have
        // a leader.
        ASSERT_EQ(label.HasLeader(), c.ends.has_value());
        if (!c.ends)
            continue;
        // The gathering orients the lines, so the ends come in either order.
        const AcGeTol tol(1e-6, 1e-6);
        const AcGePoint3d e0 = P(c.ends->x0, c.ends->y0), e1 = P(c.ends->x1, c.ends->y1);
        const bool same = label.m_ptLine1.isEqualTo(e0, tol) && label.m_ptLine2.isEqualTo(e1, tol);
        const bool swapped = label.m_ptLine1.isEqualTo(e1, tol) && label.m_ptLine2.isEqualTo(e0, tol);
        // The offsets are subtracted so that the message can be read against the numbers of the
        // case.
        EXPECT_TRUE(same || swapped) << label.m_ptLine1.x - kX << "," << label.m_ptLine1.y - kY << " "
                                     << label.m_ptLine2.x - kX << "," << label.m_ptLine2.y - kY;
    }
}

// Calls the recognition that takes the lines from its caller, with 500 as link distance, and
// checks that the label holds a line of its own: a different object with the same start, while the
// caller's line still ends where it did.
TEST(BeamLeaders, TheLinesOfTheCallerAreNeitherChangedNorKept) {
    auto* text = new AcDbText(P(0, 0), L"KL1 300x600");
    text->setHeight(kHeight);
    auto* label = new GirderSymbol();
    label->SetText(text);
    label->m_ptPos = P(0, 0);
    Labels labels;
    labels.list.append(label);
    KxArray<AcGeLineSeg3d*> lines;
    lines.append(new AcGeLineSeg3d(P(100, -50), P(100, -1000)));
    CGirderSymbolManage::Recognise(labels.list, lines, 500);
    ASSERT_TRUE(label->HasLeader());
    EXPECT_NE(label->m_pLine, lines[0]);
    EXPECT_EQ(label->m_pLine->startPoint(), P(100, -50));
    EXPECT_EQ(lines[0]->endPoint(), P(100, -1000));
    // The list is used again below, so this relies on DeleteAll emptying it as well as deleting
    // its lines.
    lines.DeleteAll();

    // A leader along the text from its position costs 300: more than a link
    // distance of 299.9 allows, within one of 500.
    for (const auto& [dist, linked] : {std::pair{299.9, false}, {500.0, true}}) {
        SCOPED_TRACE(dist);
        auto* along = new GirderSymbol();
        // Each label gets a clone, so no two labels share one text object. The original belongs to
        // the first label, which the outer list keeps alive until the test ends.
        along->SetText(static_cast<AcDbText*>(text->clone()));
        along->m_ptPos = P(0, 0);
        Labels one;
        one.list.append(along);
        lines.append(new AcGeLineSeg3d(P(0, 0), P(-2000, 0)));
        CGirderSymbolManage::Recognise(one.list, lines, dist);
        // The underline phase takes no line that does not run under the text.
        EXPECT_EQ(along->HasLeader(), linked);
        lines.DeleteAll();
    }
}

TEST(BeamLeaders, EachSegmentTakesTheCheapestLabelOrTakesOneOver) {
    using Costs = CGirderSymbolManage::SegmentCosts;
    struct Case {
        const char* name;
        int labels;
        // The outer index is the segment. Each pair is a label and what linking it would cost; a
        // label that is not listed is no candidate for that segment.
        Costs costs;
        std::vector<int> leaderOf; // the segment each label ends with, -1 none
    };
    // In the takeover case segment 0 first takes label 0 at 300, then segment 1 takes it over at
    // 100. Segment 0 is not placed again, although label 1 at 400 would be within the threshold,
    // so label 1 stays without a leader. In the case of the free label, segment 1 goes to label 1
    // at 400 and leaves label 0 alone, even at a cost of 10. At the threshold 500.0005 is accepted
    // and 500.002 refused.
    const std::vector<Case> cases = {
        {"two labels competing: the cheaper wins", 2, {{{0, 120}, {1, 80}}}, {-1, 0}},
        {"equal costs: the earlier label", 2, {{{0, 80}, {1, 80}}}, {0, -1}},
        {"a later, cheaper segment takes a label over", 2, {{{0, 300}, {1, 400}}, {{0, 100}}}, {1, -1}},
        {"not cheaper: no takeover", 1, {{{0, 100}}, {{0, 100}}}, {0}},
        {"a free label first, however cheap the taken one", 2, {{{0, 100}}, {{0, 10}, {1, 400}}}, {0, 1}},
        {"up to the threshold and a thousandth",
         3,
         {{{0, 500.0005}}, {{1, 500.002}}, {{2, 499}}},
         {0, -1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> leaderOf(c.labels, -1);
        // The callback overwrites, so after a takeover the entry must show the segment that holds
        // the label last.
        CGirderSymbolManage::AssignByDistance(c.labels, c.costs, 500,
                                              [&](int label, int segment) { leaderOf[label] = segment; });
        EXPECT_EQ(leaderOf, c.leaderOf);
    }
}

TEST(BeamLabelsToSpans, MutualNearestChoice) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> d; // d[segment][label]
        // In the order the links are made, which is compared too and shows how the choice
        // proceeds.
        std::vector<std::pair<int, int>> links;
        std::vector<int> leftSegments, leftLabels;
    };
    // In the first case segment 0 and label 1 choose each other at 50, and segment 1 is left with
    // label 0 at 200. In the chain, segment 0 prefers label 1 at 5, but that label is nearer to
    // segment 1 at 1. So segment 1 is linked first and segment 0 then takes label 0 at 10, which
    // is why the links come in that order.
    const std::vector<Case> cases = {
        {"the segment takes the label it prefers; the other takes its next one in a later sweep",
         {{100, 50}, {200, 300}},
         {{0, 1}, {1, 0}},
         {},
         {}},
        {"... in the same sweep when it comes later", {{50, 100}, {300, 200}}, {{0, 0}, {1, 1}}, {}, {}},
        {"equal distances: the earlier first", {{100, 100}}, {{0, 0}}, {}, {1}},
        {"a label at the limit goes nowhere", {{1500}}, {}, {0}, {0}},
        {"a chain resolved from its end", {{10, 5}, {3, 1}}, {{1, 1}, {0, 0}}, {}, {}},
        {"no labels", {{}, {}}, {}, {0, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> links;
        std::vector<int> leftSegments, leftLabels;
        // The number of labels is read from the first row, so all rows of a case must be equally
        // long. Rows that exist but are empty mean segments without labels, and all segments are
        // then expected among those left over.
        const int labels = c.d.empty() ? 0 : static_cast<int>(c.d[0].size());
        kx::beams::AssignMutualNearest(
            static_cast<int>(c.d.size()), labels, 1500, [&](int s, int l) { return c.d[s][l]; },
            [&](int s, int l) { links.emplace_back(s, l); }, &leftSegments, &leftLabels);
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(leftSegments, c.leftSegments);
        EXPECT_EQ(leftLabels, c.leftLabels);
    }
}

// The spans of one beam and labels about it: the segments the index offers
// give the choice of the whole matrix.
TEST(BeamLabelsToSpans, TheIndexedChoiceIsThatOfTheWholeMatrix) {
    std::mt19937 random(7);
    auto cell = [&](int cells) { return 100.0 * std::uniform_int_distribution<int>(0, cells)(random); };
    for (int beam = 0; beam < 200; ++beam) {
        SCOPED_TRACE(beam);
        KxArray<AcGeLineSeg3d*> segments;
        // The spans join end to end along x, each 0 to 4000 long. A draw of 0 gives a span of no
        // length, which both ways of choosing have to treat alike.
        double x = 0;
        for (int n = std::uniform_int_distribution<int>(1, 12)(random); n > 0; --n) {
            const double to = x + cell(40);
            segments.append(new AcGeLineSeg3d(P(x, 0), P(to, 0)));
            x = to;
        }
        Labels labels;
        for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n) {
            auto* label = new GirderSymbol();
            // Labels lie from 1000 before the beam to about 1000 behind it and up to 2000 to
            // either side. With a beam 3000 long, x runs from -1000 to 4000. Some are therefore
            // beyond the limit of 1500 and must stay unused.
            label->m_ptPos = P(cell(int(x / 100) + 20) - 1000, cell(40) - 2000);
            labels.list.append(label);
        }
        KxArray<GirderSymbol*> indexed;
        CGirderSectionSymbolFit::Fit(indexed, segments, labels.list, 1500);
        // One entry for each segment, null where it gets no label. The comparison below thus also
        // requires the indexed fitting to return a null entry for such a segment and not to leave
        // it out.
        std::vector<GirderSymbol*> whole(segments.length(), nullptr);
        kx::beams::AssignMutualNearest(
            segments.length(), labels.list.length(), 1500,
            [&](int s, int l) { return kx::beams::LabelDistance(*segments[s], *labels.list[l]); },
            [&](int s, int l) { whole[s] = labels.list[l]; });
        // Compares addresses, which works because both choices are made from the same label
        // objects.
        EXPECT_EQ(std::vector<GirderSymbol*>(indexed.begin(), indexed.end()), whole);
        segments.DeleteAll();
    }
}

} // namespace
