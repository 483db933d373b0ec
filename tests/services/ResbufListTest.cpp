// Filter chains: item order, ownership of handed-in chains, and names from a
// drawing taken literally.

#include "services/ResbufList.h"

#include "base/Utf.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "ed/Acut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// (group, text or number) of each item in chain order.
std::vector<std::pair<int, std::wstring>> Items(const resbuf* rb) {
    std::vector<std::pair<int, std::wstring>> items;
    for (; rb; rb = rb->rbnext) {
        if (kx::ResultKindOfCode(rb->restype) == kx::ResultKind::String)
            items.emplace_back(rb->restype, rb->resval.rstring);
        else
            items.emplace_back(rb->restype, std::to_wstring(rb->resval.rint));
    }
    return items;
}

using ItemList = std::vector<std::pair<int, std::wstring>>;

CStringArray Names(std::initializer_list<const wchar_t*> names) {
    CStringArray a;
    for (const wchar_t* n : names)
        a.Add(n);
    return a;
}

TEST(ResbufList, ItemsComeInReverseOrderOfTheCalls) {
    CResbufList list;
    EXPECT_EQ(list.GetList(), nullptr);
    EXPECT_TRUE(list.AddLayer(L"WALL"));
    EXPECT_TRUE(list.AddEntityType(L"LINE"));
    EXPECT_TRUE(list.AddColorIndex(3));
    EXPECT_TRUE(list.AddTextContent(L"M*"));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{1, L"M*"}, {62, L"3"}, {0, L"LINE"}, {8, L"WALL"}}));
    list.ReleaseList();
    EXPECT_EQ(list.GetList(), nullptr);
    list.ReleaseList(); // nothing to release
}

TEST(ResbufList, LayerListsBecomeOneItem) {
    CResbufList list;
    const CStringArray none;
    EXPECT_TRUE(list.AddLayers(&none));
    EXPECT_EQ(list.GetList(), nullptr);
    const CStringArray one = Names({L"A"});
    EXPECT_TRUE(list.AddLayers(&one));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{8, L"A"}}));
    list.ReleaseList();
    const CStringArray three = Names({L"A", L"b", L"墙"});
    EXPECT_TRUE(list.AddLayers(&three));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{8, L"A,b,墙"}}));
    EXPECT_EQ(list.UniteString(&three), L"A,b,墙");
    list.ReleaseList();
    // A pick list holds a layer once per entity picked on it: the filter
    // names each layer once, in the order first picked, however many
    // thousands of edges were picked (every entity a scan meets is matched
    // against every name).
    const CStringArray picked = Names({L"WALL", L"WALL", L"墙", L"WALL", L"墙", L"wall"});
    EXPECT_TRUE(list.AddLayers(&picked));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{8, L"WALL,墙,wall"}}));
}

TEST(ResbufList, NamesFromADrawingAreTakenLiterally) {
    struct Case {
        const wchar_t* name;
        const wchar_t* escaped;
    };
    const Case cases[] = {
        {L"墙#1", L"墙`#1"}, {L"A@B", L"A`@B"},   {L"[X]", L"`[X`]"},     {L"~NOT", L"`~NOT"},
        {L"a,b", L"a`,b"},   {L"*.?", L"`*`.`?"}, {L"x-y`z", L"x`-y``z"}, {L"PLAIN", L"PLAIN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CResbufList::EscapeWildcard(c.name), c.escaped) << kx::ToUtf8(c.name);
        // The escaped name matches the name itself and nothing the raw one would.
        EXPECT_EQ(acutWcMatchEx(c.name, CResbufList::EscapeWildcard(c.name), true), RTNORM)
            << kx::ToUtf8(c.name);
    }
    EXPECT_EQ(acutWcMatchEx(L"墙21", CResbufList::EscapeWildcard(L"墙#1"), true), RTERROR);

    CResbufList list;
    list.AddLayer(L"墙#1");
    list.AddBlockName(L"门*");
    list.AddLineType(L"DASH?");
    const CStringArray layers = Names({L"a,b", L"C#"});
    list.AddLayers(&layers);
    EXPECT_EQ(Items(list.GetList()),
              (ItemList{{8, L"a`,b,C`#"}, {6, L"DASH`?"}, {2, L"门`*"}, {8, L"墙`#1"}}));
    // Real patterns keep their wildcards.
    CResbufList patterns;
    patterns.AddLayerPattern(L"A*,B#");
    patterns.AddBlockNamePattern(L"门*");
    patterns.AddLineTypePattern(L"DASH?");
    EXPECT_EQ(Items(patterns.GetList()), (ItemList{{6, L"DASH?"}, {2, L"门*"}, {8, L"A*,B#"}}));
}

TEST(ResbufList, HandedInChainsKeepTheirOrder) {
    CResbufList list;
    list.AddToListEnd(acutBuildList(-4, L"<or", 62, 1, 62, 2, -4, L"or>", RTNONE));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{-4, L"<or"}, {62, L"1"}, {62, L"2"}, {-4, L"or>"}}));
    list.AddColorIndex(5);
    list.AddToListEnd(acutBuildList(8, L"END", RTNONE));
    list.AddToList(acutBuildList(8, L"S1", 8, L"S2", RTNONE));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{8, L"S1"},
                                               {8, L"S2"},
                                               {62, L"5"},
                                               {-4, L"<or"},
                                               {62, L"1"},
                                               {62, L"2"},
                                               {-4, L"or>"},
                                               {8, L"END"}}));
    list.AddToList(nullptr);
    list.AddToListEnd(nullptr);
    EXPECT_EQ(Items(list.GetList()).size(), 8u);

    resbuf* three = acutBuildList(8, L"A", 62, 1, RTDXF0, L"ARC", RTNONE);
    EXPECT_EQ(CResbufList::TailOfResbufChain(three)->restype, 0); // the entity type is group 0
    EXPECT_EQ(CResbufList::TailOfResbufChain(nullptr), nullptr);
    CResbufList owned(three);
    owned.AddToListEnd(acutBuildList(2, L"B", RTNONE));
    EXPECT_EQ(Items(owned.GetList()), (ItemList{{8, L"A"}, {62, L"1"}, {0, L"ARC"}, {2, L"B"}}));
    CResbufList empty(nullptr);
    empty.AddColorIndex(7);
    empty.AddToListEnd(acutBuildList(62, 8, RTNONE));
    EXPECT_EQ(Items(empty.GetList()), (ItemList{{62, L"7"}, {62, L"8"}}));
}

TEST(ResbufList, EntityTypesComeFromTheClass) {
    CResbufList list;
    EXPECT_FALSE(list.AddEntity(AcDbCurve::desc())); // a class without a DXF name
    EXPECT_FALSE(list.AddEntity(static_cast<const AcRxClass*>(nullptr)));
    EXPECT_EQ(list.GetList(), nullptr);
    const AcDbLine line;
    EXPECT_TRUE(list.AddEntity(&line));
    EXPECT_TRUE(list.AddEntity(AcDbBlockReference::desc()));
    EXPECT_EQ(Items(list.GetList()), (ItemList{{0, L"INSERT"}, {0, L"LINE"}}));
}

} // namespace
