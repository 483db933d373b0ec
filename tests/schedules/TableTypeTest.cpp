// Table types: the meanings a type's menu gives, the replacement of the
// foundation-top words, and the elevation names of ranges with the dialog
// that sets their values.
#include "schedules/BgReplaceDlg.h"
#include "schedules/BgReplaceSet.h"
#include "schedules/TransTableType.h"
#include "schedules/TransTableZXB.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "mfc/Resource.h"
#include "suite/GridCtrlLib/GridCtrl.h"
#include "tests/support/Drawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The decoration type with its menu call open to the test.
class OpenType : public CTransTableZXB {
public:
    using ITransTableType::SetMenuID;
};

HINSTANCE TestMenus() {
    static HINSTANCE h = kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "schedules" / "resources");
    return h;
}

TEST(TableTypes, TheDecorationMenuGivesSevenMeaningsOnce) {
    OpenType type;
    TableParams params;
    ASSERT_TRUE(type.CreateTableParams(params));
    EXPECT_EQ(type.TableName(), L"转化装修表");
    EXPECT_EQ(params.nMenuID, 224);
    EXPECT_EQ(params.nNoneID, 32768);
    EXPECT_EQ(params.nItemIDs, (AcArray<int>{32768, 32769, 32770, 32771, 32789, 32790, 32791}));
    ASSERT_EQ(params.strItemNames.GetSize(), 7);
    EXPECT_EQ(params.strItemNames[4], L"天棚");
    EXPECT_EQ(params.strItemRegexes[4], L".*棚.*|.*顶.*");
    // Asked again, the lists are not doubled.
    ASSERT_TRUE(type.CreateTableParams(params));
    EXPECT_EQ(params.strItemNames.GetSize(), 7);
    EXPECT_EQ(params.nItemIDs.length(), 7);
}

TEST(TableTypes, AOneItemMenuOrAMissingOneGivesNoMeanings) {
    OpenType type;
    TableParams params;
    params.nMenuID = 7;
    EXPECT_FALSE(type.SetMenuID(TestMenus(), 9224, params));
    EXPECT_FALSE(type.SetMenuID(TestMenus(), 9999, params));
    EXPECT_EQ(params.nMenuID, 7); // untouched
    EXPECT_TRUE(params.strItemNames.IsEmpty());
}

TEST(TableTypes, TheFoundationTopIsTheLowestFloor) {
    kxtest::ScopedProject project;
    kx::suite::FloorRow lowest;
    lowest.name = L"-1";
    lowest.bottomMm = -50;
    ASSERT_GT(project.store().AddFloor(lowest), 0);
    struct Case {
        const wchar_t* text;
        const wchar_t* reads;
    } cases[] = {
        {L"基础顶面 标高", L"-0.050标高"},
        {L"基础顶面基础顶", L"-0.050基础顶"}, // only the first word found
        {L"基础面~3.550", L"-0.050~3.550"},
        {L"3.550", L"3.550"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        ITransTableType::ReplaceJcBgString(text);
        EXPECT_EQ(text, c.reads);
    }
}

// Without a project there is no floor: nothing is replaced, the text stays.
TEST(TableTypes, WithoutFloorsTheTextStaysAsItIs) {
    CString text = L"基础顶 ~ -0.050";
    ITransTableType::ReplaceJcBgString(text);
    EXPECT_EQ(text, L"基础顶 ~ -0.050");
}

TEST(ElevationNames, RangesGiveTheirNamedSides) {
    struct Case {
        const wchar_t* text;
        bool named;
        std::vector<std::wstring> names;
    } cases[] = {
        {L"基础顶~-0.050", true, {L"基础顶"}},
        {L"-0.050~基础顶", true, {L"基础顶"}}, // the whole text: the name stays whole
        {L"-0.050~3.550", false, {}},
        {L"基础顶 -0.050", true, {L"基础顶"}}, // without its space, a range
        {L"二层～屋面", true, {L"二层", L"屋面"}},
        {L"基础顶－3.550", true, {L"基础顶"}},
        {L"3.550", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        CStringArray names;
        EXPECT_EQ(CBgReplaceSet::AddBgReplaceText(c.text, names), c.named);
        std::vector<std::wstring> got;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            got.push_back(names[i].str());
        EXPECT_EQ(got, c.names);
    }
    // A name is collected once.
    CStringArray names;
    CBgReplaceSet::AddBgReplaceText(L"基础顶~-0.050", names);
    CBgReplaceSet::AddBgReplaceText(L"基础顶~3.550", names);
    EXPECT_EQ(names.GetSize(), 1);
}

// In collection order, a shorter name inside a longer one replaces in it.
TEST(ElevationNames, NamesAreReplacedInTheirOrder) {
    CStringArray names, values;
    names.Add(L"基础");
    names.Add(L"基础顶");
    values.Add(L"-1.000");
    values.Add(L"-0.050");
    CString text = L"基础顶~3.550";
    EXPECT_TRUE(CBgReplaceSet::ReplaceBgText(names, values, text));
    EXPECT_EQ(text, L"-1.000顶~3.550");
    CStringArray none;
    EXPECT_FALSE(CBgReplaceSet::ReplaceBgText(names, none, text));
}

class ElevationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
        kx::suite::FloorRow first = project.store().FloorsByElevation().front();
        first.bottomMm = -50;
        ASSERT_TRUE(project.store().UpdateFloor(first));
        kx::suite::FloorRow second;
        second.name = L"2";
        second.bottomMm = 2950;
        second.heightMm = 3000;
        second.count = 2;
        ASSERT_GT(project.store().AddFloor(second), 0);
    }
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
};

// The values offered are the floors' bottoms (three decimals) and the top
// of the highest floor (two); a foundation name shows the lowest before it
// is touched; a typed value must be a number.
TEST_F(ElevationDialog, TheFloorsAreOfferedAndAFoundationNameStartsLowest) {
    CStringArray names, values;
    names.Add(L"基础顶");
    names.Add(L"屋面");
    values.Add(CString());
    values.Add(CString());
    CBgReplaceDlg dialog(&names, &values, nullptr);
    // The grid asks for its cells when it is shown.
    kxtest::Script({L"show", L"cell 205 1 1 \"8.95\"", L"cell 205 1 1 \"屋顶\"", L"ok"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.PickList().GetSize(), 3);
    EXPECT_EQ(dialog.PickList()[0], L"-0.050");
    EXPECT_EQ(dialog.PickList()[1], L"2.950");
    EXPECT_EQ(dialog.PickList()[2], L"8.95");
    EXPECT_EQ(values[0], L"-0.050");
    EXPECT_EQ(values[1], L"8.95");
}

TEST_F(ElevationDialog, TheWholeReplacementOnAListOfTexts) {
    CStringArray texts;
    texts.Add(L"基础顶~-0.050");
    texts.Add(L"-0.050~3.550");
    kxtest::Script({L"show", L"ok"});
    EXPECT_TRUE(CBgReplaceSet::ReplaceBgText(texts));
    EXPECT_EQ(texts[0], L"-0.050~-0.050");
    EXPECT_EQ(texts[1], L"-0.050~3.550");
}

} // namespace
