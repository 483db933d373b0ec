// Pick lists: the pick loops run through scripted selections, the list box
// and list control they fill, and their settings files in the project
// folder, saved and read back.

#include "services/PickUpManage.h"

#include "tests/support/Drawing.h"
#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "mfc/Controls.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using kxtest::Handles;
using kxtest::ScopedDocument;
using kxtest::Script;

// The copy keeps order and repeats, so comparing two results checks both; a plain vector also lets
// gtest print the items when a check fails.
std::vector<std::wstring> Texts(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (const CString& s : a)
        out.push_back(s.str());
    return out;
}

// Order and repeats are kept here too, so a comparison fails when an entity is recorded twice or
// out of turn.
std::vector<AcDbObjectId> Ids(const AcArray<AcDbObjectId>& a) {
    return std::vector<AcDbObjectId>(a.begin(), a.end());
}

// The assertion only leaves this helper: a failed open marks the test as failed, but the caller
// goes on with the old colour.
void SetColorIndex(AcDbObjectId id, int index) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_TRUE(e);
    e->setColorIndex(static_cast<Adesk::UInt16>(index));
}

// This reads the entity's own visibility and not the state of its layer, so an entity on a layer
// that is off can still report visible. The id must be one that opens.
AcDb::Visibility VisibilityOf(AcDbObjectId id) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id);
    return e->visibility();
}

std::string Utf8(const CString& s) {
    return kx::ToUtf8(s.str());
}

// A drawing as the current document, a project folder, and a window that
// parents the list box and list control the lists fill.
class PickDrawing : public ::testing::Test {
protected:
    // The layers have to be there before any test draws on them, and the parent window before the
    // two child controls. A failed assertion here skips the test body, while TearDown still runs.
    void SetUp() override {
        project = kxtest::ScratchDir() / "project";
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(project, message)) << kx::ToUtf8(message);
        for (const wchar_t* layer : {L"A", L"B", L"C"})
            drawing.Layer(layer);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        // The multiple-selection style is needed by the tests that mark several items with SetSel,
        // which does nothing useful on a single-selection list box.
        ASSERT_TRUE(
            listBox.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 0, 100, 100), &parent, 10));
        // The width of 158 is chosen for the column checks: less 8 it leaves 150, which divides
        // evenly into 100 and 50.
        ASSERT_TRUE(listCtrl.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 158, 100), &parent, 11));
    }
    // Scripted answers and the open project outlive the fixture object, so both are dropped here;
    // an answer left unread would otherwise be taken by the next test.
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        kx::suite::CloseProject();
    }

    std::string File(const char* name) const { return kxtest::ReadFile(project / name); }
    void WriteFile(const char* name, const std::string& text) const {
        kxtest::WriteFile(project / name, text);
    }

    kx::ed::CommandLineCapture commandLine;
    ScopedDocument drawing;
    fs::path project;
    // The parent is declared before its two child controls, so they are destroyed before it.
    CWnd parent;
    CListBox listBox;
    CListCtrl listCtrl;
};

// ---- layer lists ------------------------------------------------------------------

TEST_F(PickDrawing, PickingKeepsEachEntityOnceAndHidesWhatWasPicked) {
    const AcDbObjectId a1 = drawing.Line(0, 0, 100, 0, L"A");
    const AcDbObjectId a2 = drawing.Line(0, 50, 100, 50, L"A");
    const AcDbObjectId b1 = drawing.Line(0, 100, 100, 100, L"B");
    // This reference lies on layer A but is never picked. It shows whether the loop gives back
    // everything on a picked layer, and not just the picked entities.
    const AcDbObjectId refA = drawing.Insert(drawing.Block(L"BLK"), 500, 0, L"A");
    const AcDbObjectId refC = drawing.Insert(drawing.Block(L"BLK2"), 900, 0, L"C");
    CPickUpManage list(L"ZX");
    // One pick or window at a time; the second pick of layer A finds it
    // off, so it ends the loop.
    Script({Handles({a1, a2}), Handles({b1}), Handles({a1}), Handles({b1})});
    list.PickUp(L"\n提取轴线:");
    // The two lists count differently: the pick layers name each layer once, while the layers have
    // one item for each picked entity. Here a1, a2 and b1 give A, B in the first and A, A, B in
    // the second.
    EXPECT_EQ(Texts(list.GetPickLayers()), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(Texts(list.GetLayers()), (std::vector<std::wstring>{L"A", L"A", L"B"}));
    EXPECT_EQ(Ids(list.GetIds()), (std::vector<AcDbObjectId>{a1, a2, b1}));
    // The editor refused the third pick: its entity was hidden.
    EXPECT_NE(commandLine.Text().find(L"不可见"), std::wstring::npos) << kx::ToUtf8(commandLine.Text());
    EXPECT_FALSE(CEntityOper::IsLayerOff(L"A"));
    EXPECT_EQ(VisibilityOf(refA), AcDb::kVisible);
    // Only lines have been picked so far; the block reference on layer A was never selected and
    // must not count.
    EXPECT_FALSE(list.HasInsert());

    // The next loop starts with the earlier layers hidden, and ends with
    // them back; an entity picked again is kept once.
    Script({Handles({refC}), Handles({refC}), L""});
    CPickUpManage::PickEntity(listBox, list, L"\n提取:");
    EXPECT_EQ(Texts(list.GetPickLayers()), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // Three lines from the first loop plus refC make four, so a new loop adds to the earlier picks
    // and does not replace them.
    EXPECT_EQ(list.GetIds().length(), 4);
    EXPECT_TRUE(list.HasInsert());
    EXPECT_FALSE(CEntityOper::IsLayerOff(L"B"));
    EXPECT_EQ(VisibilityOf(refA), AcDb::kVisible);
    ASSERT_EQ(listBox.GetCount(), 3);
    CString shown;
    listBox.GetText(2, shown);
    EXPECT_EQ(shown, CString(L"C"));

    AcArray<int> colors;
    // The colour is changed after the picking, and the list still reports 5 for a2: colours are
    // read from the entities at the call, not remembered from the pick. The results follow the
    // order of the ids a1, a2, b1, refC, and 256 stands for by layer.
    SetColorIndex(a2, 5);
    list.GetColorIndexs(colors);
    EXPECT_EQ(std::vector<int>(colors.begin(), colors.end()), (std::vector<int>{256, 5, 256, 256}));
    double length = 0;
    EXPECT_TRUE(list.GetCommonMaxLen(length)); // the three lines; the empty block has no extents
    EXPECT_DOUBLE_EQ(length, 100.0);

    // Forgetting a layer forgets every picked entity.
    list.DeleteLayer(L"A");
    EXPECT_EQ(Texts(list.GetPickLayers()), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(Texts(list.GetLayers()), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_TRUE(list.GetIds().isEmpty());
    // With no picked entity left there is nothing to measure, which is reported as failure and not
    // as a length of zero.
    EXPECT_FALSE(list.GetCommonMaxLen(length));
}

TEST_F(PickDrawing, ListsCopyDeleteAndTakeLayersByName) {
    const AcDbObjectId a1 = drawing.Line(0, 0, 100, 0, L"A");
    const AcDbObjectId b1 = drawing.Line(0, 100, 100, 100, L"B");
    CPickUpManage named(L"N");
    // The text is split at each bar into X, A, X and an empty tail. The repeated X and the empty
    // piece add nothing, so two items remain.
    CPickUpManage::AddNewLayer(L"X|A|X|", named, listBox);
    EXPECT_EQ(listBox.GetCount(), 2); // X and A, each once
    // Of the four ids only a1 and b1 are taken: the second a1 is a repeat and the last id is null.
    // Their layers A and B are appended to X and A, even though A is already there by name.
    named.AddEntity(AcArray<AcDbObjectId>{a1, b1, a1, AcDbObjectId()});
    EXPECT_EQ(Texts(named.GetLayers()), (std::vector<std::wstring>{L"X", L"A", L"A", L"B"}));
    // The layer of the deleted entity goes, not the one added by name.
    named.DeleteEntity(a1);
    EXPECT_EQ(Texts(named.GetLayers()), (std::vector<std::wstring>{L"X", L"A", L"B"}));
    EXPECT_EQ(Ids(named.GetIds()), (std::vector<AcDbObjectId>{b1}));

    // Assigning picked entities reads their layers again; the name stays.
    CPickUpManage copy(L"C");
    copy = named;
    EXPECT_EQ(copy.GetName(), CString(L"C"));
    // Only b1 is still picked in the source, so its layer B is the whole result; X and A, which
    // were added by name, are not carried over.
    EXPECT_EQ(Texts(copy.GetLayers()), (std::vector<std::wstring>{L"B"}));
    CPickUpManage byName(L"D");
    CPickUpManage onlyNames(L"E");
    onlyNames.AddToLayer(L"Q");
    onlyNames.AddToDifferentLayer(L"Q");
    // The source has no picked entities to read layers from, so here the names themselves are
    // copied.
    byName = onlyNames;
    EXPECT_EQ(Texts(byName.GetPickLayers()), (std::vector<std::wstring>{L"Q"}));

    // The selected items of the list box go, the last selected first.
    listBox.ResetContent();
    CPickUpManage layers(L"L");
    CPickUpManage::AddNewLayer(L"L0|L1|L2|L3", layers, listBox);
    for (int i : {0, 2, 3})
        listBox.SetSel(i, TRUE);
    CButton del;
    ASSERT_TRUE(del.Create(L"删除", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 12));
    CPickUpManage::SetDelButtonState(listBox, del);
    EXPECT_TRUE(del.IsWindowEnabled());
    // Going from the last selected item to the first keeps the remaining indexes valid. Of 0, 2
    // and 3, removing 0 first would move L2 and L3 to 1 and 2, and the wrong items would go.
    CPickUpManage::DeleteCurSelLayer(listBox, layers);
    EXPECT_EQ(Texts(layers.GetPickLayers()), (std::vector<std::wstring>{L"L1"}));
    ASSERT_EQ(listBox.GetCount(), 1);
    // The selection went with the deleted items, so the button has to be set again after each
    // deletion.
    CPickUpManage::SetDelButtonState(listBox, del);
    EXPECT_FALSE(del.IsWindowEnabled());

    // A single-selection list box has its current item selected.
    CListBox single;
    // Without the multiple-selection style Windows answers a query for the selected items with an
    // error, so both the button state and the deletion have to use the current item.
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 13));
    CPickUpManage::SetPickLayers(single, layers);
    CPickUpManage::AddNewLayer(L"L5", layers, single);
    // SetPickLayers put L1 at index 0 and AddNewLayer put L5 after it, so the current item is L5
    // and L1 must survive.
    single.SetCurSel(1);
    CPickUpManage::SetDelButtonState(single, del);
    EXPECT_TRUE(del.IsWindowEnabled());
    CPickUpManage::DeleteCurSelLayer(single, layers);
    EXPECT_EQ(Texts(layers.GetPickLayers()), (std::vector<std::wstring>{L"L1"}));
    EXPECT_EQ(single.GetCount(), 1);
}

TEST_F(PickDrawing, LayerListsRoundTripThroughCADPickLayer) {
    CPickUpManage list(L"ZX");
    list.AddToDifferentLayer(L"轴线");
    list.AddToDifferentLayer(L"AXIS 2");
    // The list is stored under its own name as the key in a section shared by such lists, with the
    // layers joined by semicolons. Two lists of the same name would therefore share one entry.
    EXPECT_TRUE(list.SaveData());
    EXPECT_NE(File("CADPickLayer.ini").find("[PickUpLayer]\nZX=轴线;AXIS 2\n"), std::string::npos)
        << File("CADPickLayer.ini");
    // Blanks around items and empty items go when reading.
    WriteFile("CADPickLayer.ini", "[PickUpLayer]\nZX= 轴线 ;;AXIS 2;\n");
    CPickUpManage read(L"ZX");
    // The old entry shows that reading replaces what the list held and does not add to it.
    read.AddToLayer(L"stale");
    EXPECT_TRUE(read.ReadData());
    EXPECT_EQ(Texts(read.GetPickLayers()), (std::vector<std::wstring>{L"轴线", L"AXIS 2"}));
    EXPECT_EQ(Texts(read.GetLayers()), Texts(read.GetPickLayers()));

    CPickUpManage unnamed;
    unnamed.AddToLayer(L"X");
    // Without a name there is no key to look up, so reading fails; the list is emptied all the
    // same, and a caller cannot count on its old layers after a failed read.
    EXPECT_FALSE(unnamed.ReadData());
    EXPECT_TRUE(unnamed.GetLayers().IsEmpty());
    EXPECT_FALSE(unnamed.SaveData());

    // The write functions return 1 when the value was stored and 0 when it was not, and the last
    // argument of the read functions is the answer for a missing key.
    EXPECT_EQ(CPickUpManage::WriteTransIniInt(L"BoardSection", L"Thick", 120), 1);
    EXPECT_EQ(CPickUpManage::GetTransIniInt(L"BoardSection", L"Thick", 0), 120);
    EXPECT_EQ(CPickUpManage::WriteTransIniString(L"BoardSection", L"Name", L"板"), 1);
    EXPECT_EQ(CPickUpManage::GetTransIniString(L"BoardSection", L"Name"), CString(L"板"));
    EXPECT_EQ(CPickUpManage::GetTransIniString(L"BoardSection", L"None", L"d"), CString(L"d"));
}

TEST_F(PickDrawing, WithoutAProjectNothingIsReadOrWritten) {
    kx::suite::CloseProject();
    // The preset text shows that a failed call leaves the caller's path as it was.
    CString path = L"untouched";
    EXPECT_FALSE(CPickUpManage::GetFile(path));
    EXPECT_EQ(path, CString(L"untouched"));
    CPickUpManage list(L"ZX");
    list.AddToDifferentLayer(L"A");
    EXPECT_FALSE(list.SaveData());
    EXPECT_FALSE(list.ReadData());
    CPickUpLayerColor colors(L"QX");
    EXPECT_FALSE(colors.SaveData());
    EXPECT_FALSE(colors.ReadData());
    // With no file to read, the caller's own default comes back, just as for a missing key.
    EXPECT_EQ(CPickUpManage::GetTransIniInt(L"S", L"K", 7), 7);
    EXPECT_EQ(CPickUpManage::WriteTransIniInt(L"S", L"K", 1), 0);
    EXPECT_EQ(CPickUpManage::GetTransIniString(L"S", L"K"), CString());
    EXPECT_EQ(CPickUpManage::WriteTransIniString(L"S", L"K", L"v"), 0);
    TcxxDataArray records;
    TcxxData record{L"Text", L"A|"};
    records.Add(&record);
    EXPECT_FALSE(CPickUpManage::Save(records, L"ZHZW"));
}

TEST(PickNumbers, SetNumTakesDigitsOnly) {
    // Empty text counts as 0, and leading zeros are dropped. Signs, blanks and full-width digits
    // are refused. 2147483647 is the largest int; one more is refused and does not wrap round.
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {{L"120", true, 120},        {L"", true, 0},
                 {L"007", true, 7},          {L"2147483647", true, 2147483647},
                 {L"2147483648", false, -1}, {L"12a", false, -1},
                 {L"-1", false, -1},         {L" 1", false, -1},
                 {L"１", false, -1}};
    for (const Case& c : cases) {
        // The start value of -1 cannot come from accepted text, so finding it afterwards proves
        // that refused text leaves the output alone.
        int value = -1;
        EXPECT_EQ(CPickUpManage::SetNum(c.text, value), c.ok) << kx::ToUtf8(c.text);
        EXPECT_EQ(value, c.value) << kx::ToUtf8(c.text);
    }
}

// ---- settings lists ---------------------------------------------------------------

TEST_F(PickDrawing, SettingsListsRoundTripThroughPublicGJ) {
    // These records live on the stack and the array holds only pointers to them, so they must
    // outlast the calls to Save and must not be deleted.
    TcxxData text{L"Text", L"A|B|"}, line{L"Line", L"A|B"}, none{L"None", L""};
    TcxxDataArray records;
    for (TcxxData* r : {&text, &line, &none})
        records.Add(r);
    ASSERT_TRUE(fs::exists(project / "PublicGJ.ini")); // a new project has it, empty
    // Each record gets a section of its own, named after the list and the record's index: ZHZW_0,
    // ZHZW_1 and ZHZW_2. Read looks for the same names.
    EXPECT_TRUE(CPickUpManage::Save(records, L"ZHZW"));
    const std::string file = File("PublicGJ.ini");
    // Only a closing "|" goes.
    EXPECT_NE(file.find("[ZHZW_0]\nTcxxType=Text\nTcxxString=A|B\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[ZHZW_1]\nTcxxType=Line\nTcxxString=A|B\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[ZHZW_2]\nTcxxType=None\nTcxxString=\n"), std::string::npos) << file;

    TcxxDataArray read;
    CPickUpManage::Read(read, L"ZHZW");
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[0]->strType, CString(L"Text"));
    // The closing bar was dropped on saving and is not put back, so A|B| returns as A|B and can no
    // longer be told from the second record's value.
    EXPECT_EQ(read[0]->strValue, CString(L"A|B"));
    // Read allocates the records with new and hands them to the caller, who has to delete them.
    for (TcxxData* r : read)
        delete r;

    // Reading stops at the first missing index; a record without a type is skipped.
    WriteFile("PublicGJ.ini", "[VNZHL_0]\nTcxxType=T0\nTcxxString=v0\n[VNZHL_1]\nTcxxString=v1\n"
                              "[VNZHL_2]\nTcxxType=T2\n[VNZHL_4]\nTcxxType=T4\n");
    TcxxDataArray gapped;
    CPickUpManage::Read(gapped, L"VNZHL");
    // Index 0 is read, 1 has no type and is skipped, 2 is read with an empty value, and the
    // missing 3 ends the search before 4 is reached. That leaves T0 and T2.
    ASSERT_EQ(gapped.GetSize(), 2);
    EXPECT_EQ(gapped[1]->strType, CString(L"T2"));
    EXPECT_EQ(gapped[1]->strValue, CString());
    for (TcxxData* r : gapped)
        delete r;

    // The module never creates the file.
    fs::remove(project / "PublicGJ.ini");
    EXPECT_FALSE(CPickUpManage::Save(records, L"ZHZW"));
    EXPECT_FALSE(fs::exists(project / "PublicGJ.ini"));
    TcxxDataArray nothing;
    CPickUpManage::Read(nothing, L"ZHZW");
    EXPECT_EQ(nothing.GetSize(), 0);
}

// ---- layer and colour lists -------------------------------------------------------

class ColorDrawing : public PickDrawing {
protected:
    // The four lines differ so that each flag can be told apart: red and blue share a layer but
    // not a colour, red and redOnB share a colour but not a layer, and redToo matches red in both.
    void SetUp() override {
        PickDrawing::SetUp();
        red = drawing.Line(0, 0, 100, 0, L"A");
        SetColorIndex(red, 1);
        blue = drawing.Line(0, 100, 100, 100, L"A");
        SetColorIndex(blue, 5);
        redToo = drawing.Line(0, 200, 100, 200, L"A");
        SetColorIndex(redToo, 1);
        redOnB = drawing.Line(0, 300, 100, 300, L"B");
        SetColorIndex(redOnB, 1);
    }
    AcDbObjectId red, blue, redToo, redOnB;
    // A selection set that has been given no selection covers the whole drawing, so the search for
    // likes reaches all four lines.
    const CRecogniseSelSet wholeDrawing;
};

TEST_F(ColorDrawing, EntriesFollowTheFlagsAndTheirLikesAreHiddenWhilePicking) {
    // By layer alone, picking red hides all of layer A, so blue can no longer be picked and one
    // entry remains. With the colour counted blue stays visible and gives a second entry. By
    // colour alone the layer part of the shown text is empty, which leaves the leading comma.
    struct Case {
        int useLayer, useColor;
        int entries;
        const char* shown;
    } cases[] = {{1, 0, 1, "A"}, {1, 1, 2, "A,1;A,5"}, {0, 1, 2, ",1;,5"}};
    for (const Case& c : cases) {
        CPickUpLayerColor list(L"QX");
        // The flags are set before the picking because they decide which entities are hidden after
        // each pick.
        list.SetIsUseLayer(c.useLayer);
        list.SetIsUseColor(c.useColor);
        Script({Handles({red}), Handles({blue}), L""});
        EXPECT_EQ(list.PickUpLayerColor(L"\n提取:", wholeDrawing), c.entries) << c.shown;
        CString shown;
        EXPECT_TRUE(list.GetShowString(shown));
        EXPECT_EQ(Utf8(shown), c.shown);
        EXPECT_EQ(VisibilityOf(redToo), AcDb::kVisible); // shown again after the loop
    }

    // With a red entry, the red lines are hidden while the user picks: a
    // pick of one finds nothing.
    CPickUpLayerColor list(L"QX");
    list.SetIsUseLayer(0);
    Script({Handles({red}), L""});
    list.PickUpLayerColor(L"\n提取:", wholeDrawing);
    Script({Handles({redOnB}), Handles({blue}), L""});
    // The entry of the first run hides redOnB from the start, as layers do not count. That pick
    // finds nothing and ends the loop before blue is reached, so the count stays at one.
    EXPECT_EQ(list.PickUpLayerColor(L"\n提取:", wholeDrawing), 1);
    EXPECT_EQ(VisibilityOf(redOnB), AcDb::kVisible);

    // Two entries that differ only in colour select the same entities twice
    // once colours no longer count.
    CPickUpLayerColor both(L"QX");
    Script({Handles({red}), Handles({blue}), L""});
    both.PickUpLayerColor(L"\n提取:", wholeDrawing);
    AcArray<AcDbObjectId> same;
    // The entry A,1 finds red and redToo, and A,5 finds blue; redOnB is on another layer and
    // matches neither.
    EXPECT_EQ(both.GetAllCurPickSameObject(same, wholeDrawing), 3); // red, redToo; blue
    both.SetIsUseColor(0);
    same.removeAll();
    // Each of the two entries now matches all three lines on layer A, and the results are not
    // merged: 2 times 3 is 6. A caller that needs distinct entities has to remove the repeats.
    EXPECT_EQ(both.GetAllCurPickSameObject(same, wholeDrawing), 6);
    // Both entries match blue at this point, and a single show call must still bring it back.
    both.HideCurrentSelectEnt(wholeDrawing);
    EXPECT_EQ(VisibilityOf(blue), AcDb::kInvisible);
    both.ShowCurrentSelectEnt();
    EXPECT_EQ(VisibilityOf(blue), AcDb::kVisible);
}

TEST_F(ColorDrawing, WithNeitherFlagNothingIsAskedOrShown) {
    CPickUpLayerColor list(L"QX");
    // The control is linked before the flags change, so clearing them also has to take away the
    // columns it already shows.
    list.LinkCtrl(&listCtrl);
    list.SetIsUseLayer(0);
    list.SetIsUseColor(0);
    EXPECT_FALSE(list.IsValid());
    Script({Handles({red}), L""});
    EXPECT_EQ(list.PickUpLayerColor(L"\n提取:", wholeDrawing), 0);
    EXPECT_EQ(listCtrl.GetHeaderCtrl()->GetItemCount(), 0);
    CString shown = L"untouched";
    EXPECT_FALSE(list.GetShowString(shown));
    EXPECT_EQ(shown, CString(L"untouched"));
    // The answer was not read: the next selection takes it.
    CPickUpLayerColor next(L"QX");
    // One entry can only come from the pick of red scripted above, which proves that the first
    // list left it unread.
    EXPECT_EQ(next.PickUpLayerColor(L"\n提取:", wholeDrawing), 1);
}

TEST_F(ColorDrawing, TheListControlShowsOneItemPerEntry) {
    CPickUpLayerColor list(L"QX");
    list.LinkCtrl(&listCtrl);
    // Layer and colour both count here, so none of the three lines is a like of another and each
    // pick gives an entry of its own: A,1 then A,5 then B,1.
    Script({Handles({red}), Handles({blue}), Handles({redOnB}), L""});
    list.PickUpLayerColor(L"\n提取:", wholeDrawing);
    CHeaderCtrl* header = listCtrl.GetHeaderCtrl();
    ASSERT_EQ(header->GetItemCount(), 2);
    // 158 wide: 150 shared two thirds and one third.
    EXPECT_EQ(listCtrl.GetColumnWidth(0), 100);
    EXPECT_EQ(listCtrl.GetColumnWidth(1), 50);
    ASSERT_EQ(listCtrl.GetItemCount(), 3);
    EXPECT_EQ(listCtrl.GetItemText(2, 0), CString(L"B"));
    EXPECT_EQ(listCtrl.GetItemText(1, 1), CString(L"5"));
    EXPECT_EQ(list.GetAcRxClassName(), CString(L"AcDbLine"));

    // Clearing the layer flag leaves the colour column alone.
    list.SetIsUseLayer(0);
    ASSERT_EQ(header->GetItemCount(), 1);
    EXPECT_EQ(listCtrl.GetColumnWidth(0), 150);
    // The colour has moved to column 0 and takes the full 150, so column numbers depend on the
    // flags and cannot be treated as fixed.
    EXPECT_EQ(listCtrl.GetItemText(0, 0), CString(L"1"));
    list.SetIsUseLayer(1);

    // The selected items and their entries go together.
    listCtrl.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    listCtrl.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Items and entries are matched by index, so both must lose the same positions. Removing 0 and
    // 2 leaves the former entry 1, which is A,5.
    list.DeleteSelectedItem();
    ASSERT_EQ(list.GetDataNum(), 1);
    EXPECT_EQ(list.GetData(0)->nColor, 5);
    EXPECT_EQ(listCtrl.GetItemCount(), 1);

    // The layer names are derived anew from the entries that remain; B went with its only entry,
    // so only A is left.
    list.ReBuildDifferentLayers();
    EXPECT_EQ(Texts(list.GetPickLayers()), (std::vector<std::wstring>{L"A"}));
    CPickUpLayerColor target(L"T");
    target.SetIsUseColor(0);
    // The entries are moved and not copied, so the source ends up empty. The flags go along too:
    // the target's colour flag was 0 and becomes 1.
    list.TransDataTo(target);
    EXPECT_EQ(list.GetDataNum(), 0);
    EXPECT_EQ(target.GetDataNum(), 1);
    EXPECT_EQ(target.GetIsUseColor(), 1);
    CPickUpLayerColor copy(target);
    // The copy already holds the entry when it is assigned to, so a count of one means that
    // assignment replaces and does not append. The differing pointers show that each list has its
    // own entry object, and changing one list cannot disturb the other.
    copy = target;
    EXPECT_EQ(copy.GetDataNum(), 1);
    EXPECT_NE(copy.GetData(0), target.GetData(0));
}

TEST_F(ColorDrawing, EntriesRoundTripThroughCADPickLayerWhateverTheirNumber) {
    CPickUpLayerColor list(L"QX");
    Script({Handles({red}), Handles({blue}), L""});
    list.PickUpLayerColor(L"\n提取:", wholeDrawing);
    list.SetIsUseColor(1);
    ASSERT_TRUE(list.SaveData());
    // The handle is given out by the drawing, so the expected text is built from the entity and
    // not written as a constant.
    const std::string handle = Utf8(KxFun::cad::Handle2Str(red));
    EXPECT_NE(File("CADPickLayer.ini")
                  .find("[QX]\nIsUseLayer=1\nIsUseColor=1\nDataLength=2\nQX0ColorIndex=1\nQX0LayerName=A\n"
                        "QX0EntTypeName=AcDbLine\nQX0Handle=" +
                        handle + "\nQX1ColorIndex=5\n"),
              std::string::npos)
        << File("CADPickLayer.ini");

    // 25 entries come back whole; one without a layer is dropped, a missing
    // colour is by layer, keys past the count are not read.
    std::string stored = "[QX]\nIsUseLayer=0\nDataLength=25\n";
    // The loop writes 26 entries, indexes 0 to 25, against a stored count of 25, so the last one
    // lies past the count. Entry 3 lacks its layer and entry 4 its colour.
    for (int i = 0; i < 26; ++i) {
        if (i != 3)
            stored += "QX" + std::to_string(i) + "LayerName=L" + std::to_string(i) + "\n";
        if (i != 4)
            stored += "QX" + std::to_string(i) + "ColorIndex=" + std::to_string(i + 1) + "\n";
    }
    WriteFile("CADPickLayer.ini", stored);
    CPickUpLayerColor read(L"QX");
    read.LinkCtrl(&listCtrl);
    ASSERT_TRUE(read.ReadData());
    EXPECT_EQ(read.GetIsUseLayer(), 0);
    // The stored text has no colour flag, and a missing flag counts as set.
    EXPECT_EQ(read.GetIsUseColor(), 1);
    // Of the 25 counted entries only number 3 is dropped, which leaves 24. A layer name is
    // required even though the layer flag is off in this file.
    ASSERT_EQ(read.GetDataNum(), 24);
    // The entries after the dropped one move up, so L4 is found at 3 and L24 at 23; a position in
    // memory need not equal the index in the file.
    EXPECT_EQ(read.GetData(3)->strLayer, CString(L"L4"));
    EXPECT_EQ(read.GetData(3)->nColor, 256);
    EXPECT_EQ(read.GetData(23)->strLayer, CString(L"L24"));
    EXPECT_TRUE(read.GetData(0)->strHandle.IsEmpty());
}

} // namespace
