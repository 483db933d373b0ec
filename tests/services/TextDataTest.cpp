// Label records: filling from texts and multiline texts, regular-expression
// groups, boxes as parallelograms, repeats, leader chains built from loose
// lines and attached to the right label, and typing by identifier rules.

#include "services/TextData.h"

#include "tests/support/Drawing.h"
#include "db/AcDbArc.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "base/Utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using kxtest::ScopedDocument;

class LabelDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        drawing.Layer(L"LABEL");
        drawing.Layer(L"LEADER");
    }
    void TearDown() override {
        texts.DeleteAll();
        links.DeleteAll();
        chains.DeleteAll();
    }

    AcDbObjectId Text(double x, double y, const wchar_t* s, double height = 300, double rotation = 0,
                      double z = 0) {
        return drawing.Add(new AcDbText(AcGePoint3d(x, y, z), s, AcDbObjectId(), height, rotation), L"LABEL");
    }
    AcDbObjectId Line(double x0, double y0, double x1, double y1) {
        return drawing.Line(x0, y0, x1, y1, L"LEADER");
    }

    ScopedDocument drawing;
    KxArray<CTextData*> texts;
    KxArray<CTextAndLinkLine*> links;
    KxArray<LinkLine*> chains;
};

// ---- records ----------------------------------------------------------------------

TEST_F(LabelDrawing, ATextRecordTakesItsStringHeightPlaceAndSize) {
    const AcDbObjectId id = Text(100, 200, L"  KZ1 ", 300, 0, 50);
    CTextData record;
    ASSERT_TRUE(record.SetText(id, false));
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(record.strText, CString(L"KZ1"));
    EXPECT_EQ(record.dHeight, 300.0);
    EXPECT_EQ(record.ptPosition, AcGePoint3d(100, 200, 0));
    EXPECT_TRUE(record.bValid);

    // Too small to be a label's box, in either direction.
    CTextData tiny;
    ASSERT_TRUE(tiny.SetText(Text(0, 0, L".", 0.05), false));
    EXPECT_FALSE(tiny.bValid);
    AcArray<AcGePoint3d> points;
    KxArray<AcGeLineSeg3d*> lines;
    EXPECT_FALSE(tiny.GetGeomPoints(points));
    EXPECT_FALSE(tiny.GetGeomLines(lines));
    EXPECT_TRUE(points.isEmpty());

    // Neither a text nor a multiline text.
    CTextData other;
    EXPECT_FALSE(other.SetText(Line(0, 0, 10, 0), false));
    EXPECT_FALSE(other.SetText(AcDbObjectId(), false));
    EXPECT_TRUE(other.strText.IsEmpty());
    EXPECT_FALSE(other.bValid);
}

TEST_F(LabelDrawing, AMultilineTextStandsAtItsBottomLeftOrAtItsFirstLinesCentre) {
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(1000, 1000, 0));
    m->setTextHeight(100);
    m->setAttachment(AcDbMText::kMiddleCenter);
    m->setContents(L"AB\\PCDEF");
    const AcDbObjectId id = drawing.Add(m, L"LABEL");
    {
        // The drawing's defaults came with the adding.
        TKxAcDbOpenAcTion<AcDbMText> mtext(id, AcDb::kForWrite);
        mtext->setTextHeight(100);
    }

    AcDbExtents extents;
    AcGePoint3d bottomLeft, firstCentre;
    {
        TKxAcDbOpenAcTion<AcDbMText> mtext(id);
        mtext->getGeomExtents(extents);
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(mtext->explode(pieces), Acad::eOk);
        AcDbExtents first;
        static_cast<AcDbText*>(pieces[0])->getGeomExtents(first);
        firstCentre.set((first.minPoint().x + first.maxPoint().x) / 2,
                        (first.minPoint().y + first.maxPoint().y) / 2, 0);
        kx::DeleteEntities(pieces);
    }
    CTextData plain, centred;
    ASSERT_TRUE(plain.SetText(id, false));
    ASSERT_TRUE(centred.SetText(id, true));
    EXPECT_EQ(plain.strText, CString(L"AB\\PCDEF")); // formatting codes kept
    EXPECT_EQ(plain.dHeight, 100.0);
    EXPECT_NEAR(plain.ptPosition.x, extents.minPoint().x, 1e-6);
    EXPECT_NEAR(plain.ptPosition.y, extents.minPoint().y, 1e-6);
    EXPECT_NEAR(centred.ptPosition.x, firstCentre.x, 1e-6);
    EXPECT_NEAR(centred.ptPosition.y, firstCentre.y, 1e-6);
    EXPECT_TRUE(plain.bValid);
    EXPECT_NEAR(plain.extents.maxPoint().x - plain.extents.minPoint().x, 4 * 0.6 * 100, 1e-6);
}

TEST_F(LabelDrawing, MatchKeepsEveryGroupOfEveryMatch) {
    CTextData record;
    record.strText = L"KZ12a";
    EXPECT_TRUE(record.Match(L"(KZ)(\\d+)", 1));
    EXPECT_EQ(record.strMatch, CString(L"KZ"));
    ASSERT_EQ(record.arrGroups.GetSize(), 3);
    EXPECT_EQ(record.arrGroups[0], CString(L"KZ12"));
    EXPECT_EQ(record.arrGroups[2], CString(L"12"));
    EXPECT_TRUE(record.Match(L".*?(\\d+)", 1));
    EXPECT_EQ(record.arrGroups.GetSize(), 5);
    // No match, a match that does not begin with the label, a group beyond
    // the match's or below 0: nothing changes.
    for (auto [pattern, group] : {std::pair{L"LL", 0}, std::pair{L"\\d+", 0}, std::pair{L"(Z1)", 1},
                                  std::pair{L"(KZ)", 2}, std::pair{L"(KZ)", -1}})
        EXPECT_FALSE(record.Match(pattern, group)) << kx::ToUtf8(pattern) << group;
    EXPECT_EQ(record.strMatch, CString(L"12"));
    EXPECT_EQ(record.arrGroups.GetSize(), 5);
}

TEST_F(LabelDrawing, BoxesOfUprightAndSlantedTexts) {
    for (double degrees : {0.0, 90.0, 30.0, 150.0, 210.0}) {
        const double r = degrees * std::numbers::pi / 180;
        CTextData record;
        ASSERT_TRUE(record.SetText(Text(0, 0, L"KZ1", 300, r), false));
        AcArray<AcGePoint3d> p;
        ASSERT_TRUE(record.GetGeomPoints(p)) << degrees;
        ASSERT_EQ(p.length(), 4);
        const AcGePoint3d lo = record.extents.minPoint(), hi = record.extents.maxPoint();
        for (const AcGePoint3d& q : p) {
            EXPECT_GE(q.x, lo.x - 1e-6) << degrees;
            EXPECT_LE(q.x, hi.x + 1e-6) << degrees;
            EXPECT_GE(q.y, lo.y - 1e-6) << degrees;
            EXPECT_LE(q.y, hi.y + 1e-6) << degrees;
        }
        if (degrees == 0 || degrees == 90) {
            EXPECT_EQ(p[0], AcGePoint3d(lo.x, lo.y, 0));
            EXPECT_EQ(p[1], AcGePoint3d(lo.x, hi.y, 0));
            EXPECT_EQ(p[2], AcGePoint3d(hi.x, hi.y, 0));
            continue;
        }
        // Sides 0-3 and 1-2 run along the text; 0-1 and 2-3 are vertical.
        const AcGeVector3d along(std::cos(r), std::sin(r), 0);
        EXPECT_TRUE((p[3] - p[0]).isParallelTo(along)) << degrees;
        EXPECT_TRUE((p[2] - p[1]).isParallelTo(along)) << degrees;
        EXPECT_NEAR(p[0].x, p[1].x, 1e-9);
        EXPECT_NEAR(p[2].x, p[3].x, 1e-9);
        KxArray<AcGeLineSeg3d*> lines;
        ASSERT_TRUE(record.GetGeomLines(lines));
        ASSERT_EQ(lines.length(), 4);
        EXPECT_EQ(lines[3]->startPoint(), p[3]);
        EXPECT_EQ(lines[3]->endPoint(), p[0]);
        lines.DeleteAll();
    }
}

TEST_F(LabelDrawing, GatheringDropsRepeatsAndWhatThePatternMisses) {
    const AcDbObjectId a = Text(0, 0, L"KZ1");
    const AcDbObjectId b = Text(0, 0, L"KZ1");
    const AcDbObjectId c = Text(0, 0, L"kz1");
    const AcDbObjectId d = Text(900, 0, L"L1");
    const AcDbObjectId line = Line(0, 0, 10, 10);
    const AcArray<AcDbObjectId> ids{a, b, c, d, line};

    EXPECT_EQ(CTextDataGet::GetTexts(texts, ids, nullptr, 0, false, false), 5);
    texts.DeleteAll();
    EXPECT_EQ(CTextDataGet::GetTexts(texts, ids, nullptr, 0, true, false),
              4); // the line's empty record stays
    EXPECT_EQ(texts[0]->id, a);
    EXPECT_EQ(texts[1]->id, c);
    texts.DeleteAll();
    // Records with leaders drop what gives no text.
    EXPECT_EQ(CTextDataGet::GetTexts(links, ids, nullptr, 0, true, false), 3);
    // A pattern keeps what it finds, with the group asked for.
    EXPECT_EQ(CTextDataGet::GetTexts(texts, ids, L"KZ(\\d)", 1, true, false), 1);
    ASSERT_EQ(texts.length(), 1);
    EXPECT_EQ(texts[0]->strMatch, CString(L"1"));
    texts.DeleteAll();
    const CRecogniseSelSet wholeDrawing;
    EXPECT_EQ(CTextDataGet::GetTexts(texts, &wholeDrawing, L"(?i)kz", 0, false, false), 3);
}

TEST_F(LabelDrawing, AHookSuppliesTheStrings) {
    const AcDbObjectId id = Text(0, 0, L"own");
    CTextData::s_GetTextFunPtr = [](const AcDbEntity*) { return CString(L" hooked "); };
    CTextData record;
    record.SetText(id, false);
    CTextData::s_GetTextFunPtr = nullptr;
    EXPECT_EQ(record.strText, CString(L" hooked ")); // as the hook gives it
}

// ---- leader chains ----------------------------------------------------------------

TEST_F(LabelDrawing, ChainsJoinLinesEndToEndInAnyOrder) {
    // A-B, B-C and C-D given as C-D, A-B, B-C; the ends meet within 2 units.
    const AcDbObjectId cd = Line(2000, 1000, 3000, 1000);
    const AcDbObjectId ab = Line(0, 0, 1000, 0);
    const AcDbObjectId bc = Line(1001, 1.5, 2001.5, 1000);
    auto* bulged = new AcDbPolyline;
    bulged->addVertexAt(0, AcGePoint2d(5000, 0), 0.5);
    bulged->addVertexAt(1, AcGePoint2d(6000, 0), 0);
    const AcDbObjectId bulgedId = drawing.Add(bulged, L"LEADER");
    const AcDbObjectId arc = drawing.Arc(8000, 0, 100, 0, 1, L"LEADER");
    const AcDbObjectId bent = drawing.Polyline({{0, 5000, 0}, {100, 5000, 0}, {100, 5100, 0}}, L"LEADER");

    CTextDataGet::TransLinkLine(chains, AcArray<AcDbObjectId>{cd, ab, bc, bulgedId, arc, bent});
    ASSERT_EQ(chains.length(), 2);
    const LinkLine& chain = *chains[0];
    EXPECT_EQ(chain.ptStart, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(chain.ptEnd, AcGePoint3d(3000, 1000, 0));
    EXPECT_EQ(chain.nCount, 4);
    EXPECT_EQ(std::vector<AcDbObjectId>(chain.ids.begin(), chain.ids.end()),
              (std::vector<AcDbObjectId>{cd, bc, ab}));
    EXPECT_EQ(chain.segFirst.startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(chain.segFirst.endPoint(), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(chain.segLast.endPoint(), AcGePoint3d(3000, 1000, 0));
    // A polyline's end segments are its first and last pieces.
    EXPECT_EQ(chains[1]->nCount, 2);
    EXPECT_EQ(chains[1]->segFirst.endPoint(), AcGePoint3d(100, 5000, 0));
    EXPECT_EQ(chains[1]->segLast.startPoint(), AcGePoint3d(100, 5000, 0));
}

TEST_F(LabelDrawing, ALeaderGoesToTheLabelItReaches) {
    // A label of height 300 at the origin (extents 0,0 to 540,300) looks
    // within 600 of its position, then of its corners.
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        bool attached;
    } cases[] = {
        {"500 from the position", -500, 0, -500, -2000, true},
        {"700 from the position and the corners", -700, 0, -700, -2000, false},
        {"500 from the upper right corner", 1040, 300, 1040, 3000, true},
        {"700 from the upper right corner", 1240, 300, 1240, 3000, false},
    };
    for (const Case& c : cases) {
        ScopedDocument local;
        local.Layer(L"L");
        const AcDbObjectId text =
            local.Add(new AcDbText(AcGePoint3d(0, 0, 0), L"KZ1", AcDbObjectId(), 300), L"L");
        const AcDbObjectId first = local.Line(c.x0, c.y0, c.x1, c.y1, L"L");
        const AcDbObjectId second = local.Line(c.x1, c.y1, c.x1 - 3000, c.y1 - 3000, L"L");
        KxArray<CTextAndLinkLine*> records;
        EXPECT_EQ(CTextDataGet::GetTextAndLinkLine(records, AcArray<AcDbObjectId>{text},
                                                   AcArray<AcDbObjectId>{first, second}, nullptr, 0, true,
                                                   -1),
                  1);
        ASSERT_EQ(records.length(), 1);
        EXPECT_EQ(records[0]->HasLinkLine(), c.attached) << c.what;
        if (c.attached) {
            EXPECT_EQ(records[0]->pLinkLine->nCount, 3);
            ASSERT_EQ(records[0]->arrLinkPoints.length(), 2);
            EXPECT_EQ(records[0]->arrLinkPoints[0], records[0]->pLinkLine->ptStart);
        }
        records.DeleteAll();
    }
}

TEST_F(LabelDrawing, EachChainGoesToOneLabelTheNearestEndWins) {
    // Two labels near one chain: the first label takes it; a second chain
    // further away goes to the second label.
    const AcDbObjectId k1 = Text(0, 0, L"KZ1");
    const AcDbObjectId k2 = Text(0, 100, L"KZ2");
    const AcDbObjectId near = Line(-300, 0, -300, -2000);
    const AcDbObjectId far = Line(-450, 100, -450, 3000);
    EXPECT_EQ(CTextDataGet::GetTextAndLinkLine(links, AcArray<AcDbObjectId>{k1, k2},
                                               AcArray<AcDbObjectId>{far, near}, nullptr, 0, false, -1),
              2);
    ASSERT_EQ(links.length(), 2);
    ASSERT_TRUE(links[0]->HasLinkLine());
    ASSERT_TRUE(links[1]->HasLinkLine());
    EXPECT_EQ(links[0]->pLinkLine->ids[0], near);
    EXPECT_EQ(links[1]->pLinkLine->ids[0], far);

    // A positive distance sets the limit for every label, whatever its
    // height: distance + 1, and nearer than that.
    const AcDbObjectId k3 = Text(10000, 0, L"KZ3", 10);
    const AcDbObjectId l3 = Line(10000, -900, 12000, -900);
    for (auto [distance, attached] : {std::pair{898.5, false}, std::pair{899.5, true}}) {
        KxArray<CTextAndLinkLine*> wide;
        EXPECT_EQ(CTextDataGet::GetTextAndLinkLine(wide, AcArray<AcDbObjectId>{k3}, AcArray<AcDbObjectId>{l3},
                                                   nullptr, 0, false, distance),
                  1);
        EXPECT_EQ(wide[0]->HasLinkLine(), attached) << distance;
        wide.DeleteAll();
    }
}

TEST_F(LabelDrawing, AnElevatedLabelFindsItsLeaderFromACorner) {
    // The corners are measured in the plane of the chains, not at the
    // text's elevation.
    CTextAndLinkLine* record = new CTextAndLinkLine;
    ASSERT_TRUE(record->SetText(Text(0, 0, L"KZ1", 300, 0, 1000), false));
    links.append(record);
    auto* chain = new LinkLine;
    chain->ptStart.set(1040, 300, 0);
    chain->ptEnd.set(1040, 3000, 0);
    chain->nCount = 2;
    chain->segFirst.set(chain->ptStart, chain->ptEnd);
    chain->segLast = chain->segFirst;
    chains.append(chain);
    CTextDataGet::CreateLinkLine(links, chains, -1);
    EXPECT_TRUE(record->HasLinkLine());
    EXPECT_TRUE(chains.isEmpty()); // taken: the record owns it now
}

TEST_F(LabelDrawing, ACopyOfARecordHasAChainOfItsOwn) {
    CTextAndLinkLine original;
    original.pLinkLine = new LinkLine;
    original.pLinkLine->nCount = 2;
    CTextAndLinkLine copy(original);
    ASSERT_TRUE(copy.HasLinkLine());
    EXPECT_NE(copy.pLinkLine, original.pLinkLine);
    CTextAndLinkLine assigned;
    assigned = original;
    EXPECT_NE(assigned.pLinkLine, original.pLinkLine);
    EXPECT_EQ(assigned.pLinkLine->nCount, 2);
    CTextAndLinkLine plain((CTextData()));
    EXPECT_FALSE(plain.HasLinkLine());
}

// ---- component types --------------------------------------------------------------

TEST_F(LabelDrawing, RulesTypeTheLabelsTheyMatchAndDropTheRest) {
    Text(0, 0, L"KZ1");
    Text(3000, 0, L"Z2");
    Text(6000, 0, L"L3");
    Line(-300, 0, -300, -2000);
    SymbolTypeParam kz, z;
    kz.nType = 201;
    kz.strRegex = L"^KZ(\\d+)$";
    z.nType = 202;
    z.strRegex = L"^K?Z(\\d+)$";
    KxArray<SymbolTypeParam*> rules{&kz, &z};
    const CRecogniseSelSet wholeDrawing;
    EXPECT_EQ(CTextDataGet::GetSymbolType(links, &wholeDrawing, rules, 1, true), 2);
    ASSERT_EQ(links.length(), 2);
    EXPECT_EQ(links[0]->strText, CString(L"KZ1"));
    EXPECT_EQ(links[0]->nGJType, 201); // the first rule that matches
    EXPECT_EQ(links[0]->strMatch, CString(L"1"));
    EXPECT_TRUE(links[0]->HasLinkLine());
    EXPECT_EQ(links[1]->nGJType, 202);
    EXPECT_FALSE(links[1]->HasLinkLine());

    // Without rules nothing is typed or dropped.
    KxArray<CTextAndLinkLine*> all;
    EXPECT_EQ(CTextDataGet::GetSymbolType(all, &wholeDrawing, KxArray<SymbolTypeParam*>(), 1, true), 3);
    EXPECT_EQ(all[2]->nGJType, 0);
    all.DeleteAll();
}

// The column code's rule for an identifier: the label is the identifier with
// what stands before it, or, written with a leading "@", the label begins
// with the identifier. The identifier goes in verbatim.
SymbolTypeParam ColumnRule(int type, const wchar_t* identifier) {
    SymbolTypeParam rule;
    rule.nType = type;
    rule.strSymbol = identifier;
    rule.strRegex.Format(L"(.*?%s[\\w\\-\\*]*\\b)\\s*.*", identifier);
    if (rule.strRegex.Find(L"(.*?@") == 0)
        rule.strRegex = L"(" + rule.strRegex.Mid(5);
    return rule;
}

TEST_F(LabelDrawing, RulesWithAndWithoutTheLeadingAtNameTheLabel) {
    struct Case {
        const wchar_t* label;
        const wchar_t* plain; // the name under the rule "KZ"; null: dropped
        const wchar_t* at;    // under "@KZ"
    } cases[] = {
        {L"KZ1 500x500", L"KZ1", L"KZ1"},
        {L"WKZ2", L"WKZ2", nullptr}, // with "@" the label must begin with the identifier
        {L"2-KZ-3 600", L"2-KZ-3", nullptr},
        {L"KZ-3a 600", L"KZ-3a", L"KZ-3a"},
        {L"kz4", nullptr, nullptr}, // letter case counts
        {L"Z5", nullptr, nullptr},
    };
    for (const wchar_t* identifier : {L"KZ", L"@KZ"}) {
        SCOPED_TRACE(kx::ToUtf8(identifier));
        const bool anchored = identifier[0] == L'@';
        SymbolTypeParam rule = ColumnRule(201, identifier);
        EXPECT_EQ(rule.strRegex,
                  CString(anchored ? L"(KZ[\\w\\-\\*]*\\b)\\s*.*" : L"(.*?KZ[\\w\\-\\*]*\\b)\\s*.*"));
        KxArray<SymbolTypeParam*> rules{&rule};
        KxArray<CTextAndLinkLine*> records;
        for (const Case& c : cases) {
            auto* record = new CTextAndLinkLine;
            record->strText = c.label;
            records.append(record);
        }
        CTextDataGet::SetGJType(records, rules, 1);
        std::vector<std::wstring> named, expected;
        for (const CTextAndLinkLine* record : records) {
            EXPECT_EQ(record->nGJType, 201);
            named.emplace_back(record->strMatch.GetString());
        }
        for (const Case& c : cases)
            if (const wchar_t* name = anchored ? c.at : c.plain)
                expected.emplace_back(name);
        EXPECT_EQ(named, expected);
        records.DeleteAll();
    }
}

TEST_F(LabelDrawing, ARuleThatIsNoExpressionMatchesNothing) {
    // An identifier typed with a bracket makes a broken expression: it
    // types no label, and the rules after it still do.
    SymbolTypeParam broken = ColumnRule(201, L"KZ(");
    SymbolTypeParam plain = ColumnRule(202, L"Z");
    KxArray<CTextAndLinkLine*> records;
    for (const wchar_t* label : {L"KZ(1", L"Z2"}) {
        auto* record = new CTextAndLinkLine;
        record->strText = label;
        records.append(record);
    }
    CTextData lone;
    lone.strText = L"KZ(1";
    EXPECT_FALSE(lone.Match(broken.strRegex, 1));
    EXPECT_TRUE(lone.arrGroups.IsEmpty());

    CTextDataGet::SetGJType(records, KxArray<SymbolTypeParam*>{&broken, &plain}, 1);
    ASSERT_EQ(records.length(), 2);
    EXPECT_EQ(records[0]->nGJType, 202);
    EXPECT_EQ(records[0]->strMatch, CString(L"KZ"));
    EXPECT_EQ(records[1]->strMatch, CString(L"Z2"));
    records.DeleteAll();

    // The broken rule alone types nothing: every label goes.
    records.append(new CTextAndLinkLine);
    records[0]->strText = L"KZ(1";
    CTextDataGet::SetGJType(records, KxArray<SymbolTypeParam*>{&broken}, 1);
    EXPECT_TRUE(records.isEmpty());
}

} // namespace
