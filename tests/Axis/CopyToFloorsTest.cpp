// The copy of the current floor's grid into the drawings of other floors:
// each chosen floor ends with one copy of the grid in place of its own and
// is saved (the old file kept as ".bak"); a floor that fails keeps its
// grid and is named; without the current floor's drawing nothing is copied.

#include "Axis/TransAxisDlg.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimension.h"
#include "ed/CommandLine.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/CommonUiLib/CommonUi.h"

#include "tests/Axis/AxisTestSupport.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using kxtest::AxisTest;
using kxtest::GridObject;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// A small grid drawn into the database as the conversion draws one: axes
// named as given (vertical, 3600 apart), a bubble on the first and a
// dimension between the first two. The ids in drawing order.
AcDbObjectIdArray DrawGrid(AcDbDatabase* db, std::initializer_list<const wchar_t*> names) {
    CAxisModelExport model;
    const CString group = model.CreateAxis(db);
    AcDbObjectIdArray ids;
    const auto add = [&](AcDbEntity* e, int role, const wchar_t* a, const wchar_t* b, int libInt) {
        AcDbObjectId id;
        EXPECT_TRUE(model.AppendAxisObj(e, id, group, role, a, b, libInt, db));
        e->close();
        ids.append(id);
    };
    double x = 0;
    for (const wchar_t* name : names) {
        add(new AcDbLine(P(x, -1500), P(x, 9000)), 0x0601, name, name, 0);
        x += 3600;
    }
    const wchar_t* first = *names.begin();
    add(new AcDbCircle(P(0, -1900), AcGeVector3d::kZAxis, 400), 0x0300, first, first, 1);
    if (names.size() > 1)
        add(new AcDbRotatedDimension(0, P(0, -1500), P(3600, -1500), P(3600, -3000)), 0x0208, first,
            *(names.begin() + 1), 1);
    return ids;
}

// The lines of the error log since the mark that hold the text.
std::vector<std::wstring> LogLines(std::size_t from, const std::wstring& part) {
    const auto& lines = KxCls::oth::CErrorLog::Instance()->RecentLines();
    std::vector<std::wstring> out;
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(part) != std::wstring::npos)
            out.push_back(lines[i].substr(lines[i].find(L'[')));
    return out;
}

class CopyGrid : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        floors = kxtest::RegisterFloors({L"1", L"2", L"3"});
        ASSERT_EQ(floors.size(), 3u);
        source = std::make_unique<kxtest::ScopedDocument>();
        source->Layer(L"WALL");
        source->Line(0, 0, 3600, 0, L"WALL"); // not grid: stays at home
        gridIds = DrawGrid(source->db(), {L"1", L"2", L"3"});
        // Floor 2 has a drawing of its own, with an older grid.
        kxtest::Drawing floor2;
        floor2.Layer(L"WALL");
        floor2.Line(0, 240, 3600, 240, L"WALL");
        DrawGrid(floor2.db(), {L"OLD"});
        ASSERT_TRUE(floor2.Save(File(2)));
        logMark = KxCls::oth::CErrorLog::Instance()->RecentLines().size();
    }
    void TearDown() override {
        source.reset();
        AxisTest::TearDown();
    }
    fs::path File(int floor) const {
        return CFloorDrawing_Control::Instance()
            ->GetFloorDrawingPath(floors[static_cast<std::size_t>(floor - 1)])
            .str();
    }
    void Choose(std::initializer_list<int> chosen) {
        CUIntArray ids;
        for (int floor : chosen)
            ids.Add(static_cast<UINT>(floors[static_cast<std::size_t>(floor - 1)]));
        dialog.SetFloorIds(ids);
    }
    // The grid of a floor's file, and how many other entities it holds.
    std::vector<GridObject> GridOf(int floor, int* others = nullptr) const {
        const std::unique_ptr<AcDbDatabase> db = kxtest::ReadDrawing(File(floor));
        if (!db)
            return {};
        const std::vector<GridObject> grid = kxtest::GridObjects(db.get());
        if (others)
            *others = static_cast<int>(kxtest::ModelSpaceIds(db.get()).size() - grid.size());
        return grid;
    }

    kxtest::ScopedProject project;
    std::vector<int> floors;
    std::unique_ptr<kxtest::ScopedDocument> source;
    AcDbObjectIdArray gridIds;
    CTransAxisDlg dialog;
    std::size_t logMark = 0;
};

TEST_F(CopyGrid, TwoCopiesInARowLeaveOneGridInEachFloorWithABackup) {
    Choose({1, 2, 3}); // the current floor among them is skipped
    const std::vector<std::wstring> grid = {L"1", L"2", L"3"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialog.CopyToFloors();
        int others = 0;
        std::vector<GridObject> copied = GridOf(2, &others);
        EXPECT_EQ(kxtest::AxisNames(copied), grid);
        EXPECT_EQ(copied.size(), 5u); // three axes, the bubble, the dimension
        EXPECT_EQ(others, 1);         // the floor's own wall
        copied = GridOf(3, &others);
        EXPECT_EQ(kxtest::AxisNames(copied), grid);
        EXPECT_EQ(others, 0);
        EXPECT_EQ(dialog.GetCurFloorId(), floors[0]);
    }
    EXPECT_FALSE(fs::exists(File(1)));
    EXPECT_TRUE(fs::exists(fs::path(File(2)).replace_extension(".bak")));
    EXPECT_TRUE(fs::exists(fs::path(File(3)).replace_extension(".bak")));
    EXPECT_EQ(LogLines(logMark, L"执行LCFZ"), (std::vector<std::wstring>{
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 2 floor 开始",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 2 floor 成功完成",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 3 floor 开始",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 3 floor 成功完成",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 2 floor 开始",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 2 floor 成功完成",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 3 floor 开始",
                                                  L"[1] 执行LCFZ : Copy From 1 floor To 3 floor 成功完成",
                                              }));
}

// With no floor chosen only the grid's extension dictionaries are made to
// travel with clones; nothing is written or logged.
TEST_F(CopyGrid, WithNoFloorChosenOnlyTheDictionariesAreHardened) {
    AcDbObjectId dictionary;
    {
        AcDbEntity* axis = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(axis, gridIds[0], AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(axis->createExtensionDictionary(), Acad::eOk);
        dictionary = axis->extensionDictionary();
        axis->close();
    }
    const std::string before = kxtest::ReadFile(File(2));
    dialog.CopyToFloors();
    kxtest::ReadOpen<AcDbDictionary> hard(dictionary);
    ASSERT_TRUE(hard);
    EXPECT_TRUE(hard->isTreatElementsAsHard());
    EXPECT_EQ(kxtest::ReadFile(File(2)), before);
    EXPECT_FALSE(fs::exists(File(3)));
    EXPECT_TRUE(LogLines(logMark, L"执行LCFZ").empty());
}

// A floor whose drawing cannot be read keeps its file and is named; the
// other floors go on.
TEST_F(CopyGrid, AFloorThatFailsIsNamedAndTheOthersGoOn) {
    kxtest::WriteFile(File(3), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    const std::string broken = kxtest::ReadFile(File(3));
    Choose({3, 2});
    kx::ed::CommandLineCapture out;
    dialog.CopyToFloors();
    EXPECT_NE(out.Text().find(L"\n3层图纸复制失败"), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_EQ(kxtest::ReadFile(File(3)), broken);
    EXPECT_EQ(kxtest::AxisNames(GridOf(2)), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(LogLines(logMark, L"3层图纸复制失败"), std::vector<std::wstring>{L"[1001] 3层图纸复制失败"});
}

// A clone that fails part of the way leaves the floor's grid as it was and
// takes out what got in; the drawing is not saved.
TEST_F(CopyGrid, AFailedCloneLeavesTheFloorItsOwnGrid) {
    kxtest::Drawing target;
    DrawGrid(target.db(), {L"OLD"});
    const std::vector<GridObject> own = kxtest::GridObjects(target.db());
    AcDbObjectIdArray ids = gridIds;
    {
        const AcDbObjectId gone = source->Line(0, 0, 1, 1);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, gone, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
        ids.append(gone);
    }
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(dialog.CopyToFloor(source->db(), ids, floors[1], target.db()), 0);
    EXPECT_EQ(kxtest::GridObjects(target.db()), own);
    EXPECT_NE(out.Text().find(L"\n插入块表失败! "), std::wstring::npos) << kx::ToUtf8(out.Text());
}

// A floor named like a format is logged by its name.
TEST_F(CopyGrid, AFloorNameIsNeverReadAsAFormat) {
    const std::vector<int> more = kxtest::RegisterFloors({L"1", L"2", L"3", L"%s%n"});
    ASSERT_EQ(more.size(), 4u);
    CUIntArray ids;
    ids.Add(static_cast<UINT>(more[3]));
    dialog.SetFloorIds(ids);
    dialog.CopyToFloors();
    EXPECT_EQ(LogLines(logMark, L"执行LCFZ"),
              (std::vector<std::wstring>{L"[1] 执行LCFZ : Copy From 1 floor To %s%n floor 开始",
                                         L"[1] 执行LCFZ : Copy From 1 floor To %s%n floor 成功完成"}));
}

// The working drawing is saved in place; any other to the file it was read
// from, the old file kept as ".bak"; without a drawing or a file name
// nothing is saved.
TEST_F(CopyGrid, WhereAFloorDrawingIsSaved) {
    EXPECT_EQ(CTransAxisDlg::SaveFloorDrawing(0, nullptr), 0);
    AcDbDatabase unnamed(true, true);
    EXPECT_EQ(CTransAxisDlg::SaveFloorDrawing(0, &unnamed), 0);

    const std::unique_ptr<AcDbDatabase> read = kxtest::ReadDrawing(File(2));
    ASSERT_TRUE(read);
    read->setFilename(File(2).wstring());
    kxtest::AddToModelSpace(*read, new AcDbLine(P(0, 0), P(1, 1)));
    EXPECT_EQ(CTransAxisDlg::SaveFloorDrawing(0, read.get()), 1);
    EXPECT_TRUE(fs::exists(fs::path(File(2)).replace_extension(".bak")));
    EXPECT_EQ(kxtest::ModelSpaceIds(kxtest::ReadDrawing(File(2)).get()).size(),
              kxtest::ModelSpaceIds(read.get()).size());

    const fs::path plan = project.store().Folder().parent_path() / "plan.dxf";
    kxtest::ScopedDrawing working;
    working.db()->setFilename(plan.wstring());
    working.Line(0, 0, 5, 5);
    EXPECT_EQ(CTransAxisDlg::SaveFloorDrawing(0, working.db()), 1);
    EXPECT_EQ(kxtest::ModelSpaceIds(kxtest::ReadDrawing(plan).get()).size(), 1u);
}

// Without a drawing of the current floor there is no grid to copy: no
// floor is touched, and the command line says so.
TEST_F(AxisTest, WithoutTheCurrentFloorsDrawingNoFloorIsTouched) {
    kxtest::ScopedProject project;
    const std::vector<int> floors = kxtest::RegisterFloors({L"1", L"2"});
    const auto file = [&](std::size_t i) {
        return fs::path(CFloorDrawing_Control::Instance()->GetFloorDrawingPath(floors[i]).str());
    };
    kxtest::WriteFile(file(0), "not a drawing\n");
    kxtest::Drawing floor2;
    DrawGrid(floor2.db(), {L"OLD"});
    ASSERT_TRUE(floor2.Save(file(1)));
    const std::string before = kxtest::ReadFile(file(1));
    CTransAxisDlg dialog;
    CUIntArray ids;
    ids.Add(static_cast<UINT>(floors[1]));
    dialog.SetFloorIds(ids);
    kx::ed::CommandLineCapture out;
    dialog.CopyToFloors();
    EXPECT_NE(out.Text().find(L"\n当前楼层的图纸无法打开，轴网没有复制到其他楼层。"), std::wstring::npos)
        << kx::ToUtf8(out.Text());
    EXPECT_EQ(kxtest::ReadFile(file(1)), before);
}

} // namespace
