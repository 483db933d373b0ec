// Bubble recognition: the entity kinds that give circles and names, the
// text-in-circle test, names of two texts, the common radius and the removal
// of off-size bubbles.

#include "Axis/AxisSymbolManage.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include "tests/Axis/AxisTestSupport.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

constexpr double kPi = std::numbers::pi;

// A text of the height whose box is centred on (x, y) (0.6 height per Latin
// character wide).
AcDbText* Text(double x, double y, const wchar_t* s, double height = 300) {
    // The insertion point is the lower left corner of the text. One character of height 300 is 180
    // wide, so centring it on the origin puts it at (-90, -150), the point the attribute
    // definitions below use.
    const double width = 0.6 * height * std::wcslen(s);
    auto* t = new AcDbText(AcGePoint3d(x - width / 2, y - height / 2, 0), s);
    t->setHeight(height);
    return t;
}

AcDbCircle* Circle(double x, double y, double r = 400) {
    return new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
}

// Each vertex is x, y and the bulge of the piece that starts there, where 0 is straight and 1 a
// half circle.
AcDbPolyline* Polyline(const std::vector<std::array<double, 3>>& vertices, bool closed) {
    auto* p = new AcDbPolyline;
    unsigned i = 0;
    for (const auto& v : vertices)
        p->addVertexAt(i++, AcGePoint2d(v[0], v[1]), v[2]);
    p->setClosed(closed);
    return p;
}

// A polygon of 36 sides round (0, 0) of radius 400 left open, its last
// vertex `gap` above its first.
AcDbPolyline* OpenPolygon(double gap) {
    std::vector<std::array<double, 3>> v;
    for (int k = 0; k < 36; ++k)
        v.push_back({400 * std::cos(2 * kPi * k / 36), 400 * std::sin(2 * kPi * k / 36), 0});
    // Vertex 0 is (400, 0), so the distance between the open ends is exactly the gap.
    v.push_back({400, gap, 0});
    return Polyline(v, false);
}

class Bubbles : public AxisTest {
protected:
    void TearDown() override {
        found.DeleteAll();
        AxisTest::TearDown();
    }
    // The bubbles the entity rules make of the entities (which this deletes).
    int FromEntities(std::vector<AcDbEntity*> entities) {
        // The entities are deleted before the caller looks at the bubbles, so whatever a test
        // reads from a bubble must be the bubble's own copy. The caller must not use the entities
        // again.
        KxArray<AcDbEntity*> list = kxtest::ArrayOf(entities);
        CAxisSymbolManage manager;
        const int n = manager.UniteRecognise(found, list);
        list.DeleteAll();
        return n;
    }
    KxArray<AxisSymbolData*> found;
};

TEST_F(Bubbles, EntityKindsGiveCirclesAndNames) {
    struct Case {
        const char* what;
        std::function<std::vector<AcDbEntity*>()> entities;
        const wchar_t* name; // null: no bubble
        double radius;
    };
    // Each case builds its entities in a function, so they come into being only when the case runs
    // and can be handed over to FromEntities, which deletes them.
    const std::vector<Case> cases = {
        {"a circle and a text",
         [] {
             return std::vector<AcDbEntity*>{Circle(0, 0), Text(0, 0, L"1")};
         },
         L"1", 400},
        {"an attribute definition's tag",
         [] {
             auto* def = new AcDbAttributeDefinition(AcGePoint3d(-90, -150, 0), L"default", L"A1", L"prompt");
             def->setHeight(300);
             return std::vector<AcDbEntity*>{Circle(0, 0), def};
         },
         L"A1", 400},
        {"a multiline text",
         [] {
             auto* m = new AcDbMText;
             // A multiline text hangs from its top left corner by default, hence 150 rather than
             // -150.
             m->setLocation(AcGePoint3d(-90, 150, 0));
             m->setTextHeight(300);
             m->setContents(L"B");
             return std::vector<AcDbEntity*>{Circle(0, 0), m};
         },
         L"B", 400},
        {"an ellipse of ratio 0.9",
         [] {
             // The half axes are 420 and 420 x 0.9 = 378, and the longer one becomes the radius.
             // At ratio 0.8 the shorter is 336 and no circle results, so the limit lies between
             // the two ratios.
             return std::vector<AcDbEntity*>{
                 new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(420, 0, 0), 0.9),
                 Text(0, 0, L"2")};
         },
         L"2", 420},
        {"an ellipse of ratio 0.8",
         [] {
             return std::vector<AcDbEntity*>{
                 new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(420, 0, 0), 0.8),
                 Text(0, 0, L"2")};
         },
         nullptr, 0},
        {"a closed polyline of two half circles",
         [] {
             return std::vector<AcDbEntity*>{Polyline({{-400, 0, 1}, {400, 0, 1}}, true), Text(0, 0, L"3")};
         },
         L"3", 400},
        {"a closed polyline starting with a straight piece",
         [] {
             // The first piece is the straight diameter and the second a half circle, so the shape
             // is closed without being round.
             return std::vector<AcDbEntity*>{Polyline({{-400, 0, 0}, {400, 0, 1}}, true), Text(0, 0, L"3")};
         },
         nullptr, 0},
        {"an open polygon whose ends are 4.9 apart",
         [] {
             // The ends may stay a little apart: 4.9 still counts as closed, 5.1 in the next case
             // does not.
             return std::vector<AcDbEntity*>{OpenPolygon(4.9), Text(0, 0, L"4")};
         },
         L"4", 400},
        {"an open polygon whose ends are 5.1 apart",
         [] {
             return std::vector<AcDbEntity*>{OpenPolygon(5.1), Text(0, 0, L"4")};
         },
         nullptr, 0},
        {"three texts in one circle",
         [] {
             // Each text is 120 wide, so the outer ones reach 260 from the centre at most and all
             // three lie inside the circle. Their number alone rules the bubble out.
             return std::vector<AcDbEntity*>{Circle(0, 0), Text(-200, 0, L"1", 200), Text(0, 0, L"2", 200),
                                             Text(200, 0, L"3", 200)};
         },
         nullptr, 0},
        {"eleven characters",
         [] {
             // The text is 11 x 0.6 x 60 = 396 wide and would fit the circle, which is 800 across.
             // It is the length limit that rejects it, as the next test shows by lifting that
             // limit.
             return std::vector<AcDbEntity*>{Circle(0, 0), Text(0, 0, L"ABCDEFGHIJK", 60)};
         },
         nullptr, 0},
        {"a text box narrower than 1",
         [] {
             return std::vector<AcDbEntity*>{Circle(0, 0), Text(0, 0, L"1", 1)};
         },
         nullptr, 0},
        {"a text on no circle",
         [] {
             return std::vector<AcDbEntity*>{Circle(0, 0), Text(3000, 0, L"1")};
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        found.DeleteAll();
        const int n = FromEntities(c.entities());
        if (!c.name) {
            EXPECT_EQ(n, 0);
            continue;
        }
        ASSERT_EQ(n, 1);
        EXPECT_EQ(found[0]->strName, c.name);
        EXPECT_NEAR(found[0]->dRadius, c.radius, 1e-6);
        EXPECT_NEAR(found[0]->ptCenter.distanceTo(AcGePoint3d(0, 0, 0)), 0, 1e-6);
        // The bubble keeps copies of its own.
        ASSERT_TRUE(found[0]->pText && found[0]->pCircle);
        EXPECT_TRUE(found[0]->pCircle->objectId().isNull());
    }
}

TEST_F(Bubbles, TextLengthLimitCanBeSwitchedOff) {
    Tolerance()->SetAxisMaxTextLen(0);
    EXPECT_EQ(FromEntities({Circle(0, 0), Text(0, 0, L"ABCDEFGHIJK", 60)}), 1);
}

// The box test is strict: a text box that reaches exactly AxisExtTol beyond
// the circle's box is out, one unit less is in; a positive tolerance asks
// for room inside.
TEST_F(Bubbles, TextBoxMustLieStrictlyWithinTheMargin) {
    CAxisSymbolManage manager;
    std::unique_ptr<AcDbCircle> circle(Circle(0, 0));
    // A full-width character of height 100 is exactly 100 wide.
    const auto text = [](double x) {
        auto* t = new AcDbText(AcGePoint3d(x, -50, 0), L"中");
        t->setHeight(100);
        return std::unique_ptr<AcDbText>(t);
    };
    EXPECT_FALSE(manager.IsZF(circle.get(), text(500).get())); // max x 600 = 400 + 200
    EXPECT_TRUE(manager.IsZF(circle.get(), text(499).get()));
    EXPECT_FALSE(manager.IsZF(circle.get(), nullptr));
    Tolerance()->SetAxisExtTol(100);
    // The right-hand bound is the circle's edge less the tolerance: 400 + 200 at first, 400 - 100
    // now. The tolerance is set before a second manager is built, so the check holds whether the
    // value is read on construction or on use.
    CAxisSymbolManage strict;
    EXPECT_FALSE(strict.IsZF(circle.get(), text(200).get())); // max x 300 = 400 - 100
    EXPECT_TRUE(strict.IsZF(circle.get(), text(199).get()));
}

TEST_F(Bubbles, TwoTextsReadFromLeftToRightJoinedByTheLink) {
    Tolerance()->SetAxisLink(L"-");
    // The box of A spans 50 to 170 and that of 1 spans -160 to -40. The name follows these
    // positions and not the list: the second call swaps the two texts and expects the same name.
    EXPECT_EQ(FromEntities({Circle(0, 0), Text(110, 0, L"A", 200), Text(-100, 0, L"1", 200)}), 1);
    EXPECT_EQ(found[0]->strName, L"1-A");
    found.DeleteAll();
    EXPECT_EQ(FromEntities({Circle(0, 0), Text(-100, 0, L"1", 200), Text(110, 0, L"A", 200)}), 1);
    EXPECT_EQ(found[0]->strName, L"1-A");
    // Without a link text the parts run together.
    Tolerance()->SetAxisLink(L"");
    found.DeleteAll();
    EXPECT_EQ(FromEntities({Circle(0, 0), Text(110, 0, L"A", 200), Text(-100, 0, L"1", 200)}), 1);
    EXPECT_EQ(found[0]->strName, L"1A");
}

TEST_F(Bubbles, OneTextNamesEveryCircleAroundIt) {
    // The text box spans -40 to 140, inside both circles' boxes of -400 to 400 and -300 to 500.
    EXPECT_EQ(FromEntities({Circle(0, 0), Circle(100, 0), Text(50, 0, L"5")}), 2);
    EXPECT_EQ(found[0]->strName, L"5");
    EXPECT_EQ(found[1]->strName, L"5");
    EXPECT_NE(found[0]->pText, found[1]->pText);
}

TEST_F(Bubbles, CommonRadiusAndOffSizeBubbles) {
    struct Case {
        std::vector<double> radii;
        double common;
        std::vector<double> kept;
    };
    // An empty list gives 200. In the second case the result equals the mean, (400 + 400 + 100) /
    // 3 = 300; in the third it is 400 and not the mean of 350. The limit for removal is no fixed
    // distance: 400 is kept against 300, while 200 is dropped against 100.
    const std::vector<Case> cases = {
        {{}, 200, {}},
        {{400, 400, 100}, 300, {400, 400}},
        {{400, 400, 400, 400, 400, 100}, 400, {400, 400, 400, 400, 400}},
        {{100, 200, 300, 400}, 100, {100}}, // no pair agrees: the first radius
        {{400, 400, 401, 500}, 400, {400, 400, 401, 500}},
    };
    CAxisSymbolManage manager;
    for (const Case& c : cases) {
        KxArray<AxisSymbolData*> list;
        for (double r : c.radii)
            list.append(kxtest::Bubble(0, 0, L"1", r));
        const double common = manager.GetCommonRadius(list);
        EXPECT_NEAR(common, c.common, 1e-9);
        manager.ClearDirtyData(list, common);
        std::vector<double> kept;
        for (const AxisSymbolData* s : list)
            kept.push_back(s->dRadius);
        EXPECT_EQ(kept, c.kept);
        list.DeleteAll();
    }
}

// Bubbles from the selection: plain ones, blocks with an attribute (hidden
// attributes name nothing), circles and texts two blocks deep, and the
// off-size ones removed against the common radius.
TEST_F(Bubbles, SelectionFindsBlockBubblesAndDropsOffSizeOnes) {
    ScopedDocument drawing;
    drawing.Layer(L"AXIS_TEXT");
    drawing.Layer(L"PUB_TEXT");
    const AcDbObjectId block = drawing.Block(L"AXISNO");
    drawing.Add(Circle(0, 0), L"0", block);
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(-90, -150, 0), L"", L"NO", L"轴号");
    def->setHeight(300);
    drawing.Add(def, L"0", block);
    // Inserts the block and hangs an attribute on the reference. The attribute is given in drawing
    // coordinates, hence x - 90, since it does not move along with the block's contents. The
    // reference must be open for writing to take it, and the attribute is closed rather than
    // deleted, as it belongs to the drawing once appended.
    const auto insert = [&](double x, const wchar_t* name, bool hidden) {
        const AcDbObjectId ref = drawing.Insert(block, x, 0, L"AXIS_TEXT");
        TKxAcDbOpenAcTion<AcDbBlockReference> open(ref, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(x - 90, -150, 0), name, L"NO");
        attribute->setHeight(300);
        attribute->setInvisible(hidden);
        EXPECT_EQ(open.Get()->appendAttribute(attribute), Acad::eOk);
        attribute->close();
    };
    insert(0, L"1", false);
    // The hidden attribute leaves this circle without a name, so it gives no bubble.
    insert(3000, L"2", true);
    const AcDbObjectId inner = drawing.Block(L"INNER");
    drawing.Add(Circle(0, 0), L"0", inner);
    drawing.Add(Text(0, 0, L"3"), L"0", inner);
    const AcDbObjectId outer = drawing.Block(L"OUTER");
    // The offset of 6000 lies inside the outer block, so the bubble turns up at x 6000 only if the
    // inner insertion is carried through the outer one.
    drawing.Insert(inner, 6000, 0, L"0", outer);
    drawing.Insert(outer, 0, 0, L"AXIS_TEXT");
    drawing.Add(Circle(9000, 0), L"AXIS_TEXT");
    drawing.Add(Text(9000, 0, L"4"), L"AXIS_TEXT");
    drawing.Add(Circle(12000, 0, 100), L"AXIS_TEXT"); // far too small
    // At height 50 the text is 30 wide and fits its small circle, so a bubble is recognised here
    // and then removed for its size.
    drawing.Add(Text(12000, 0, L"5", 50), L"AXIS_TEXT");
    drawing.Add(Circle(15000, 0), L"PUB_TEXT"); // another layer
    drawing.Add(Text(15000, 0, L"6"), L"PUB_TEXT");

    CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
    CAxisSymbolManage manager;
    const int n = manager.Recognise(found, &sel, nullptr);
    ASSERT_EQ(n, 3);
    std::vector<std::wstring> names;
    for (const AxisSymbolData* s : found)
        names.push_back(s->strName.GetString());
    // The order counts too: 3 comes last though its block was inserted before 4 was drawn.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"1", L"4", L"3"}));
    // Three of 400 and one of 100 found: the 400s agree, the 100 goes.
    EXPECT_NEAR(manager.GetCommonRadius(), 400, 1e-9);
    EXPECT_NEAR(found[2]->ptCenter.x, 6000, 1e-9);
}

// The second search over the selection's texts, circles and ellipses takes
// a circle drawn twice on one centre once.
TEST_F(Bubbles, CommonSearchTakesConcentricCirclesOnce) {
    ScopedDocument drawing;
    drawing.Layer(L"AXIS_TEXT");
    drawing.Add(Circle(0, 0, 400), L"AXIS_TEXT");
    drawing.Add(Circle(0, 0, 400.3), L"AXIS_TEXT");
    drawing.Add(Text(0, 0, L"1"), L"AXIS_TEXT");
    drawing.Add(new AcDbEllipse(AcGePoint3d(3000, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 400, 0), 0.95),
                L"AXIS_TEXT");
    drawing.Add(Text(3000, 0, L"2"), L"AXIS_TEXT");
    CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
    CAxisSymbolManage manager;
    EXPECT_EQ(manager.CommonRecognise(found), 0); // no selection stored yet
    KxArray<AxisSymbolData*> first;
    // This run is needed because it stores the selection that CommonRecognise searches; its own
    // bubbles are thrown away.
    manager.Recognise(first, &sel, nullptr);
    first.DeleteAll();
    EXPECT_EQ(manager.CommonRecognise(found), 2);
    ASSERT_EQ(found.length(), 2);
    EXPECT_EQ(found[0]->strName, L"1");
    EXPECT_NEAR(found[0]->dRadius, 400, 1e-9);
    EXPECT_EQ(found[1]->strName, L"2");
}

// The indexed matching gives what testing every circle against every text
// gives, on a sheet of scattered circles and texts.
TEST_F(Bubbles, MatchingAgreesWithThePlainPairwiseTest) {
    // The fixed seed gives the same sheet on each run, so a failure can be repeated.
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> pos(0, 20000), size(50, 500);
    KxArray<AcDbCircle*> circles;
    KxArray<AcDbText*> texts;
    for (int i = 0; i < 300; ++i)
        circles.append(Circle(pos(rng), pos(rng), size(rng)));
    const wchar_t* names[] = {L"1", L"A", L"12", L"1/A", L"KZ-1", L"ABCDEFGHIJK"};
    for (int i = 0; i < 900; ++i)
        texts.append(Text(pos(rng), pos(rng), names[i % 6], size(rng)));
    for (double ext : {-200.0, 0.0, 50.0}) {
        SCOPED_TRACE(ext);
        Tolerance()->SetAxisExtTol(ext);
        CAxisSymbolManage manager;
        KxArray<AxisSymbolData*> symbols;
        // The circles and texts serve again for the next tolerance and are freed after the loop,
        // so recognition must leave them as they are.
        manager.Recognise(symbols, circles, texts);
        std::vector<std::wstring> expected;
        for (const AcDbCircle* c : circles) {
            KxArray<AcDbText*> inside;
            for (AcDbText* t : texts)
                if (manager.IsZF(c, t))
                    inside.append(t);
            // The plain rule is that one or two texts make a name, while none or more than two
            // give no bubble. Names are collected in circle order, and the comparison below is
            // sensitive to that order.
            if (inside.length() == 1 || inside.length() == 2) {
                AcDbText* name = nullptr;
                // The text is newly allocated and handed back through the first argument, so it is
                // deleted here once its string is copied.
                manager.CreateNewText(name, inside);
                expected.push_back(name->textStringConst());
                delete name;
            }
        }
        std::vector<std::wstring> got;
        for (const AxisSymbolData* s : symbols)
            got.push_back(s->strName.GetString());
        EXPECT_EQ(got, expected);
        // Without this the test would also pass if both ways found nothing.
        EXPECT_GT(got.size(), 10u);
        symbols.DeleteAll();
    }
    circles.DeleteAll();
    texts.DeleteAll();
}

} // namespace
