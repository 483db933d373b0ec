// The door, window and hole dialogs driven by dialog actions: when "转化"
// may run, the advanced panel as numbers, the saved layers ("ZHMC1"), and
// the first state and the heights of the dialogs without labels.
#include "mfc/Resource.h"

#include <map>
#include "tests/walls/openings/OpeningTestSupport.h"
#include "walls/dialogs/TransDoorWinDlg.h"
#include "walls/dialogs/VqTransDWDlg.h"
#include "walls/dialogs/VqTransWallDWDlg.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// What a dialog showed, recorded at each "cancel".
struct Seen {
    // Whether the OK button could be pressed at that moment.
    bool ok = false;
    // A control the dialog lacks gets no entry, and operator[] then reads false just as for a
    // disabled one.
    std::map<int, bool> enabled;
    int height = 0;
    // The lower edge of the dialog and the group box 1225, on the screen.
    int bottom = 0, groupTop = 0, groupBottom = 0;
    // The caption of button 270, empty in a dialog without that button.
    std::string advanced;
};

// Wraps a dialog class so that its state is read while its windows still exist. Only "cancel"
// records a state; a showing ended by OK adds nothing to the list, so the indices of seen count
// cancelled showings.
template <class Base>
class Probed : public Base {
public:
    std::vector<Seen> seen;
    void OnCancel() override {
        Seen s;
        s.ok = this->GetDlgItem(IDOK)->IsWindowEnabled() != 0;
        for (int id : {275, 1223, 1224, 302, 303})
            if (CWnd* c = this->GetDlgItem(id))
                s.enabled[id] = c->IsWindowEnabled() != 0;
        CRect r;
        // Screen coordinates, as for the group box below, so the two can be compared without
        // conversion.
        this->GetWindowRect(&r);
        s.height = r.Height();
        s.bottom = r.bottom;
        if (CWnd* g = this->GetDlgItem(1225)) {
            CRect box;
            g->GetWindowRect(&box);
            s.groupTop = box.top;
            s.groupBottom = box.bottom;
        }
        if (CWnd* b = this->GetDlgItem(270)) {
            CString text;
            b->GetWindowText(text);
            s.advanced = kx::ToUtf8(text.GetString());
        }
        seen.push_back(s);
        // Comes last because it ends the dialog, after which the controls could not be read.
        Base::OnCancel();
    }
};

// Fixture with one line on the label layer and one on the edge layer, which the scripts pick by
// handle to fill a dialog's layer lists. The third layer stays empty until a test draws on it.
class OpeningDialogs : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        kx::mfc::RegisterResourceFolder(SourceDir() / "resources");
        for (const wchar_t* layer : {L"门窗标注", L"门窗", L"门窗号"})
            drawing.Layer(layer);
        labelLine = drawing.Line(0, 0, 1000, 0, L"门窗标注");
        edgeLine = drawing.Line(0, 500, 1000, 500, L"门窗");
    }
    template <class Dialog>
    INT_PTR Show(Dialog& dialog, std::vector<std::wstring> actions) {
        // The actions must be queued before DoModal, which returns only when one of them has
        // closed the dialog. The same object may be shown again and again.
        Script(std::move(actions));
        return dialog.DoModal();
    }
    std::string Stored(int record) const {
        TcxxDataArray list;
        // The records read belong to the caller, so the loop deletes each one, not just the one
        // asked for. An index past the end gives "(none)".
        CPickUpManage::Read(list, CTransDoorWinDlg::kSettingsName);
        std::string out = "(none)";
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (i == record)
                out = kx::ToUtf8(list[i]->strType.GetString()) + "=" +
                      kx::ToUtf8(list[i]->strValue.GetString());
            delete list[i];
        }
        return out;
    }
    AcDbObjectId labelLine, edgeLine;
};

TEST_F(OpeningDialogs, DoorWindowDialogConvertsWithEdgesAndWithLabelsUnlessHolesAreConverted) {
    Probed<CTransDoorWinDlg> dialog;
    EXPECT_EQ(Show(dialog, {L"cancel"}), IDCANCEL);
    // First opening: nothing listed, identifiers M and C, holes at 2100.
    EXPECT_FALSE(dialog.seen[0].ok);
    EXPECT_TRUE(dialog.seen[0].enabled[275]);
    EXPECT_EQ(dialog.GetDoorIdentifier(), L"M");
    EXPECT_EQ(dialog.GetWindowIdentifier(), L"C");
    EXPECT_EQ(dialog.GetHoleHeight(), 2100);
    EXPECT_FALSE(dialog.IsAdvancedShown());

    // The dialog keeps its lists and choices from one showing to the next.
    Probed<CTransDoorWinDlg> second;
    Show(second, {L"click 204", Handles({edgeLine}), L"", L"cancel"}); // edges only
    Show(second, {L"click 274", L"cancel"});                           // holes off: labels needed
    // With a layer in both lists the conversion may run again, even with holes still off.
    Show(second, {L"click 201", Handles({labelLine}), L"", L"cancel"});
    Show(second, {L"click 272", L"cancel"});
    ASSERT_EQ(second.seen.size(), 4u);
    EXPECT_TRUE(second.seen[0].ok);
    EXPECT_FALSE(second.seen[1].ok);
    EXPECT_FALSE(second.seen[1].enabled[275]);
    EXPECT_TRUE(second.seen[2].ok);
    EXPECT_TRUE(second.seen[2].enabled[1223]);
    // Undefined openings not converted: the identifiers are disabled and kept.
    EXPECT_FALSE(second.seen[3].enabled[1223]);
    EXPECT_FALSE(second.seen[3].enabled[1224]);
    EXPECT_EQ(second.GetDoorIdentifier(), L"M");
}

TEST_F(OpeningDialogs, TheAdvancedPanelOpensBelowItsGroupAndClosesAboveIt) {
    Probed<CTransDoorWinDlg> dialog;
    // One action per showing, since a state is recorded only at "cancel". The panel's state stays
    // with the dialog object, so the second click on 270 closes what the first opened.
    for (const wchar_t* action : {L"show", L"click 270", L"click 270"})
        EXPECT_EQ(Show(dialog, {action, L"cancel"}), IDCANCEL);
    ASSERT_EQ(dialog.seen.size(), 3u);
    EXPECT_EQ(dialog.seen[0].advanced, "高级 >>");
    // Closed, the dialog ends one pixel above the group box and so hides it; open, it ends 12
    // pixels below the box.
    EXPECT_EQ(dialog.seen[0].bottom, dialog.seen[0].groupTop - 1);
    EXPECT_EQ(dialog.seen[1].advanced, "高级 <<");
    EXPECT_EQ(dialog.seen[1].bottom, dialog.seen[1].groupBottom + 12);
    EXPECT_GT(dialog.seen[1].height, dialog.seen[0].height);
    EXPECT_EQ(dialog.seen[2].height, dialog.seen[0].height);
    EXPECT_EQ(dialog.seen[2].advanced, "高级 >>");
}

TEST_F(OpeningDialogs, TheLayersAreSavedJoinedAndReadBackWithoutRepeats) {
    const AcDbObjectId secondLabel = drawing.Line(0, 200, 1000, 200, L"门窗号");
    Probed<CTransDoorWinDlg> first;
    // "转化" on a drawing without walls: the layers are saved all the same.
    EXPECT_EQ(Show(first, {L"click 201", Handles({labelLine, secondLabel}), L"", L"click 204",
                           Handles({edgeLine}), L"", L"click 1"}),
              IDOK);
    // Record 0 holds the label layers and record 1 the edge layers, several names being joined by
    // "|".
    EXPECT_EQ(Stored(0), "Text=门窗标注|门窗号");
    EXPECT_EQ(Stored(1), "Line=门窗");
    EXPECT_TRUE(Said(commandLine.Text(), L"\n没有墙的信息,请先识别墙!"));

    // A new dialog with one list filled reads the other and repeats nothing.
    Probed<CTransDoorWinDlg> second;
    // The edge list is filled before the first showing, so the saved "门窗" must not be added to it
    // a second time, while the empty label list takes both saved names.
    second.GetEdgePickUp().AddToLayer(L"门窗");
    second.GetEdgePickUp().AddToDifferentLayer(L"门窗");
    EXPECT_EQ(Show(second, {L"cancel"}), IDCANCEL);
    EXPECT_EQ(Of(second.GetLabelPickUp().GetPickLayers()), Texts({"门窗标注", "门窗号"}));
    EXPECT_EQ(Of(second.GetEdgePickUp().GetPickLayers()), Texts({"门窗"}));
    EXPECT_TRUE(second.seen[0].ok);
}

TEST_F(OpeningDialogs, TheDialogsWithoutLabelsStartEmptyWithHeightsOfOne) {
    Probed<CVqTransDWDlg> doors;
    Show(doors, {L"cancel"});
    // There is no label list here, so the OK button depends on the edge layers alone: disabled
    // with none, enabled with one, disabled again once 205 has deleted it.
    Show(doors, {L"click 204", Handles({edgeLine}), L"", L"cancel"});
    Show(doors, {L"select 203 0", L"click 205", L"cancel"});
    ASSERT_EQ(doors.seen.size(), 3u);
    EXPECT_FALSE(doors.seen[0].ok);
    EXPECT_TRUE(doors.seen[1].ok);
    EXPECT_FALSE(doors.seen[2].ok); // the last layer deleted
    EXPECT_EQ(doors.GetDoorHeight(), 1u);
    EXPECT_EQ(doors.GetWindowHeight(), 1u);

    Probed<CVqTransWallDWDlg> walls;
    Show(walls, {L"cancel"});
    // Box 280 governs both height fields: off disables 302 and 303, on gives them back. The OK
    // button stays disabled in the first showing because no layer has been picked.
    Show(walls, {L"check 280 off", L"cancel"});
    Show(walls, {L"check 280 on", L"text 302 \"2100\"", L"text 303 \"1500\"", L"cancel"});
    ASSERT_EQ(walls.seen.size(), 3u);
    EXPECT_FALSE(walls.seen[0].ok);
    EXPECT_TRUE(walls.seen[0].enabled[302]);
    EXPECT_FALSE(walls.seen[1].enabled[302]);
    EXPECT_FALSE(walls.seen[1].enabled[303]);
    EXPECT_TRUE(walls.seen[2].enabled[303]);
    EXPECT_EQ(walls.GetMergeDistance(), 1000);
    EXPECT_TRUE(walls.IsTransOpenings());
}

TEST_F(OpeningDialogs, TheDoorAndWindowDialogKeepsItsHeightsForTheNextRun) {
    Probed<CVqTransDWDlg> dialog;
    // "click 1" is OK, which takes over the typed heights and closes the dialog even though the
    // run then finds no walls.
    EXPECT_EQ(Show(dialog, {L"click 204", Handles({edgeLine}), L"", L"text 302 \"2100\"",
                            L"text 303 \"1500\"", L"click 1"}),
              IDOK);
    EXPECT_TRUE(Said(commandLine.Text(), L"\n没有墙的信息,请先识别墙!"));
    EXPECT_EQ(Show(dialog, {L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.GetDoorHeight(), 2100u);
    EXPECT_EQ(dialog.GetWindowHeight(), 1500u);
    EXPECT_EQ(Of(dialog.GetEdgePickUp().GetPickLayers()), Texts({"门窗"}));
    // The showing ended by OK left no record, so this is the state of the cancelled one.
    EXPECT_TRUE(dialog.seen.back().ok);
}

} // namespace
} // namespace kxtest::walls
