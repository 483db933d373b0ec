// Bubbles drawn as references of one block: which blocks qualify, the
// circle and name a reference gives, and the references a picked bubble
// brings in, as bubbles and as the older conversion's axis records.

#include "Axis/AxisData.h"
#include "Axis/AxisSymbolManage.h"
#include "db/AcDbBlockReference.h"
#include "base/WideFormat.h"
#include "db/AcDbEllipse.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include "tests/Axis/AxisTestSupport.h"

#include <functional>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

constexpr double kHeight = 300;

AcDbText* TextAt(double x, double y, const wchar_t* s) {
    // Its box centred on (x, y).
    auto* t = new AcDbText(AcGePoint3d(x - 0.3 * kHeight * std::wcslen(s), y - kHeight / 2, 0), s);
    t->setHeight(kHeight);
    return t;
}

// A reference of the block at (x, y) with an attribute for each name, the
// k-th centred at offsets[k] from the insertion point.
AcDbObjectId Reference(ScopedDocument& d, AcDbObjectId block, double x, double y,
                       const std::vector<const wchar_t*>& names, const wchar_t* layer = L"AXIS_TEXT",
                       const std::vector<AcGeVector3d>& offsets = {}) {
    const AcDbObjectId ref = d.Insert(block, x, y, layer);
    TKxAcDbOpenAcTion<AcDbBlockReference> open(ref, AcDb::kForWrite);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const AcGeVector3d off = k < offsets.size() ? offsets[k] : AcGeVector3d(0, 0, 0);
        AcDbText* shape = TextAt(x + off.x, y + off.y, names[k]);
        auto* attribute = new AcDbAttribute(shape->position(), names[k], L"NO");
        attribute->setHeight(kHeight);
        delete shape;
        EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
        attribute->close();
    }
    return ref;
}

class BlockBubbles : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        drawing = std::make_unique<ScopedDocument>();
        drawing->Layer(L"AXIS_TEXT");
        drawing->Layer(L"PUB_TEXT");
        // The usual bubble block: a circle of 400 about the insertion point.
        bubble = drawing->Block(L"AXISNO");
        drawing->Circle(0, 0, 400, L"0", bubble);
    }
    void TearDown() override {
        symbols.DeleteAll();
        records.DeleteAll();
        drawing.reset();
        AxisTest::TearDown();
    }
    // The manager after a bubble search over the layer with these picks;
    // the records of that search are dropped.
    CAxisSymbolManage& Picked(const std::vector<AcDbObjectId>& picks) {
        picked.removeAll();
        for (const AcDbObjectId& id : picks)
            picked.append(id);
        KxArray<AxisSymbolData*> first;
        manager.Recognise(first, &sel, &picked);
        first.DeleteAll();
        return manager;
    }

    std::unique_ptr<ScopedDocument> drawing;
    AcDbObjectId bubble;
    CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
    AcArray<AcDbObjectId> picked;
    CAxisSymbolManage manager;
    KxArray<AxisSymbolData*> symbols;
    KxArray<CAxisData*> records;
};

// A bubble block has exactly one attribute and exactly one circle (a nearly
// round ellipse counting as one), the attribute inside it.
TEST_F(BlockBubbles, WhichReferencesAreBubbleBlocks) {
    struct Case {
        const char* name;
        std::function<void(ScopedDocument&, AcDbObjectId)> draw; // the block's contents
        std::vector<const wchar_t*> attributes;
        std::vector<AcGeVector3d> offsets;
        bool bubble;
    };
    const auto circle = [](ScopedDocument& d, AcDbObjectId b) { d.Circle(0, 0, 400, L"0", b); };
    const auto ellipse = [](double ratio) {
        return [ratio](ScopedDocument& d, AcDbObjectId b) {
            d.Add(new AcDbEllipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(400, 0, 0), ratio),
                  L"0", b);
        };
    };
    const std::vector<Case> cases = {
        {"a circle and one attribute", circle, {L"1"}, {}, true},
        {"two attributes", circle, {L"1", L"A"}, {{-100, 0, 0}, {100, 0, 0}}, false},
        {"no attribute",
         [](ScopedDocument& d, AcDbObjectId b) {
             d.Circle(0, 0, 400, L"0", b);
             d.Text(0, 0, L"1", L"0", b);
         },
         {},
         {},
         false},
        {"two circles",
         [](ScopedDocument& d, AcDbObjectId b) {
             d.Circle(0, 0, 400, L"0", b);
             d.Circle(0, 0, 450, L"0", b);
         },
         {L"1"},
         {},
         false},
        {"a circle and a round ellipse",
         [&](ScopedDocument& d, AcDbObjectId b) {
             d.Circle(0, 0, 400, L"0", b);
             ellipse(0.95)(d, b);
         },
         {L"1"},
         {},
         false},
        {"an ellipse of ratio 0.9", ellipse(0.9), {L"1"}, {}, true},
        {"an ellipse of ratio 0.8", ellipse(0.8), {L"1"}, {}, false},
        {"the attribute outside the circle", circle, {L"1"}, {{2000, 0, 0}}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId block = drawing->Block(CString(kx::Format(L"B%d", n++).c_str()));
        c.draw(*drawing, block);
        const AcDbObjectId ref =
            Reference(*drawing, block, 5000, 5000, c.attributes, L"AXIS_TEXT", c.offsets);
        EXPECT_EQ(manager.IsZF(ref), c.bubble);
    }
    // Whatever is not a reference, and a null id, are no bubble blocks.
    EXPECT_FALSE(manager.IsZF(drawing->Line(0, 0, 100, 0, L"AXIS_TEXT")));
    EXPECT_FALSE(manager.IsZF(AcDbObjectId()));
    // An erased bubble reference opens, but its attribute went with it.
    const AcDbObjectId erased = Reference(*drawing, bubble, 0, 0, {L"1"});
    {
        TKxAcDbOpenAcTion<AcDbBlockReference> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    EXPECT_FALSE(manager.IsZF(erased));
}

// The parts of a reference: its first attribute as a text with the
// attribute's placement and properties, and its last circle.
TEST_F(BlockBubbles, CircleAndNameOfAReference) {
    const AcDbObjectId two = drawing->Block(L"TWO");
    drawing->Circle(0, 0, 400, L"0", two);
    drawing->Circle(100, 0, 300, L"0", two); // the later one
    const AcDbObjectId ref =
        Reference(*drawing, two, 2000, 1000, {L"B", L"C"}, L"AXIS_TEXT", {{0, 0, 0}, {0, 200, 0}});
    const AcDbObjectId bare = drawing->Insert(bubble, 0, 0, L"AXIS_TEXT");
    TKxAcDbOpenAcTion<AcDbBlockReference> open(ref);
    ASSERT_TRUE(open);
    std::unique_ptr<AcDbCircle> circle(manager.GetCircle(open.Get()));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->center(), AcGePoint3d(2100, 1000, 0));
    EXPECT_EQ(circle->radius(), 300);
    EXPECT_TRUE(circle->objectId().isNull());
    std::unique_ptr<AcDbText> text(manager.GetSymbolEnt(open.Get()));
    ASSERT_TRUE(text);
    EXPECT_EQ(CString(text->textStringConst()), L"B");
    EXPECT_EQ(text->height(), kHeight);
    EXPECT_TRUE(text->objectId().isNull());
    EXPECT_EQ(manager.GetZH(open.Get()), L"B");
    TKxAcDbOpenAcTion<AcDbBlockReference> none(bare);
    EXPECT_EQ(manager.GetZH(none.Get()), L"");
    EXPECT_EQ(manager.GetSymbolEnt(none.Get()), nullptr);
    EXPECT_FALSE(manager.IsZF(none.Get()));
}

// A picked bubble brings in every reference of its block on the bubble
// layers, once per pick; a picked line or text brings nothing.
TEST_F(BlockBubbles, APickedBubbleBringsItsBlock) {
    const AcDbObjectId first = Reference(*drawing, bubble, 0, 0, {L"1"});
    Reference(*drawing, bubble, 3600, 0, {L"2"});
    Reference(*drawing, bubble, 7200, 0, {L"3"}, L"PUB_TEXT");                   // another layer
    Reference(*drawing, bubble, 10800, 0, {L"4"}, L"AXIS_TEXT", {{2000, 0, 0}}); // its name outside
    const AcDbObjectId line = drawing->Line(0, -400, 0, -3000, L"AXIS_TEXT");
    const AcDbObjectId text = drawing->Add(TextAt(5000, 5000, L"1"), L"AXIS_TEXT");
    struct Case {
        const char* name;
        std::vector<AcDbObjectId> picks;
        int selected, recordsSelected;
        std::vector<std::wstring> bubbles, records;
    };
    const std::vector<Case> cases = {
        {"one bubble", {first}, 3, 3, {L"1", L"2"}, {L"1", L"2", L"4"}},
        {"the same block twice",
         {first, first},
         6,
         6,
         {L"1", L"2", L"1", L"2"},
         {L"1", L"2", L"4", L"1", L"2", L"4"}},
        {"a line and a text", {line, text}, 0, 0, {}, {}},
        {"nothing picked", {}, 0, 0, {}, {}},
        // An id that is not valid makes the bubbles' search fall back on its
        // list of block names, which nothing fills; the records' search
        // passes over it.
        {"one pick not valid", {first, AcDbObjectId()}, 0, 3, {}, {L"1", L"2", L"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAxisSymbolManage& m = Picked(c.picks);
        symbols.DeleteAll();
        records.DeleteAll();
        EXPECT_EQ(m.BlockRecognise(symbols), c.selected);
        std::vector<std::wstring> names;
        for (const AxisSymbolData* s : symbols)
            names.push_back(s->strName.GetString());
        EXPECT_EQ(names, c.bubbles);
        EXPECT_EQ(m.BlockRecognise(records), c.recordsSelected);
        names.clear();
        for (const CAxisData* r : records)
            names.push_back(r->GetName().GetString());
        EXPECT_EQ(names, c.records);
    }
    // The bubbles hold copies of their references' circles and attributes.
    symbols.DeleteAll();
    ASSERT_EQ(Picked({first}).BlockRecognise(symbols), 3);
    ASSERT_EQ(symbols.length(), 2);
    EXPECT_EQ(symbols[1]->ptCenter, AcGePoint3d(3600, 0, 0));
    EXPECT_EQ(symbols[1]->dRadius, 400);
    ASSERT_TRUE(symbols[1]->pText && symbols[1]->pCircle);
    EXPECT_TRUE(symbols[1]->pText->objectId().isNull());
    EXPECT_TRUE(symbols[1]->pCircle->objectId().isNull());
    records.DeleteAll();
    ASSERT_EQ(manager.BlockRecognise(records), 3);
    EXPECT_EQ(records[2]->GetCenter(), AcGePoint3d(10800, 0, 0));
    EXPECT_EQ(records[2]->GetRadius(), 400);
}

// Without a pick every reference on the bubble layers is tried, each on its
// own: its first attribute inside its circle makes it a bubble, however many
// attributes it holds.
TEST_F(BlockBubbles, EveryReferenceTriedWithoutAPick) {
    Reference(*drawing, bubble, 0, 0, {L"1"});
    Reference(*drawing, bubble, 3600, 0, {L"2"}, L"PUB_TEXT");
    const AcDbObjectId two = drawing->Block(L"TWO");
    drawing->Circle(0, 0, 400, L"0", two);
    Reference(*drawing, two, 7200, 0, {L"3", L"4"}, L"AXIS_TEXT", {{-100, 0, 0}, {100, 0, 0}});
    const AcDbObjectId other = drawing->Block(L"OTHER");
    drawing->Circle(0, 0, 500, L"0", other);
    Reference(*drawing, other, 10800, 0, {L"5"});
    EXPECT_EQ(Picked({}).CommonBlockRecognise(symbols), 0);
    std::vector<std::wstring> names;
    for (const AxisSymbolData* s : symbols)
        names.push_back(s->strName.GetString());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"1", L"3", L"5"}));
}

} // namespace
