// Text gathering: texts from every carrier (a fixture drawing), copies and
// repeats, entities of other kinds that explode into texts, content read and
// written, and the boxes of rotated, mirrored and empty texts.

#include "services/TextManage.h"

#include "tests/support/Drawing.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kxtest::ScopedDocument;

// A custom entity of another application: it explodes into two texts, and
// its own data may hold the string it shows (group 1).
class KxTestLabel : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(KxTestLabel);
    KxTestLabel() = default;
    AcRxObject* clone() const override { return new KxTestLabel(*this); }
    Acad::ErrorStatus explode(AcDbVoidPtrArray& pieces) const override {
        pieces.append(new AcDbText(AcGePoint3d(10, 10, 0), L"first", AcDbObjectId(), 100));
        pieces.append(new AcDbText(AcGePoint3d(10, -200, 0), L"second", AcDbObjectId(), 100));
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(KxTestLabel, AcDbEntity, L"KXTESTLABEL", L"KXTEST");

std::vector<std::wstring> Strings(const KxArray<AcDbText*>& texts) {
    std::vector<std::wstring> out;
    for (const AcDbText* t : texts)
        out.emplace_back(t->textStringConst());
    return out;
}

void ExpectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    EXPECT_NEAR(p.z, z, 1e-6);
}

// Opens the model space of the fixture as entities (closed again at the end).
struct OpenEntities {
    explicit OpenEntities(const std::vector<AcDbObjectId>& ids) {
        AcDbObjectIdArray a;
        for (const AcDbObjectId& id : ids)
            a.append(id);
        entities.OpenIds(a);
    }
    ~OpenEntities() { entities.CloseAll(); }
    KxArray<AcDbEntity*> entities;
};

AcArray<AcDbObjectId> Array(const std::vector<AcDbObjectId>& ids) {
    AcArray<AcDbObjectId> a;
    for (const AcDbObjectId& id : ids)
        a.append(id);
    return a;
}

TEST(TextGathering, EveryCarrierGivesItsTextsInOrder) {
    ScopedDocument drawing(kxtest::FixtureDir() / "labels" / "texts.dxf");
    const std::vector<AcDbObjectId> ids = drawing.ModelSpaceIds();
    ASSERT_EQ(ids.size(), 5u);
    const std::vector<std::wstring> expected = {L"T1", L"L1", L"L2", L"TAGX", L"BT", L"BM1", L"BM2", L"A1"};

    KxArray<AcDbText*> fromEntities;
    {
        OpenEntities open(ids);
        EXPECT_EQ(CTextManage::GetTexts(fromEntities, open.entities, true, false), 8);
    }
    EXPECT_EQ(Strings(fromEntities), expected);
    for (const AcDbText* t : fromEntities) {
        EXPECT_TRUE(t->objectId().isNull()); // copies in no database
        EXPECT_EQ(t->position().z, 0.0) << kx::ToUtf8(t->textStringConst());
    }
    // The visible attribute is copied where it stands, with its layer.
    ExpectPoint(fromEntities[7]->position(), 5000, -200);
    ACHAR* layer = fromEntities[7]->layer();
    EXPECT_STREQ(layer, L"LABEL");
    acutDelString(layer);

    // The id and selection forms give the same texts; the block alone its four.
    KxArray<AcDbText*> fromIds, fromSelection, fromBlock;
    EXPECT_EQ(CTextManage::GetTexts(fromIds, Array(ids), true, false), 8);
    EXPECT_EQ(Strings(fromIds), expected);
    const CRecogniseSelSet wholeDrawing;
    EXPECT_EQ(CTextManage::GetTexts(fromSelection, &wholeDrawing, true, false), 8);
    EXPECT_EQ(Strings(fromSelection), expected);
    EXPECT_EQ(CTextManage::GetTextsFromBlock(fromBlock, AcArray<AcDbObjectId>{ids[3]}), 4);
    EXPECT_EQ(Strings(fromBlock), (std::vector<std::wstring>{L"BT", L"BM1", L"BM2", L"A1"}));

    // The multiline texts by themselves, positions as exploded.
    KxArray<AcDbText*> pieces;
    EXPECT_EQ(CTextManage::GetTextsFromMText(pieces, AcArray<AcDbObjectId>{ids[0], ids[1], ids[4]}), 2);
    EXPECT_EQ(Strings(pieces), (std::vector<std::wstring>{L"L1", L"L2"}));

    for (auto* a : {&fromEntities, &fromIds, &fromSelection, &fromBlock, &pieces})
        a->DeleteAll();
}

TEST(TextGathering, NothingToGatherLeavesTheOutputAlone) {
    ScopedDocument drawing;
    KxArray<AcDbText*> out;
    out.append(new AcDbText(AcGePoint3d(0, 0, 0), L"kept"));
    const CRecogniseSelSet wholeDrawing; // an empty drawing
    EXPECT_EQ(CTextManage::GetTexts(out, &wholeDrawing, true, true), 0);
    EXPECT_EQ(CTextManage::GetTexts(out, AcArray<AcDbObjectId>(), true, true), 0);
    EXPECT_EQ(CTextManage::GetTexts(out, KxArray<AcDbEntity*>(), true, true), 0);
    EXPECT_EQ(CTextManage::GetTextsFromSText(out, AcArray<AcDbObjectId>{AcDbObjectId()}), 0);
    ASSERT_EQ(out.length(), 1);
    EXPECT_STREQ(out[0]->textStringConst(), L"kept");
    out.DeleteAll();
}

TEST(TextGathering, CopiesLieAtZeroAndFoldAFullTurnWhileClonesKeepEverything) {
    ScopedDocument drawing;
    drawing.Layer(L"T");
    auto* full = new AcDbText(AcGePoint3d(10, 20, 100), L"full", AcDbObjectId(), 50, 6.28);
    full->setHorizontalMode(AcDb::kTextCenter);
    full->setAlignmentPoint(AcGePoint3d(30, 20, 100));
    const AcDbObjectId fullId = drawing.Add(full, L"T");
    const AcDbObjectId nearlyId =
        drawing.Add(new AcDbText(AcGePoint3d(0, 0, 0), L"nearly", AcDbObjectId(), 50, 6.27), L"T");

    KxArray<AcDbText*> copies, clones;
    EXPECT_EQ(CTextManage::GetTexts(copies, AcArray<AcDbObjectId>{fullId, nearlyId}, false, false), 2);
    ASSERT_EQ(copies.length(), 2);
    EXPECT_NEAR(copies[0]->rotation(), 2 * std::numbers::pi - 6.28, 1e-9); // 0.0031853
    EXPECT_NEAR(copies[1]->rotation(), 6.27, 1e-12);
    EXPECT_EQ(copies[0]->position().z, 0.0);
    EXPECT_EQ(copies[0]->alignmentPoint(), AcGePoint3d(30, 20, 100));
    EXPECT_EQ(copies[0]->horizontalMode(), AcDb::kTextCenter);

    EXPECT_EQ(CTextManage::GetTextsFromSText(clones, AcArray<AcDbObjectId>{fullId}), 1);
    ASSERT_EQ(clones.length(), 1);
    EXPECT_EQ(clones[0]->position().z, 100.0);
    EXPECT_EQ(clones[0]->rotation(), 6.28);
    copies.DeleteAll();
    clones.DeleteAll();
}

TEST(TextGathering, RepeatsByPositionAndString) {
    ScopedDocument drawing;
    for (const wchar_t* layer : {L"A", L"B", L"C"})
        drawing.Layer(layer);
    const AcDbObjectId lower = drawing.Text(0, 0, L"kz1", L"A");
    const AcDbObjectId upper = drawing.Text(0, 0, L"KZ1", L"B");
    const AcDbObjectId elsewhere = drawing.Text(500, 0, L"kz1", L"C");

    // Letter case counts when gathering from entities ...
    KxArray<AcDbText*> out;
    EXPECT_EQ(CTextManage::GetTexts(out, AcArray<AcDbObjectId>{lower, upper, elsewhere}, false, true), 3);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"kz1", L"KZ1", L"kz1"}));
    out.DeleteAll();
    // ... and not when texts and multiline texts are gathered by ids.
    EXPECT_EQ(CTextManage::GetTexts(out, AcArray<AcDbObjectId>{lower, upper, elsewhere},
                                    AcArray<AcDbObjectId>(), true),
              2);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"kz1", L"kz1"}));
    out.DeleteAll();

    // Three equal texts at one point: the first survives; the removal also
    // runs over what the output held before.
    const AcDbObjectId b = drawing.Text(0, 0, L"kz1", L"B");
    const AcDbObjectId c = drawing.Text(0, 0, L"kz1", L"C");
    out.append(new AcDbText(AcGePoint3d(500, 0, 0), L"kz1"));
    EXPECT_EQ(CTextManage::GetTexts(out, AcArray<AcDbObjectId>{lower, b, c, elsewhere}, false, true), 2);
    ASSERT_EQ(out.length(), 2);
    ACHAR* layer = out[1]->layer();
    EXPECT_STREQ(layer, L"A");
    acutDelString(layer);
    EXPECT_EQ(out[0]->position(), AcGePoint3d(500, 0, 0)); // the caller's own
    out.DeleteAll();
}

// The repeat search files positions in cells; a repeat across a cell's border
// or corner, at the default and at a coarse tolerance, is still found, and a
// text just out of reach is not.
TEST(TextGathering, RepeatsAcrossCellBordersAtAnyTolerance) {
    struct Case {
        double tol;
        AcGePoint3d a, b;
        bool repeat;
    };
    const double t = AcGeContext::gTol.equalPoint();
    const Case cases[] = {
        {t, {1.0 - 0.4 * t, 0, 0}, {1.0 + 0.4 * t, 0, 0}, true},
        {t, {-0.4 * t, -0.4 * t, 0}, {0.3 * t, 0.3 * t, 0}, true},
        {t, {3000.0, 1.0 - 0.4 * t, 0}, {3000.0, 1.0 + 0.4 * t, 0}, true},
        {t, {0.5, 0.5, 0}, {0.5 + 3 * t, 0.5, 0}, false},
        {5.0, {9.0, 0, 0}, {12.0, 0, 0}, true},
        {5.0, {9.9, 9.9, 0}, {10.1, 10.1, 0}, true},
        {5.0, {9.0, 0, 0}, {15.0, 0, 0}, false},
        {5.0, {-1.0, 0, 0}, {3.5, 0, 0}, true},
        {5.0, {0, 0, -0.1}, {0, 0, 0.1}, true},
    };
    const AcGeTol saved = AcGeContext::gTol;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tol << " " << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y);
        AcGeContext::gTol.setEqualPoint(c.tol);
        for (bool bFirst : {false, true}) {
            KxArray<AcDbText*> texts;
            texts.append(new AcDbText(bFirst ? c.b : c.a, L"KZ1"));
            texts.append(new AcDbText(bFirst ? c.a : c.b, L"KZ1"));
            CTextManage::RemoveRepeate(texts);
            EXPECT_EQ(texts.length(), c.repeat ? 1 : 2);
            texts.DeleteAll();
        }
    }
    AcGeContext::gTol = saved;
}

TEST(TextGathering, UniteTextMovesEachGroupsRepeatsLastFirst) {
    KxArray<AcDbText*> texts, removed;
    auto* t0 = new AcDbText(AcGePoint3d(0, 0, 0), L"m");
    auto* t1 = new AcDbText(AcGePoint3d(5, 0, 0), L"n");
    auto* t2 = new AcDbText(AcGePoint3d(0, 0, 0), L"M");
    auto* t3 = new AcDbText(AcGePoint3d(0, 0, 0), L"m");
    auto* t4 = new AcDbText(AcGePoint3d(5, 0, 1e-12), L"N");
    for (AcDbText* t : {t0, t1, t2, t3, t4})
        texts.append(t);
    CTextManage::UniteText(texts, removed);
    EXPECT_EQ(std::vector<AcDbText*>(texts.begin(), texts.end()), (std::vector<AcDbText*>{t0, t1}));
    EXPECT_EQ(std::vector<AcDbText*>(removed.begin(), removed.end()), (std::vector<AcDbText*>{t3, t2, t4}));
    texts.DeleteAll();
    removed.DeleteAll();
}

TEST(TextGathering, OtherEntitiesGiveTheirFirstTextWithTheirOwnString) {
    ScopedDocument drawing;
    drawing.Layer(L"T");
    auto* coded = new KxTestLabel;
    coded->setForeignDxfTags({{1, "1^2"}, {1, "ignored"}});
    const AcDbObjectId codedId = drawing.Add(coded, L"T");
    const AcDbObjectId plainId = drawing.Add(new KxTestLabel, L"T");
    // An empty text or "<>" stands for what the entity shows.
    auto* measured = new KxTestLabel;
    measured->setForeignDxfTags({{1, "<>"}});
    const AcDbObjectId measuredId = drawing.Add(measured, L"T");
    const AcDbObjectId lineId = drawing.Line(0, 0, 10, 0, L"T");
    const AcArray<AcDbObjectId> ids{codedId, plainId, measuredId, lineId};

    KxArray<AcDbText*> out;
    EXPECT_EQ(CTextManage::GetTexts(out, ids, false, false), 0);
    EXPECT_EQ(CTextManage::GetTexts(out, ids, true, false), 3);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"1B", L"first", L"first"}));
    out.DeleteAll();

    // One not in a database has no data of its own to read.
    KxTestLabel loose;
    KxArray<AcDbEntity*> entities;
    entities.append(&loose);
    EXPECT_EQ(CTextManage::GetTexts(out, entities, true, false), 1);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"first"}));
    out.DeleteAll();
}

TEST(TextGathering, NumberedLabelsAndAttributeDefinitions) {
    ScopedDocument drawing;
    drawing.Layer(L"T");
    for (const wchar_t* s : {L"KZ1", L"KZ12", L"KZ123", L"KZ1234", L"KZA", L"XKZ1"})
        drawing.Text(0, 100.0 * std::wcslen(s), s, L"T");
    drawing.MText(0, -1000, L"KZ7", L"T");
    const CRecogniseSelSet wholeDrawing;
    KxArray<AcDbText*> out;
    EXPECT_EQ(CTextManage::GetTextsNum(out, &wholeDrawing, L"KZ"), 4);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"KZ1", L"KZ12", L"KZ123", L"KZ7"}));
    out.DeleteAll();

    AcDbAttributeDefinition d1(AcGePoint3d(1, 2, 3), L"v", L"T1", L"p"), d2(AcGePoint3d(), L"v", L"T2", L"p"),
        d3(AcGePoint3d(), L"v", L"T3", L"p");
    KxArray<AcDbAttributeDefinition*> defs{&d1, &d2, &d3};
    EXPECT_EQ(CTextManage::GetTextsFromATBText(out, defs), 3);
    EXPECT_EQ(Strings(out), (std::vector<std::wstring>{L"T1", L"T2", L"T3"}));
    EXPECT_EQ(out[0]->position(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(out[0]->height(), 0.0);
    out.DeleteAll();
}

TEST(TextRecords, RecordsCarryTheirSourceAndDropRepeatsAcrossEntities) {
    ScopedDocument drawing(kxtest::FixtureDir() / "labels" / "texts.dxf");
    const std::vector<AcDbObjectId> ids = drawing.ModelSpaceIds();
    KxArray<TextData*> records;
    EXPECT_EQ(CTextManage::GetTextDatas(records, Array(ids), false, false), 8);
    ASSERT_EQ(records.length(), 8);
    EXPECT_EQ(records[1]->id, ids[1]); // both lines of the multiline text
    EXPECT_EQ(records[2]->id, ids[1]);
    EXPECT_EQ(records[7]->id, ids[3]);
    EXPECT_EQ(records[7]->strText, CString(L"A1"));
    EXPECT_TRUE(records[0]->boxData.bValid);
    records.DeleteAll();

    ScopedDocument other;
    other.Layer(L"T");
    const AcDbObjectId a = other.Text(0, 0, L"X", L"T");
    const AcDbObjectId b = other.Text(0, 0, L"X", L"T");
    EXPECT_EQ(CTextManage::GetTextDatas(records, AcArray<AcDbObjectId>{a, b}, false, true), 1);
    EXPECT_EQ(CTextManage::GetTextDatas(records, AcArray<AcDbObjectId>{AcDbObjectId()}, false, true), 0);
    ASSERT_EQ(records.length(), 1);
    EXPECT_EQ(records[0]->id, a);
    records.DeleteAll();
}

// ---- content ----------------------------------------------------------------------

TEST(TextContent, EachCarrierReadsAsAUserSeesIt) {
    ScopedDocument drawing(kxtest::FixtureDir() / "labels" / "texts.dxf");
    const std::vector<AcDbObjectId> ids = drawing.ModelSpaceIds();
    const wchar_t* expected[] = {L"T1", L"L1", L"TAGX", L"A1", L""};
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(CTextManage::GetTextContent(ids[i]), CString(expected[i])) << i;
    EXPECT_EQ(CTextManage::GetTextContent(AcDbObjectId()), CString());
    // The raw forms: codes kept, nothing exploded.
    EXPECT_EQ(CTextManage::GetTextContentGJFH(ids[1]), CString(L"{\\fArial|b0;L1}\\PL2"));
    EXPECT_EQ(CTextManage::GetTextContentGJFH(ids[2]), CString(L"TAGX"));
    EXPECT_EQ(CTextManage::GetTextContentGJFH(ids[3]), CString(L"A1"));
}

TEST(TextContent, AReferenceJoinsItsVisibleAttributesOrGivesTheFirst) {
    ScopedDocument drawing;
    drawing.Layer(L"T");
    const AcDbObjectId block = drawing.Block(L"B");
    const AcDbObjectId refId = drawing.Insert(block, 0, 0, L"T");
    {
        TKxAcDbOpenAcTion<AcDbBlockReference> ref(refId, AcDb::kForWrite);
        ASSERT_TRUE(ref);
        auto* hidden = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"H", L"TH");
        hidden->setInvisible(true);
        for (AcDbAttribute* a : {hidden, new AcDbAttribute(AcGePoint3d(1, 0, 0), L" A ", L"TA"),
                                 new AcDbAttribute(AcGePoint3d(2, 0, 0), L"B", L"TB")}) {
            ASSERT_EQ(ref->appendAttribute(a), Acad::eOk);
            a->close();
        }
    }
    TKxAcDbOpenAcTion<AcDbEntity> ref(refId);
    AcGePoint3d at;
    double rotation = 0, height = 0;
    CString joined;
    EXPECT_TRUE(CTextManage::GetTextContent(ref.Get(), at, joined, rotation, height, 0));
    EXPECT_EQ(joined, CString(L" A B"));
    EXPECT_EQ(at, AcGePoint3d(2, 0, 0)); // the last one's
    CString first = L"untouched";
    EXPECT_TRUE(CTextManage::GetTextContent(ref.Get(), at, first, rotation, height, 1));
    EXPECT_EQ(first, CString(L"A"));
    EXPECT_EQ(CTextManage::GetTextContentGJFH(ref.Get()), CString(L" A "));
}

TEST(TextContent, SetTextContentSaysWhetherAnythingTookTheString) {
    ScopedDocument drawing;
    drawing.Layer(L"T");
    const AcDbObjectId bare = drawing.Insert(drawing.Block(L"BARE"), 0, 0, L"T");
    const AcDbObjectId tagged = drawing.Insert(drawing.Block(L"TAGGED"), 0, 0, L"T");
    const AcDbObjectId hiddenOnly = drawing.Insert(drawing.Block(L"HIDDEN"), 0, 0, L"T");
    for (auto [id, invisible] : {std::pair{tagged, false}, std::pair{hiddenOnly, true}}) {
        TKxAcDbOpenAcTion<AcDbBlockReference> ref(id, AcDb::kForWrite);
        auto* a = new AcDbAttribute(AcGePoint3d(), L"old", L"T");
        a->setInvisible(invisible);
        ref->appendAttribute(a);
        a->close();
    }
    const AcDbObjectId text = drawing.Text(0, 0, L"old", L"T");
    const AcDbObjectId mtext = drawing.MText(0, 0, L"old", L"T");
    const AcDbObjectId line = drawing.Line(0, 0, 1, 0, L"T");

    struct Case {
        AcDbObjectId id;
        int written;
        const wchar_t* reads;
    } cases[] = {
        {bare, 0, L""},     {hiddenOnly, 0, L""}, {tagged, 1, L"new"},      {text, 1, L"new"},
        {mtext, 1, L"new"}, {line, 0, L""},       {AcDbObjectId(), 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTextManage::SetTextContent(c.id, L"new"), c.written);
        EXPECT_EQ(CTextManage::GetTextContent(c.id), CString(c.reads));
    }
    // An entity open for read takes nothing.
    TKxAcDbOpenAcTion<AcDbEntity> readOnly(text);
    EXPECT_EQ(CTextManage::SetTextContent(readOnly.Get(), L"again"), 0);
}

// ---- boxes ------------------------------------------------------------------------

// The corners of a text's own box (lower left, upper left, upper right,
// lower right of the text as written), from the host's bounding points.
std::vector<AcGePoint3d> OwnBox(const AcDbText& text) {
    AcGePoint3dArray p;
    EXPECT_EQ(text.getBoundingPoints(p), Acad::eOk);
    return {p[0], p[3], p[2], p[1]};
}

TEST(TextBoxes, UprightRotatedAndMirroredTexts) {
    struct Case {
        const char* what;
        double rotation;
        bool mirrorX;
    } cases[] = {{"upright", 0, false},
                 {"30 degrees", std::numbers::pi / 6, false},
                 {"150 degrees", 5 * std::numbers::pi / 6, false},
                 {"mirrored", 0, true},
                 {"mirrored at 30 degrees", std::numbers::pi / 6, true}};
    for (const Case& c : cases) {
        AcDbText text(AcGePoint3d(1000, 500, 0), L"KZ1", AcDbObjectId(), 300, c.rotation);
        text.mirrorInX(c.mirrorX);
        AcGePoint3d corners[4];
        EXPECT_TRUE(CTextManage::GetTextBox(corners, &text)) << c.what;
        const std::vector<AcGePoint3d> own = OwnBox(text);
        // Mirroring moves the corners of the upright text; the box keeps
        // the order of the text's frame.
        for (int i = 0; i < 4; ++i) {
            bool found = false;
            for (const AcGePoint3d& p : own) {
                found = found || corners[i].distanceTo(p) < 1e-6;
            }
            EXPECT_TRUE(found) << c.what << " corner " << i;
        }
        if (!c.mirrorX) {
            for (int i = 0; i < 4; ++i)
                EXPECT_LT(corners[i].distanceTo(own[i]), 1e-6) << c.what << " corner " << i;
        }
        TextBoxData box;
        EXPECT_TRUE(CTextManage::GetTextBox(box, &text));
        EXPECT_TRUE(box.bValid);
        EXPECT_EQ(box.lineEdge[3].startPoint(), box.ptCorner[3]);
        EXPECT_EQ(box.lineEdge[3].endPoint(), box.ptCorner[0]);
        EXPECT_NEAR(box.ptCenter.x, (box.ptCorner[0].x + box.ptCorner[2].x) / 2, 1e-9);
        AcDbExtents extents;
        text.getGeomExtents(extents);
        EXPECT_EQ(box.extents.minPoint(), extents.minPoint());
    }
}

TEST(TextBoxes, VerticalTextsStartAtTheirExtentsCorner) {
    AcDbText text(AcGePoint3d(0, 0, 0), L"KZ1", AcDbObjectId(), 100, std::numbers::pi / 2);
    AcDbExtents e;
    ASSERT_EQ(text.getGeomExtents(e), Acad::eOk);
    AcGePoint3d corners[4];
    CTextManage::GetTextBox(corners, &text);
    ExpectPoint(corners[0], e.minPoint().x, e.minPoint().y);
    ExpectPoint(corners[1], e.minPoint().x, e.maxPoint().y);
    ExpectPoint(corners[2], e.maxPoint().x, e.maxPoint().y);

    AcDbMText mtext;
    mtext.setContents(L"KZ1");
    mtext.setTextHeight(100);
    mtext.setRotation(std::numbers::pi / 2);
    ASSERT_EQ(mtext.getGeomExtents(e), Acad::eOk);
    CTextManage::GetTextBox(corners, &mtext);
    ExpectPoint(corners[0], e.maxPoint().x, e.minPoint().y);
    ExpectPoint(corners[2], e.minPoint().x, e.maxPoint().y);
    AcGePoint3d centre;
    CTextManage::GetTextBoxCent(centre, &mtext);
    ExpectPoint(centre, (e.minPoint().x + e.maxPoint().x) / 2, (e.minPoint().y + e.maxPoint().y) / 2);
}

TEST(TextBoxes, ATextWithoutExtentsIsThePointAtItsPositionAndNotValid) {
    AcDbText empty(AcGePoint3d(70, 80, 5), L"", AcDbObjectId(), 100);
    AcGePoint3d corners[4] = {AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1),
                              AcGePoint3d(1, 1, 1)};
    EXPECT_FALSE(CTextManage::GetTextBox(corners, &empty));
    for (const AcGePoint3d& c : corners)
        ExpectPoint(c, 70, 80);
    TextBoxData box;
    EXPECT_FALSE(CTextManage::GetTextBox(box, &empty));
    EXPECT_FALSE(box.bValid);
    ExpectPoint(box.extents.minPoint(), 70, 80);
    ExpectPoint(box.extents.maxPoint(), 70, 80);
    ExpectPoint(box.ptCenter, 70, 80);

    AcGePoint3d centre(9, 9, 9);
    CTextManage::GetTextBoxCent(centre, static_cast<const AcDbText*>(nullptr));
    EXPECT_EQ(centre, AcGePoint3d::kOrigin);
    AcGePoint3d untouched[4];
    untouched[0].set(3, 3, 3);
    EXPECT_FALSE(CTextManage::GetTextBox(untouched, static_cast<const AcDbText*>(nullptr)));
    EXPECT_EQ(untouched[0], AcGePoint3d(3, 3, 3));
}

// A kind of text from another application that gives no copy of itself.
class KxUncopiedText : public AcDbText {
public:
    using AcDbText::AcDbText;
    AcRxObject* clone() const override { return nullptr; }
};

TEST(TextBoxes, ASlantedTextThatCannotBeCopiedHasNoBox) {
    // Its box is taken from a copy turned upright; without one it is the
    // point at its position, as for a text without extents.
    KxUncopiedText text(AcGePoint3d(70, 80, 0), L"KZ1", AcDbObjectId(), 100, std::numbers::pi / 6);
    AcGePoint3d corners[4];
    EXPECT_FALSE(CTextManage::GetTextBox(corners, &text));
    for (const AcGePoint3d& c : corners)
        ExpectPoint(c, 70, 80);
    KxUncopiedText upright(AcGePoint3d(70, 80, 0), L"KZ1", AcDbObjectId(), 100, 0);
    EXPECT_TRUE(CTextManage::GetTextBox(corners, &upright));
}

} // namespace
