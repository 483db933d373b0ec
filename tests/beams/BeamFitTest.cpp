// Labels to beams: each label to its nearest beam, horizontal and vertical
// labels to beams of their own direction first, the first name label a
// beam receives naming it.
#include "beams/GirderSymbolFit.h"

#include "db/AcDbText.h"
#include "services/RecogniseComFun.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>
#include <optional>
#include <string>
#include <vector>

namespace {

// One shape serves both kinds of beam, and radius tells them apart. With radius 0 the four numbers
// are two end points. With an arc, x1 and y1 hold angles, so they mean nothing until radius has
// been tested.
struct BeamAt {
    double x0, y0, x1, y1;
    double radius; // above 0: an arc about (x0, y0) from angle x1 to y1 (radians)
};
BeamAt Line(double x0, double y0, double x1, double y1) {
    return {x0, y0, x1, y1, 0};
}
BeamAt Arc(double cx, double cy, double radius, double from, double to) {
    return {cx, cy, from, to, radius};
}
// The leader is a pair of end points, and an empty one means the label has none. The helpers below
// build the four combinations the tests use, none of which joins a leader with a vertical or a
// section-only label.
struct LabelAt {
    double x, y;
    bool vertical;
    bool sectionOnly;
    std::optional<std::pair<AcGePoint3d, AcGePoint3d>> leader;
};
LabelAt Name(double x, double y) {
    return {x, y, false, false, std::nullopt};
}
LabelAt VerticalName(double x, double y) {
    return {x, y, true, false, std::nullopt};
}
LabelAt Section(double x, double y) {
    return {x, y, false, true, std::nullopt};
}
LabelAt NameWithLeader(double x, double y, const AcGePoint3d& a, const AcGePoint3d& b) {
    return {x, y, false, false, std::pair{a, b}};
}
// What one beam received: the label that names it, its name labels and its
// section labels (as indices of the label list).
struct Received {
    // Index into the label list, -1 while no name label has reached the beam. It equals the first
    // entry of names, which the list order of the labels decides, not their distance.
    int link = -1;
    std::vector<int> names, sections;
    bool sectionOnly = false;
    // Compares all members, and the vectors element by element, so the order in which a beam
    // received its labels is part of what the tests check.
    bool operator==(const Received&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Received. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Received& r, std::ostream* os) {
    *os << "link " << r.link << " names";
    for (int i : r.names)
        *os << " " << i;
    *os << " sections";
    for (int i : r.sections)
        *os << " " << i;
    *os << (r.sectionOnly ? " section-only" : "");
}

// The fitting as its plain scans state it: each label against every beam of
// its pass, in order.
std::vector<Received> PlainFit(const KxArray<DistLine*>& lines, const KxArray<DistArc*>& arcs,
                               const KxArray<GirderSymbol*>& labels) {
    // A beam's number is its position here, lines first and then arcs, and the result uses the
    // same order. The pointers lead into the objects of the two lists, which must outlive the
    // scan.
    std::vector<const AcGeCurve3d*> curves;
    // One list per direction, indexed by the value GetDirection returns, so the direction
    // constants have to lie within 0 to 2.
    std::vector<int> beamsBy[3], namesBy[3], sectionsBy[3];
    for (const DistLine* l : lines) {
        beamsBy[CRecogniseComFun::GetDirection(&l->m_CenterLine)].push_back(static_cast<int>(curves.size()));
        curves.push_back(&l->m_CenterLine);
    }
    for (const DistArc* a : arcs) {
        // An arc is not asked for a direction. It joins the slanted lines and is looked at in the
        // last pass only.
        beamsBy[DIR_OTHER].push_back(static_cast<int>(curves.size()));
        curves.push_back(&a->m_CenterArc);
    }
    // The section flag picks one of the two arrays and the rotation of the text picks the list
    // within it. Indices are added in ascending order, which is what later makes the front of a
    // beam's names the first label of the list.
    for (int i = 0; i < labels.length(); ++i)
        (labels[i]->m_bSectionOnly ? sectionsBy
                                   : namesBy)[CRecogniseComFun::GetDirection(labels[i]->m_pText->rotation())]
            .push_back(i);
    std::vector<Received> out(curves.size());
    // What the horizontal and vertical passes could not place: beams without a name label, and
    // labels with no beam in reach. The last pass works on them together with the slanted beams
    // and arcs.
    std::vector<int> leftBeams, leftNames, leftSections;
    auto pass = [&](const std::vector<int>& beams, const std::vector<int>& names,
                    const std::vector<int>& sections) {
        // A shortcut with the same outcome as the loops below, where nearest would return -1 for
        // each label and so hand them all on in order.
        if (beams.empty()) {
            leftNames.insert(leftNames.end(), names.begin(), names.end());
            leftSections.insert(leftSections.end(), sections.begin(), sections.end());
            return;
        }
        auto nearest = [&](int label) {
            int best = -1;
            double bestDist = 1500;
            for (int b : beams) {
                const double d = kx::beams::LabelDistance(*curves[b], *labels[label]);
                // The strict comparison does two things. A label exactly 1500 away is refused, and
                // of two beams equally far the earlier in the list stays. With beams at y 0 and y
                // 2000 and a label at y 1000, both distances are 1000 and the first beam keeps it.
                if (d < bestDist) {
                    bestDist = d;
                    best = b;
                }
            }
            return best;
        };
        for (int l : names) {
            const int b = nearest(l);
            if (b < 0)
                leftNames.push_back(l);
            else
                out[b].names.push_back(l);
        }
        // Sections are placed by distance alone, whether or not the beam has a name. The
        // section-only mark set here is provisional: names are linked in the loop after this one,
        // which clears the mark again for a beam that has any.
        for (int l : sections) {
            const int b = nearest(l);
            if (b < 0) {
                leftSections.push_back(l);
                continue;
            }
            out[b].sections.push_back(l);
            if (out[b].link < 0)
                out[b].sectionOnly = true;
        }
        // Runs after all labels of the pass are placed, since only then is it known which beams
        // stayed nameless. Such a beam goes on to the last pass and keeps the section labels it
        // already has, so later ones are appended behind them.
        for (int b : beams) {
            if (out[b].names.empty()) {
                leftBeams.push_back(b);
                continue;
            }
            out[b].link = out[b].names.front();
            out[b].sectionOnly = false;
        }
    };
    // The horizontal pass runs first, so its leftovers stand before the vertical ones in the last
    // pass. That order decides ties there: slanted beams and arcs, then horizontal beams, then
    // vertical ones.
    pass(beamsBy[DIR_HORIZONTAL], namesBy[DIR_HORIZONTAL], sectionsBy[DIR_HORIZONTAL]);
    pass(beamsBy[DIR_VERTICAL], namesBy[DIR_VERTICAL], sectionsBy[DIR_VERTICAL]);
    // The leftovers are copied behind the lists of the last pass and not passed as they are,
    // because a pass appends to the left lists while it loops over its arguments. The two must be
    // different vectors.
    for (auto [all, left] : {std::pair{&beamsBy[DIR_OTHER], &leftBeams},
                             {&namesBy[DIR_OTHER], &leftNames},
                             {&sectionsBy[DIR_OTHER], &leftSections}}) {
        all->insert(all->end(), left->begin(), left->end());
        left->clear();
    }
    pass(beamsBy[DIR_OTHER], namesBy[DIR_OTHER], sectionsBy[DIR_OTHER]);
    return out;
}

// Builds the same beams and labels from the plain descriptions for either way of fitting, so that
// a difference in the result can come only from the fitting. Labels are reported as indices, which
// lets results from two separate sets of objects be compared.
std::vector<Received> Fit(const std::vector<BeamAt>& beamsAt, const std::vector<LabelAt>& labelsAt,
                          bool plain = false) {
    KxArray<DistLine*> lines;
    KxArray<DistArc*> arcs;
    for (const BeamAt& b : beamsAt) {
        if (b.radius > 0) {
            auto* arc = new DistArc();
            arc->m_nWidth = 300;
            arc->m_CenterArc.set(AcGePoint3d(b.x0, b.y0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                 b.radius, b.x1, b.y1);
            arcs.append(arc);
        } else {
            auto* line = new DistLine();
            line->m_nWidth = 300;
            line->m_CenterLine.set(AcGePoint3d(b.x0, b.y0, 0), AcGePoint3d(b.x1, b.y1, 0));
            lines.append(line);
        }
    }
    KxArray<GirderSymbol*> labels;
    for (const LabelAt& l : labelsAt) {
        auto* label = new GirderSymbol();
        label->m_ptPos = AcGePoint3d(l.x, l.y, 0);
        auto* text = new AcDbText(label->m_ptPos, L"KL1 300x600");
        text->setHeight(300);
        // The rotation of the text is all that makes a label horizontal or vertical; PlainFit
        // reads its direction from here too.
        text->setRotation(l.vertical ? std::numbers::pi / 2 : 0);
        label->SetText(text);
        label->m_bSectionOnly = l.sectionOnly;
        label->m_nType = 101;
        if (l.leader)
            label->SetLeader(AcGeLineSeg3d(l.leader->first, l.leader->second));
        labels.append(label);
    }
    KxArray<GirderData*> beams;
    std::vector<Received> out;
    if (plain) {
        // The result holds indices and no pointers, so the objects can be deleted before it is
        // returned.
        out = PlainFit(lines, arcs, labels);
        labels.DeleteAll();
        lines.DeleteAll();
        arcs.DeleteAll();
        return out;
    }
    // The limit has to equal the starting distance in PlainFit, or labels near it would be placed
    // by one fitting and dropped by the other.
    CGirderSymbolFit::Fit(beams, labels, lines, arcs, 1500);
    // Looks a label up by its address, so the label list must be intact until all beams are
    // translated. The cast only satisfies the element type of the list; nothing is changed through
    // it.
    auto index = [&](const GirderSymbol* s) { return labels.find(const_cast<GirderSymbol*>(s)); };
    // Beams are taken in the order the fitting returns them. The expectations count on lines
    // before arcs and on an entry for a beam that received nothing.
    for (const GirderData* beam : beams) {
        Received r;
        r.link = beam->m_pLink ? index(beam->m_pLink) : -1;
        for (const GirderSymbol* s : beam->m_arrSymbols)
            r.names.push_back(index(s));
        for (const GirderSymbol* s : beam->m_arrSecSymbols)
            r.sections.push_back(index(s));
        r.sectionOnly = beam->m_bSectionOnly;
        out.push_back(r);
        if (beam->m_pLink) {
            // A named beam has to carry the type its label was given above. Beams without a link
            // are left out, as no label gave them one.
            EXPECT_EQ(beam->m_nType, 101);
        }
    }
    beams.DeleteAll();
    labels.DeleteAll();
    lines.DeleteAll();
    arcs.DeleteAll();
    return out;
}

TEST(BeamLabelFit, EachLabelGoesToItsNearestBeam) {
    struct Case {
        const char* name;
        std::vector<BeamAt> beams;
        std::vector<LabelAt> labels;
        std::vector<Received> received; // lines first, then arcs
    };
    // The numbers behind some cases: in the first two the label is 1000 from both beams, so only
    // its direction decides. In the leader case the text is 3000 away but the leader ends 100 from
    // the beam, while the second label, at the same place without a leader, goes nowhere. With two
    // labels, the one at 900 names the beam although the other is at 400. The arc case lies about
    // 757 inside a radius of 5000.
    const std::vector<Case> cases = {
        {"a horizontal label as near a vertical beam goes to the horizontal one",
         {Line(0, 0, 6000, 0), Line(7000, 1000, 7000, 6000)},
         {Name(6000, 1000)},
         {{0, {0}, {}, false}, {}}},
        {"a vertical label there goes to the vertical one",
         {Line(0, 0, 6000, 0), Line(7000, 1000, 7000, 6000)},
         {VerticalName(6000, 1000)},
         {{}, {0, {0}, {}, false}}},
        {"a label is measured from its leader's ends, not its text",
         {Line(0, 0, 6000, 0)},
         {NameWithLeader(3000, 3000, AcGePoint3d(3000, 2000, 0), AcGePoint3d(3000, 100, 0)),
          Name(3000, 3000)},
         {{0, {0}, {}, false}}},
        {"two labels nearest one beam: the first names it, the second stays with it",
         {Line(0, 0, 6000, 0), Line(0, 2400, 6000, 2400)},
         {Name(3000, 900), Name(3000, 400)},
         {{0, {0, 1}, {}, false}, {}}},
        {"a beam with section labels only is section-only",
         {Line(0, 0, 6000, 0)},
         {Section(3000, 500)},
         {{-1, {}, {0}, true}}},
        {"equal distances: the earlier beam",
         {Line(0, 0, 6000, 0), Line(0, 2000, 6000, 2000)},
         {Name(3000, 1000)},
         {{0, {0}, {}, false}, {}}},
        {"a label at the distance limit goes nowhere", {Line(0, 0, 6000, 0)}, {Name(3000, 1500)}, {{}}},
        // Labels of a direction that has no beams go on to the other beams.
        {"a horizontal label beside an arc beam and no straight one",
         {Arc(0, 0, 5000, 0, std::numbers::pi / 2)},
         {Name(3000, 3000)},
         {{0, {0}, {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fit(c.beams, c.labels), c.received);
    }
}

// Random plans on coarse grids, so that equal distances are common.
TEST(BeamLabelFit, GivesWhatThePlainScansGive) {
    // The fixed seed repeats the same plans on each run with one standard library. The
    // distributions are not specified bit for bit, so another library may draw other plans.
    std::mt19937 random(20240528);
    auto at = [&](int cells) { return 250.0 * std::uniform_int_distribution<int>(0, cells)(random); };
    auto near = [&](int cells) { return 50.0 * std::uniform_int_distribution<int>(0, cells)(random); };
    for (int plan = 0; plan < 200; ++plan) {
        SCOPED_TRACE(plan);
        std::vector<BeamAt> beams;
        std::vector<LabelAt> labels;
        // Zero is in the range for beams and for labels, so empty lists go through both fittings
        // as well.
        const int beamCount = std::uniform_int_distribution<int>(0, 25)(random);
        for (int i = 0; i < beamCount; ++i) {
            // The length is 250 to 5250 and never 0. The arc case needs that, because Fit
            // recognises an arc by a radius above 0.
            const double x = at(40), y = at(40), length = 250 + at(20);
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0:
                beams.push_back(Line(x, y, x + length, y));
                break;
            case 1:
                beams.push_back(Line(x, y, x, y + length));
                break;
            case 2:
                // A rise of half the run is about 27 degrees, meant to be neither horizontal nor
                // vertical, so that the beam belongs to the last pass.
                beams.push_back(Line(x, y, x + length, y + length / 2));
                break;
            default:
                beams.push_back(Arc(x, y, length, 0, std::numbers::pi));
            }
        }
        const int labelCount = std::uniform_int_distribution<int>(0, 50)(random);
        for (int i = 0; i < labelCount; ++i) {
            const double x = near(220), y = near(220);
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0:
                labels.push_back(Name(x, y));
                break;
            case 1:
                labels.push_back(VerticalName(x, y));
                break;
            case 2:
                labels.push_back(Section(x, y));
                break;
            // The leader starts 250 below the text and ends up to 1000 to the right and up to 1500
            // below. Draws of 0 and 250 make both ends coincide, so a leader of no length can
            // occur too.
            default:
                labels.push_back(
                    NameWithLeader(x, y, AcGePoint3d(x, y - 250, 0), AcGePoint3d(x + at(4), y - at(6), 0)));
            }
        }
        // An assertion and not an expectation: the test stops at the first plan that differs,
        // whose number the trace gives.
        ASSERT_EQ(Fit(beams, labels), Fit(beams, labels, true));
    }
}

} // namespace
