// The review list driven as a user drives it, by dialog actions, with a
// problem source of the test's own.
#include "app/CheckTransErrorInfo.h"
#include "app/CheckTransErrorInfoDlg.h"

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/Resbuf.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/View.h"
#include "mfc/ModelessDialogs.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Colours in failure messages.
void PrintTo(const AcCmColor& c, std::ostream* os) {
    if (c.isByLayer())
        *os << "by layer";
    else if (c.isByACI())
        *os << "index " << c.colorIndex();
    else
        *os << "rgb " << int(c.red()) << "," << int(c.green()) << "," << int(c.blue());
}

namespace {

using Ids = AcArray<AcDbObjectId>;

class TestSource : public ICheckTransErrorInfo {
public:
    std::vector<TransErrorData> rows;
    AcArray<int> recheck; // what ReCheckErrorInfos writes into the marks
    mutable std::vector<Ids> deleted;
    mutable std::vector<int> locksAtDelete;

    int GetErrorInfos(TransErrorDataArray& errors) const override {
        for (const TransErrorData& row : rows)
            errors.append(new TransErrorData(row));
        return errors.length();
    }
    CString GetErrorText(int code) const override {
        CString text;
        text.Format(L"问题%d", code);
        return text;
    }
    int DeleteErrorInfo(const Ids& ids) const override {
        deleted.push_back(ids);
        locksAtDelete.push_back(acDocManager->curDocument()->lockCount());
        return 1;
    }
    int ReCheckErrorInfos(const TransErrorDataArray& errors, AcArray<int>& marks) const override {
        EXPECT_EQ(marks.length(), errors.length());
        for (int mark : marks)
            EXPECT_EQ(mark, -1);
        for (int i = 0; i < recheck.length() && i < marks.length(); ++i)
            marks[i] = recheck[i];
        return 1;
    }
};

// A drawing open as the current document, with the lines the problems name.
class ReviewList : public ::testing::Test {
protected:
    void SetUp() override {
        doc = kx::ed::AddDocument(std::make_unique<AcDbDatabase>(true), kxtest::ScratchDir() / "plan.dxf");
        AcCmColor green, rgb, byLayer;
        green.setColorIndex(3);
        rgb.setRGB(10, 20, 30);
        byLayer.setByLayer();
        const AcCmColor colours[] = {green, rgb, byLayer, green, green, green, green};
        for (int i = 0; i < 7; ++i) {
            auto* line = new AcDbLine(AcGePoint3d(i * 1000.0, 0, 0), AcGePoint3d(i * 1000.0 + 500, 500, 0));
            line->setColor(colours[i]);
            ASSERT_EQ(KxFun::ent::AddToDb(line, ids[i], doc->database()), Acad::eOk);
            before[i] = colours[i];
        }
        // Rows A, B and C: view entities, marked entities, problem entities.
        source.rows = {Row(L"KZ1", 7, L"", {0}, {1, 2}, {0}), Row(L"Q2", 0, L"无标注", {3}, {4}, {3}),
                       Row(L"L3", 0, L"重叠", {5}, {6}, {5, 6})};
    }
    void TearDown() override {
        for (CDialog* dialog : kx::mfc::OpenModelessDialogs())
            dialog->DestroyWindow();
        kx::ed::CloseAllDocuments();
    }

    TransErrorData Row(const wchar_t* name, int code, const wchar_t* text, std::vector<int> view,
                       std::vector<int> marks, std::vector<int> errors) const {
        TransErrorData row;
        row.m_strComName = name;
        row.m_nErrorCode = code;
        row.m_strErrorText = text;
        for (int i : view)
            row.m_arrViewIds.append(ids[i]);
        for (int i : marks)
            row.m_arrMarkIds.append(ids[i]);
        for (int i : errors)
            row.m_arrErrorIds.append(ids[i]);
        return row;
    }

    CCheckTransErrorInfoDlg* Open() {
        CCheckTransErrorInfoManage::CheckTransErrorInfo(&source);
        const auto open = kx::mfc::OpenModelessDialogs();
        return open.empty() ? nullptr : dynamic_cast<CCheckTransErrorInfoDlg*>(open.back());
    }
    static bool Act(CDialog* dialog, const wchar_t* action) {
        return kx::mfc::RunDialogAction(*dialog, action);
    }

    // What read gives of line i, open for read while it runs.
    template <class Read>
    auto OfLine(int i, Read read) const {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, ids[i], AcDb::kForRead), Acad::eOk);
        const auto value = read(*e);
        e->close();
        return value;
    }
    AcCmColor Colour(int i) const {
        return OfLine(i, [](const AcDbEntity& e) { return e.color(); });
    }
    bool Lit(int i) const {
        return OfLine(i, [](const AcDbEntity& e) { return e.isHighlighted(); });
    }
    bool Red(int i) const { return Colour(i).isByACI() && Colour(i).colorIndex() == 1; }
    // Every line has its own colour and none is highlighted.
    void ExpectDrawingAsBefore() const {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(Colour(i), before[i]);
            EXPECT_FALSE(Lit(i));
        }
    }
    static std::vector<std::wstring> Rows(CDialog* dialog) {
        auto* list = static_cast<CListCtrl*>(dialog->GetDlgItem(220));
        std::vector<std::wstring> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(std::wstring(list->GetItemText(i, 0)) + L"|" +
                           std::wstring(list->GetItemText(i, 1)));
        return rows;
    }

    AcApDocument* doc = nullptr;
    AcDbObjectId ids[7];
    AcCmColor before[7];
    TestSource source;
    kx::ed::CommandLineCapture out;
};

TEST_F(ReviewList, OpensOneRowPerProblemWithTheSourcesTextForEmptyOnes) {
    CCheckTransErrorInfoDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetParent()->GetSafeHwnd(), acedGetAcadFrame()->GetSafeHwnd());
    EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
    EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"KZ1|问题7", L"Q2|无标注", L"L3|重叠"}));
    auto* list = static_cast<CListCtrl*>(dialog->GetDlgItem(220));
    EXPECT_EQ(list->GetColumnWidth(0), 80);
    EXPECT_EQ(list->GetColumnWidth(1), 400);
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    // Delete-all and Cancel are not offered.
    EXPECT_FALSE(Act(dialog, L"click 356"));
    EXPECT_FALSE(Act(dialog, L"click 2"));
    EXPECT_TRUE(source.deleted.empty());
    EXPECT_EQ(dialog->GetErrors().length(), 3);
    ExpectDrawingAsBefore();
}

TEST_F(ReviewList, WithoutProblemsThereIsNoWindow) {
    TestSource empty;
    CCheckTransErrorInfoManage::CheckTransErrorInfo(&empty);
    CCheckTransErrorInfoManage::CheckTransErrorInfo(nullptr);
    EXPECT_TRUE(kx::mfc::OpenModelessDialogs().empty());
    EXPECT_EQ(out.Text(), L"\n没有找到问题数据!\n没有找到问题数据!");
}

// A → B: A's entities lose their highlight and get their colours back
// (true colours and by-layer too) before B's are shown.
TEST_F(ReviewList, ChoosingARowShowsItsProblemAndPutsThePreviousOneBack) {
    ASSERT_NE(Open(), nullptr);
    const int zooms = kx::ed::CurrentView().zooms;
    ASSERT_TRUE(kx::mfc::DispatchModelessAction(L"dialog 识别审核 select 220 0"));
    EXPECT_TRUE(Lit(0));
    EXPECT_TRUE(Red(1));
    EXPECT_TRUE(Red(2));
    EXPECT_FALSE(Red(0));
    const kx::ed::ViewState view = kx::ed::CurrentView();
    EXPECT_EQ(view.zooms, zooms + 1);
    EXPECT_NEAR(view.center.x, 250, 1e-6); // the middle of line 0
    EXPECT_NEAR(view.center.y, 250, 1e-6);

    // The current row again changes nothing.
    ASSERT_TRUE(kx::mfc::DispatchModelessAction(L"dialog 识别审核 select 220 0"));
    EXPECT_EQ(kx::ed::CurrentView().zooms, zooms + 1);

    ASSERT_TRUE(kx::mfc::DispatchModelessAction(L"dialog 识别审核 select 220 \"Q2\""));
    EXPECT_FALSE(Lit(0));
    EXPECT_EQ(Colour(1), before[1]);
    EXPECT_EQ(Colour(2), before[2]);
    EXPECT_TRUE(Lit(3));
    EXPECT_TRUE(Red(4));
}

// However the window ends, the drawing is as it was and the source stays.
TEST_F(ReviewList, ClosingTheWindowInAnyWayPutsTheDrawingBack) {
    for (const wchar_t* close : {L"cancel", L"click 1", L"ok", L"click \"关闭\""}) {
        SCOPED_TRACE(kx::ToUtf8(close));
        CCheckTransErrorInfoDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Act(dialog, L"select 220 2"));
        ASSERT_TRUE(Act(dialog, L"select 220 0"));
        EXPECT_TRUE(Red(1));
        ASSERT_TRUE(Act(dialog, close));
        EXPECT_TRUE(kx::mfc::OpenModelessDialogs().empty());
        ExpectDrawingAsBefore();
        EXPECT_TRUE(source.deleted.empty());
    }
}

TEST_F(ReviewList, DeletingTheCurrentRowRemovesExactlyThatProblem) {
    CCheckTransErrorInfoDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Nothing chosen yet: nothing to delete.
    ASSERT_TRUE(Act(dialog, L"click 357"));
    EXPECT_TRUE(source.deleted.empty());

    ASSERT_TRUE(Act(dialog, L"select 220 1"));
    ASSERT_TRUE(Act(dialog, L"click \"删除\""));
    ASSERT_EQ(source.deleted.size(), 1u);
    EXPECT_EQ(source.deleted[0], (Ids{ids[3]}));
    EXPECT_GE(source.locksAtDelete[0], 1); // the drawing is locked while the source works
    EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"KZ1|问题7", L"L3|重叠"}));
    EXPECT_EQ(dialog->GetErrors().length(), 2);
    EXPECT_EQ(dialog->GetCurrent(), nullptr);
    ExpectDrawingAsBefore();

    // The next click on the same place is another problem.
    ASSERT_TRUE(Act(dialog, L"select 220 1"));
    EXPECT_TRUE(Lit(5));
    EXPECT_TRUE(Red(6));
}

TEST_F(ReviewList, RecheckingRemovesTheRowsTheSourceMarks) {
    const struct {
        const char* what;
        AcArray<int> marks;
        std::vector<Ids> deleted;
        std::vector<std::wstring> left;
    } cases[] = {
        {"two marks", {2, -1, 0}, {{ids[5], ids[6]}, {ids[0]}}, {L"Q2|无标注"}},
        {"a mark twice and one out of range", {1, 1, 7}, {{ids[3]}}, {L"KZ1|问题7", L"L3|重叠"}},
        {"none", {-1, -1, -1}, {}, {L"KZ1|问题7", L"Q2|无标注", L"L3|重叠"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        source.recheck = k.marks;
        source.deleted.clear();
        CCheckTransErrorInfoDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Act(dialog, L"select 220 1"));
        ASSERT_TRUE(Act(dialog, L"click 360"));
        EXPECT_EQ(source.deleted, k.deleted);
        EXPECT_EQ(Rows(dialog), k.left);
        if (k.deleted.empty()) {
            // Nothing went: the chosen row stays chosen and shown.
            ASSERT_NE(dialog->GetCurrent(), nullptr);
            EXPECT_EQ(dialog->GetCurrent()->m_strComName, L"Q2");
            EXPECT_TRUE(Lit(3));
        } else {
            EXPECT_EQ(dialog->GetCurrent(), nullptr);
            ExpectDrawingAsBefore();
        }
        ASSERT_TRUE(Act(dialog, L"cancel"));
        ExpectDrawingAsBefore();
    }
}

TEST_F(ReviewList, TwoConversionsGiveTwoIndependentWindows) {
    CCheckTransErrorInfoDlg* first = Open();
    TestSource other;
    other.rows = {source.rows[2]};
    CCheckTransErrorInfoManage::CheckTransErrorInfo(&other);
    ASSERT_EQ(kx::mfc::OpenModelessDialogs().size(), 2u);
    auto* second = dynamic_cast<CCheckTransErrorInfoDlg*>(kx::mfc::OpenModelessDialogs().back());
    ASSERT_NE(second, first);
    ASSERT_TRUE(Act(first, L"select 220 0"));
    ASSERT_TRUE(Act(second, L"select 220 0"));
    EXPECT_TRUE(Lit(0)); // the first window's row stays shown
    EXPECT_TRUE(Lit(5));
    ASSERT_TRUE(Act(second, L"cancel"));
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(5));
    EXPECT_EQ(Rows(first).size(), 3u);
    ASSERT_TRUE(Act(first, L"cancel"));
    ExpectDrawingAsBefore();
}

TEST_F(ReviewList, DeleteXDataTakesOffOneApplicationsData) {
    EXPECT_FALSE(ICheckTransErrorInfo::DeleteXData(Ids(), L"KX_CHECK"));
    for (const wchar_t* app : {L"KX_CHECK", L"OTHER"})
        ASSERT_TRUE(KxFun::dat::RegAppName(app, doc->database()));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForWrite), Acad::eOk);
    resbuf* data = acutBuildList(1001, L"KX_CHECK", 1070, 1, 1001, L"OTHER", 1070, 2, 0);
    ASSERT_EQ(e->setXData(data), Acad::eOk);
    acutRelRb(data);
    e->close();

    EXPECT_TRUE(ICheckTransErrorInfo::DeleteXData(Ids{ids[0]}, L"KX_CHECK"));
    ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForRead), Acad::eOk);
    resbuf* mine = e->xData(L"KX_CHECK");
    resbuf* theirs = e->xData(L"OTHER");
    e->close();
    EXPECT_EQ(mine, nullptr);
    EXPECT_NE(theirs, nullptr);
    acutRelRb(mine);
    acutRelRb(theirs);
}

} // namespace
