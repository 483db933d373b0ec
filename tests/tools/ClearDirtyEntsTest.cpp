// The clearing of floor drawings as a user runs it: the floor picker
// answered by dialog actions, the current floor's drawing cleared in place
// and another floor's file cleared and saved back with a backup; the clear
// callback of another module; floors whose files do not read or cannot be
// written.

#include "tools/ClearDirtyEnts.h"

#include "base/PathText.h"
#include "base/Utf.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "services/RecogniseComFun.h"
#include "suite/CommonUiLib/CommonUi.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/fixtures/tools/ToolDrawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
namespace tools = kxtest::tools;

namespace {

// How many entities of model space lie on each layer, model entities apart.
struct Content {
    std::map<std::wstring, int> plain;
    std::map<std::wstring, int> model;
    bool operator==(const Content&) const = default;
};

Content ContentOf(const AcDbDatabase* db) {
    Content c;
    for (AcDbObjectId id : kxtest::ModelSpaceIds(db)) {
        const auto* e = AcDbEntity::cast(kx::PeekObject(id));
        const auto* layer = AcDbLayerTableRecord::cast(kx::PeekObject(e->layerId()));
        (e->isKindOf(CKxAcEntity::desc()) ? c.model : c.plain)[layer->getName()]++;
    }
    return c;
}

bool LayerLocked(const AcDbDatabase* db, const wchar_t* name) {
    const auto* table = AcDbLayerTable::cast(kx::PeekObject(db->layerTableId()));
    AcDbObjectId id;
    return table->getAt(name, id) == Acad::eOk && AcDbLayerTableRecord::cast(kx::PeekObject(id))->isLocked();
}

std::vector<std::pair<Adesk::UInt32, AcDbDatabase*>> gCalls;
void RecordCall(Adesk::UInt32 floor, AcDbDatabase* db) {
    gCalls.emplace_back(floor, db);
}

class ClearFloors : public ::testing::Test {
protected:
    void SetUp() override {
        floors = kxtest::RegisterFloors({L"1", L"2"});
        ASSERT_EQ(floors.size(), 2u);
        CProjectAccess_LayerInfoTable::RegisterLayer(tools::kWallLayer);
        CProjectAccess_LayerInfoTable::RegisterLayer(tools::kAxisLayer);
        current = std::make_unique<kxtest::ScopedDocument>();
        plan = tools::DrawForeignPlan(*current);
        ASSERT_TRUE(current->ok());
        // Floor 2 has the same plan in its file.
        ASSERT_TRUE(current->Save(File(2)));
        before = ContentOf(current->db());
    }
    void TearDown() override {
        CRecogniseComFun::UnRegClearCADFun();
        gCalls.clear();
        current.reset();
    }
    fs::path File(int floor) const {
        return kx::PathFromText(
            CFloorDrawing_Control::Instance()->GetFloorDrawingPath(floors[floor - 1]).str());
    }
    fs::path Backup(int floor) const { return fs::path(File(floor)).replace_extension(".bak"); }
    // Runs the command step with the picker's answers; the command line.
    std::string Run(std::vector<std::wstring> answers) {
        kx::ed::CommandLineCapture out;
        kxtest::Script(std::move(answers));
        CClearDirtyEnts::Clear();
        return kx::ToUtf8(out.Text());
    }
    // What clearing leaves of the plan: the registered layers, the model.
    Content Cleared() const {
        Content c = before;
        c.plain.erase(tools::kNotesLayer);
        c.plain.erase(tools::kFrameLayer);
        return c;
    }

    kxtest::ScopedProject project;
    std::vector<int> floors;
    std::unique_ptr<kxtest::ScopedDocument> current;
    tools::ForeignPlan plan;
    Content before;
};

TEST_F(ClearFloors, BothFloorsLoseTheForeignLayersAndKeepTheModel) {
    Run({L"click 388", L"ok"});
    const Content cleared = Cleared();
    EXPECT_EQ(ContentOf(current->db()), cleared);
    EXPECT_EQ(cleared.model.at(tools::kNotesLayer), 1); // the moved model wall stays
    EXPECT_EQ(cleared.plain.at(tools::kWallLayer), 5);
    // The locked frame went, and its layer is locked again.
    EXPECT_TRUE(LayerLocked(current->db(), tools::kFrameLayer));
    // The current floor is the open drawing: its own file is not written.
    EXPECT_FALSE(fs::exists(File(1)));
    const std::unique_ptr<AcDbDatabase> floor2 = kxtest::ReadDrawing(File(2));
    ASSERT_TRUE(floor2);
    EXPECT_EQ(ContentOf(floor2.get()), cleared);
    EXPECT_TRUE(LayerLocked(floor2.get(), tools::kFrameLayer));
    const std::unique_ptr<AcDbDatabase> old = kxtest::ReadDrawing(Backup(2));
    ASSERT_TRUE(old);
    EXPECT_EQ(ContentOf(old.get()), before);
}

TEST_F(ClearFloors, CancelChangesNothing) {
    const std::string file = kxtest::ReadFile(File(2));
    Run({L"click 388", L"cancel"});
    EXPECT_EQ(ContentOf(current->db()), before);
    EXPECT_EQ(kxtest::ReadFile(File(2)), file);
    EXPECT_FALSE(fs::exists(Backup(2)));
}

// The picker opens with the current floor ticked: OK alone clears it only.
TEST_F(ClearFloors, OkAloneClearsTheCurrentFloor) {
    const std::string file = kxtest::ReadFile(File(2));
    Run({L"ok"});
    EXPECT_EQ(ContentOf(current->db()), Cleared());
    EXPECT_EQ(kxtest::ReadFile(File(2)), file);
}

TEST_F(ClearFloors, AFloorOfRegisteredLayersOnlyIsSavedBackUnchanged) {
    for (const wchar_t* layer : {tools::kNotesLayer, tools::kFrameLayer, L"0"})
        CProjectAccess_LayerInfoTable::RegisterLayer(layer);
    const std::unique_ptr<AcDbDatabase> model = kxtest::ReadDrawing(File(2));
    Run({L"check 351 \"2\" on", L"ok"});
    EXPECT_EQ(ContentOf(current->db()), before);
    const std::unique_ptr<AcDbDatabase> saved = kxtest::ReadDrawing(File(2));
    ASSERT_TRUE(saved);
    EXPECT_EQ(ContentOf(saved.get()), before);
    EXPECT_EQ(kxtest::ModelSpaceIds(saved.get()).size(), kxtest::ModelSpaceIds(model.get()).size());
    EXPECT_TRUE(fs::exists(Backup(2))); // it was written again
}

// Another module's callback takes the place of the built-in clearing; a
// floor read from its file is saved all the same.
TEST_F(ClearFloors, TheClearCallbackReplacesTheBuiltInStep) {
    CRecogniseComFun::RegClearCADFun(&RecordCall);
    Run({L"click 388", L"ok"});
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0].first, static_cast<Adesk::UInt32>(floors[0]));
    EXPECT_EQ(gCalls[0].second, current->db());
    EXPECT_EQ(gCalls[1].first, static_cast<Adesk::UInt32>(floors[1]));
    EXPECT_EQ(ContentOf(current->db()), before);
    EXPECT_TRUE(fs::exists(Backup(2)));
    const std::unique_ptr<AcDbDatabase> saved = kxtest::ReadDrawing(File(2));
    ASSERT_TRUE(saved);
    EXPECT_EQ(ContentOf(saved.get()), before);
}

// A floor file that cannot be written is named with its file and left as
// it was; the other floors are cleared all the same.
TEST_F(ClearFloors, AFloorThatCannotBeSavedIsNamed) {
    const std::string file = kxtest::ReadFile(File(2));
    fs::permissions(File(2), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string out = Run({L"click 388", L"ok"});
    fs::permissions(File(2), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(out.find("\n楼层图纸 " + File(2).string() + " 保存失败"), std::string::npos) << out;
    EXPECT_EQ(kxtest::ReadFile(File(2)), file);
    EXPECT_FALSE(fs::exists(Backup(2)));
    EXPECT_EQ(ContentOf(current->db()), Cleared());
}

// A floor file that does not read is named and kept; a floor that has no
// drawing yet gets none.
TEST_F(ClearFloors, FloorsWithoutAReadableDrawingAreLeftAlone) {
    const std::vector<int> third = kxtest::RegisterFloors({L"1", L"2", L"3"});
    ASSERT_EQ(third.size(), 3u);
    const fs::path file3 =
        kx::PathFromText(CFloorDrawing_Control::Instance()->GetFloorDrawingPath(third[2]).str());
    kxtest::WriteFile(File(2), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    const std::string broken = kxtest::ReadFile(File(2));
    const std::string out = Run({L"click 388", L"ok"});
    EXPECT_NE(out.find("\n无法读取楼层图纸 " + File(2).string()), std::string::npos) << out;
    EXPECT_EQ(kxtest::ReadFile(File(2)), broken);
    EXPECT_FALSE(fs::exists(file3));
    EXPECT_EQ(ContentOf(current->db()), Cleared());
}

} // namespace
