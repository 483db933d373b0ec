// The preparation tools in kxcad as a user runs them on the drawings of
// tests/fixtures/tools: "XVQCDYTX" on a project of two floors made through
// the project's libraries, "SFTX" on a room drawn at 1:100, "HBWZ" on
// broken beam labels, each checked in the drawings it leaves.

#include "base/Utf.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;

fs::path Fixture(const char* name) {
    return kxtest::FixtureDir() / "tools" / name;
}

// The result is the text a script types after "handle " to pick an entity. The buffer starts as
// zeros, and 32 characters leave ample room for a handle, which has at most 16 hex digits.
std::string HandleOf(AcDbObjectId id) {
    ACHAR buffer[32] = {};
    id.handle().getIntoAsciiBuffer(buffer, 32);
    return kx::ToUtf8(buffer);
}

// Model space by layer: plain entities and model entities apart.
std::map<std::wstring, int> PlainByLayer(const AcDbDatabase* db, int* model = nullptr) {
    // A layer gets an entry only when a plain entity is found on it, so comparing the whole map
    // also shows that no plain entity is left on a layer the test does not list.
    std::map<std::wstring, int> plain;
    int models = 0;
    for (AcDbObjectId id : kxtest::ModelSpaceIds(db)) {
        const auto* e = AcDbEntity::cast(kx::PeekObject(id));
        // A model entity is counted before its layer is looked up, so it stays out of the map even
        // when it lies on one of the kept layers.
        if (e->isKindOf(CKxAcEntity::desc())) {
            ++models;
            continue;
        }
        plain[AcDbLayerTableRecord::cast(kx::PeekObject(e->layerId()))->getName()]++;
    }
    // The count is assigned, not added, so a caller can pass the same variable for a second
    // drawing without resetting it.
    if (model)
        *model = models;
    return plain;
}

// The floor plan from another office, on floor 1 (the open drawing) and in
// floor 2's file; the project registers its wall and axis layers.
class ClearFloorsKxcad : public ::testing::Test {
protected:
    // The floors and layers have to be registered while the project is open, and the project is
    // closed again before the run opens the same folder by name. An ASSERT that fails here stops
    // the test body from running.
    void SetUp() override {
        project = kx.Folder() / "proj";
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(project, message)) << kx::ToUtf8(message);
        ASSERT_EQ(kxtest::RegisterFloors({L"1", L"2"}), (std::vector<int>{1, 2}));
        CProjectAccess_LayerInfoTable::RegisterLayer(L"墙体");
        CProjectAccess_LayerInfoTable::RegisterLayer(L"轴线");
        kx::suite::CloseProject();
        // Both floors start from the same file, one copy as the drawing the script opens and one
        // as floor 2 inside the project. That is why the tests expect equal counts for both.
        kx.Copy(Fixture("foreign_plan.dxf"));
        fs::copy_file(Fixture("foreign_plan.dxf"), project / "floor_2.dxf");
    }
    kxtest::Kxcad kx;
    fs::path project;
};

TEST_F(ClearFloorsKxcad, BothFloorsKeepTheRegisteredLayersAndTheModel) {
    const Outcome r =
        kx.Project("proj").SaveTo("out.dxf").Script("foreign_plan.dxf", "XVQCDYTX\nclick 388\nok\n");
    ASSERT_EQ(r.status, 0) << r;
    // Seven plain entities may remain, five on one registered layer and two on the other. One more
    // entity or one more layer makes the maps differ.
    const std::map<std::wstring, int> kept = {{L"墙体", 5}, {L"轴线", 2}};
    const std::unique_ptr<AcDbDatabase> current = r.Saved();
    ASSERT_TRUE(current);
    int model = 0;
    EXPECT_EQ(PlainByLayer(current.get(), &model), kept);
    EXPECT_EQ(model, 2);
    const std::unique_ptr<AcDbDatabase> floor2 = kxtest::ReadDrawing(project / "floor_2.dxf");
    ASSERT_TRUE(floor2);
    EXPECT_EQ(PlainByLayer(floor2.get(), &model), kept);
    EXPECT_EQ(model, 2);
    // The backup has to hold floor 2 byte for byte as it was before the command, and the untouched
    // fixture serves as the reference.
    EXPECT_EQ(kxtest::ReadFile(project / "floor_2.bak"), kxtest::ReadFile(Fixture("foreign_plan.dxf")));
    // Floor 1 is the open drawing, so its result is found in out.dxf and the command must not
    // create a project file for it.
    EXPECT_FALSE(fs::exists(project / "floor_1.dxf"));
    // The drawing the user opened is not written to.
    EXPECT_EQ(kxtest::ReadFile(kx.Folder() / "foreign_plan.dxf"),
              kxtest::ReadFile(Fixture("foreign_plan.dxf")));
}

TEST_F(ClearFloorsKxcad, AFloorThatCannotBeSavedIsNamed) {
    // Taking away just the write bits leaves the file readable, so floor 2 can still be loaded and
    // the failure comes at the save.
    fs::permissions(project / "floor_2.dxf",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Outcome r =
        kx.Project("proj").SaveTo("out.dxf").Script("foreign_plan.dxf", "XVQCDYTX\nclick 388\nok\n");
    EXPECT_TRUE(Has(r.out, "floor_2.dxf 保存失败")) << r;
    // A failed save must leave the old content whole, not cut short or half written.
    EXPECT_EQ(kxtest::ReadFile(project / "floor_2.dxf"), kxtest::ReadFile(Fixture("foreign_plan.dxf")));
    const std::unique_ptr<AcDbDatabase> current = r.Saved();
    ASSERT_TRUE(current);
    // The failure on floor 2 does not hold back the open drawing, which ends with the same seven
    // plain entities as in the test above.
    EXPECT_EQ(PlainByLayer(current.get()), (std::map<std::wstring, int>{{L"墙体", 5}, {L"轴线", 2}}));
}

// The room is 30 x 60 with a dimension "3000" under it: the drawing is 1:100.
TEST(ScaleKxcad, TheDimensionsTextBringsTheRoomToTrueSize) {
    kxtest::Kxcad kx;
    kx.Copy(Fixture("scale_plan.dxf"));
    // The drawing is read here before the run to learn the handle of the dimension to pick and the
    // texts shown before scaling.
    const std::unique_ptr<AcDbDatabase> plan = kxtest::ReadDrawing(Fixture("scale_plan.dxf"));
    ASSERT_TRUE(plan);
    AcDbObjectId bottom;
    // What each dimension shows, by its override text.
    std::map<std::wstring, std::wstring> shown;
    for (const AcDbDimension* d : kxtest::ModelSpaceOf<AcDbDimension>(*plan)) {
        if (std::wstring(d->dimensionTextConst()) == L"3000")
            bottom = d->objectId();
        // The override text is the key that matches a dimension before the run with the same one
        // after it, so the dimensions of the fixture need different overrides.
        shown[d->dimensionTextConst()] = d->formattedText();
    }
    // Without a "3000" dimension the script would be built from a null handle, so the test stops
    // here.
    ASSERT_FALSE(bottom.isNull());
    // The answers are the dimension that gives the ratio, the layer to scale, an empty line that
    // ends the selection, and the base point.
    const Outcome r = kx.SaveTo("out.dxf").Script("scale_plan.dxf", "SFTX\nhandle " + HandleOf(bottom) +
                                                                        "\nlayer 房间\n\n1000,2000\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "\n选择图形已按比例 100.000000 缩放!")) << r.out;
    const std::unique_ptr<AcDbDatabase> saved = r.Saved();
    ASSERT_TRUE(saved);
    // The extents start empty and grow with both ends of each line in model space, so the fixture
    // may hold no lines besides the room's.
    AcDbExtents room;
    for (const AcDbLine* line : kxtest::ModelSpaceOf<AcDbLine>(*saved)) {
        room.addPoint(line->startPoint());
        room.addPoint(line->endPoint());
    }
    // The lower left corner lands on the base point. The sides become 30 x 100 = 3000 and 60 x 100
    // = 6000, which puts the far corner at 1000 + 3000 and 2000 + 6000.
    EXPECT_TRUE(room.minPoint().isEqualTo(AcGePoint3d(1000, 2000, 0)));
    EXPECT_TRUE(room.maxPoint().isEqualTo(AcGePoint3d(4000, 8000, 0)));
    int dimensions = 0;
    for (const AcDbDimension* d : kxtest::ModelSpaceOf<AcDbDimension>(*saved)) {
        ++dimensions;
        // The length factor undoes the scaling in what is shown: a measured 3000 times 0.01 still
        // reads 30. The overall scale grows by 100 so that arrows and text keep their proportion
        // to the room.
        EXPECT_NEAR(d->dimlfac(), 0.01, 1e-12);
        EXPECT_NEAR(d->dimscale(), 100, 1e-9);
        EXPECT_EQ(d->formattedText(), shown[d->dimensionTextConst()]);
    }
    // The count makes sure that the checks in the loop ran at all.
    EXPECT_EQ(dimensions, 2);
}

TEST(MergeTextsKxcad, TheLabelLayersPiecesBecomeOneTextInColourSix) {
    kxtest::Kxcad kx;
    kx.Copy(Fixture("broken_labels.dxf"));
    const std::unique_ptr<AcDbDatabase> plan = kxtest::ReadDrawing(Fixture("broken_labels.dxf"));
    ASSERT_TRUE(plan);
    std::string kl;
    for (const AcDbText* t : kxtest::ModelSpaceOf<AcDbText>(*plan))
        if (std::wstring(t->textStringConst()) == L"KL")
            kl = HandleOf(t->objectId());
    // The piece is picked by its handle between two dialog clicks, and the empty lines answer the
    // prompts that follow before the dialog is used again.
    const Outcome r = kx.SaveTo("out.dxf").Script("broken_labels.dxf", "HBWZ\n"
                                                                       "dialog 237 click 268\n"
                                                                       "handle " +
                                                                           kl +
                                                                           "\n\n\n"
                                                                           "dialog 237 click 331\n"
                                                                           "dialog 237 show\n"
                                                                           "dialog 237 click 333\n");
    ASSERT_EQ(r.status, 0) << r;
    // The output lists the pieces KL, 1 and (2) with plus signs between them, while the saved text
    // joins them without any: KL1(2).
    EXPECT_TRUE(Has(r.out, "KL+1+(2)")) << r.out;
    EXPECT_TRUE(Has(r.out, "\n共合并了2个字符串!\n")) << r.out;
    const std::unique_ptr<AcDbDatabase> saved = r.Saved();
    ASSERT_TRUE(saved);
    // Keyed by content, the map would gain an entry if a piece such as "KL" were left beside the
    // merged text. Colour 256 is ByLayer.
    std::map<std::wstring, int> colours;
    for (const AcDbText* t : kxtest::ModelSpaceOf<AcDbText>(*saved))
        colours[t->textStringConst()] = t->colorIndex();
    EXPECT_EQ(colours, (std::map<std::wstring, int>{
                           {L"KL1(2)", 6}, {L"二层平面图", 6}, {L"X", 256}, {L"@", 256}, {L"L5", 256}}));
}

} // namespace
