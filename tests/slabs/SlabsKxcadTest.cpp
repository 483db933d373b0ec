// "SBB" and "AUTODRAWBAN" run in kxcad on the bay plan (tests/fixtures/slabs,
// written by make_slab_fixtures) as a user runs them, and the slabs of the
// saved drawing checked.
#include "db/Resbuf.h"
#include "services/Ini.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/fixtures/slabs/SlabPlan.h"
#include "tests/support/Kxcad.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace kxtest::slabs {
namespace {

template <class Fn>
void ForEachEntity(const fs::path& file, Fn&& fn) {
    const std::unique_ptr<AcDbDatabase> db = ReadDrawing(file);
    ASSERT_TRUE(db);
    for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
        ReadOpen<AcDbEntity> entity(id);
        if (entity)
            fn(*entity.get());
    }
}

class SlabsKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"bays.dxf", "bays_gbk.dxf"})
            kx.Copy(FixtureDir() / "slabs" / name);
        dir = kx.Folder();
    }

    // kxcad on the drawing with the project, saving to the file.
    Outcome Kx(const std::string& project, const std::string& drawing, const std::string& saveTo,
               const std::string& script) {
        return kx.Project(project).SaveTo(saveTo).Script(drawing, script);
    }

    // The handle of the fixture's text "LB2", as a script picks it.
    std::string Lb2Handle() {
        std::string handle;
        ForEachEntity(dir / "bays.dxf", [&](const AcDbEntity& e) {
            if (const AcDbText* text = AcDbText::cast(&e);
                text && std::wstring(text->textStringConst()) == L"LB2")
                handle = kx::ToUtf8(e.objectId().handle().text());
        });
        return handle;
    }

    // Every slab of the drawing as "name:thickness@x,y" (its lowest-left
    // corner from the plan's origin), with its layer unless it is the slab
    // layer, sorted.
    std::vector<std::string> Slabs(const fs::path& file) {
        std::vector<std::string> out;
        ForEachEntity(file, [&](const AcDbEntity& e) {
            const CKxAcBan* slab = CKxAcBan::cast(&e);
            if (!slab)
                return;
            AcDbExtents box;
            slab->getGeomExtents(box);
            std::string s = kx::ToUtf8(slab->GetComName().GetString()) + ":" +
                            std::to_string(std::lround(slab->GetThickness())) + "@" +
                            std::to_string(std::lround(box.minPoint().x - kOriginX)) + "," +
                            std::to_string(std::lround(box.minPoint().y - kOriginY));
            ACHAR* layer = slab->layer();
            if (std::wstring(layer) != L"KX_板")
                s += " on " + kx::ToUtf8(layer);
            acutDelString(layer);
            if (!slab->isClosed() || slab->numVerts() != 4)
                s += " outline of " + std::to_string(slab->numVerts());
            out.push_back(s);
        });
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string Ini(const std::string& project, const wchar_t* section, const wchar_t* key) {
        const CIni ini((dir / project / "CADPickLayer.ini").wstring().c_str());
        return kx::ToUtf8(ini.GetString(section, key, L"(none)").GetString());
    }

    Kxcad kx;
    fs::path dir;
};

using Texts = std::vector<std::string>;

// The earlier slab beside the plan stays; the one in bay A goes.
const std::string kBeside = "B100:100@20000,0";

TEST_F(SlabsKxcad, TheGeneratorWritesTheFixturesAsTheyAreKept) {
    ASSERT_TRUE(WriteBayPlan(dir / "again.dxf"));
    ASSERT_TRUE(WriteBayPlanGbk(dir / "again_gbk.dxf"));
    for (const auto& [kept, again] : {std::pair{"bays.dxf", "again.dxf"}, {"bays_gbk.dxf", "again_gbk.dxf"}})
        EXPECT_TRUE(ReadFile(dir / again) == ReadFile(dir / kept))
            << "tests/fixtures/slabs/" << kept << " is not what its generator writes: run make_slab_fixtures";
    // The GBK drawing holds its Chinese texts in that code page: 板厚150.
    EXPECT_NE(ReadFile(dir / "bays_gbk.dxf")
                  .find("\xB0\xE5\xBA\xF1"
                        "150"),
              std::string::npos);
}

TEST_F(SlabsKxcad, SbbMakesASlabPerBayNamedAndThickAsItsAnnotationSays) {
    const std::string lb2 = Lb2Handle();
    ASSERT_FALSE(lb2.empty());
    for (const char* drawing : {"bays.dxf", "bays_gbk.dxf"}) {
        SCOPED_TRACE(drawing);
        const std::string project = std::string("proj_") + drawing;
        const Outcome r = Kx(project, drawing, "out.dxf",
                             "SBB\n"
                             "click 201\n"
                             "handle " +
                                 lb2 +
                                 "\n"
                                 "\n"
                                 "text 318 \"120\"\n"
                                 "click 1\n");
        ASSERT_EQ(r.status, 0) << r;
        // A through its leader, B from two lines of its own, C without one.
        EXPECT_EQ(Slabs(dir / "out.dxf"),
                  Texts({kBeside, "LB1:120@0,0", "LB2:150@6000,0", "XBH120:120@12000,0"}));
        EXPECT_EQ(Ini(project, L"BoardSection", L"DefBoardHeight"), "120");
        EXPECT_EQ(Ini(project, L"PickUpLayer", L"板标注"), "板文字");
    }
}

TEST_F(SlabsKxcad, ASecondRunStartsFromTheSavedChoicesAndReplacesTheSlabsOfTheFirst) {
    const Outcome first = Kx("proj", "bays.dxf", "first.dxf",
                             "SBB\nclick 201\nhandle " + Lb2Handle() + "\n\ntext 318 \"180\"\nclick 1\n");
    ASSERT_EQ(first.status, 0) << first;
    const Texts converted = {kBeside, "LB1:120@0,0", "LB2:150@6000,0", "XBH180:180@12000,0"};
    EXPECT_EQ(Slabs(dir / "first.dxf"), converted);

    const Outcome second = Kx("proj", "first.dxf", "second.dxf", "SBB\nshow\nclick 1\n");
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_NE(second.out.find("318 edit \"180\""), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("\"板文字\""), std::string::npos) << second.out;
    EXPECT_EQ(Slabs(dir / "second.dxf"), converted);
}

TEST_F(SlabsKxcad, APickedRangeTakesItsMembersAndOnlyTheAnnotationsInIt) {
    // The window holds the plan but not the annotation of bay A below it.
    const Outcome r = Kx("proj", "bays.dxf", "out.dxf",
                         "SBB\n"
                         "click 211\n"
                         "window " +
                             std::to_string(kOriginX - 1000) + "," + std::to_string(kOriginY - 1000) + " " +
                             std::to_string(kOriginX + 16000) + "," + std::to_string(kOriginY + 7000) +
                             "\n"
                             "\n"
                             "show\n"
                             "click 201\n"
                             "handle " +
                             Lb2Handle() +
                             "\n"
                             "\n"
                             "click 1\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("1 * \"当前选择\""), std::string::npos) << r.out;
    EXPECT_EQ(Slabs(dir / "out.dxf"),
              Texts({kBeside, "LB2:150@6000,0", "XBH120:120@0,0", "XBH120:120@12000,0"}));
}

TEST_F(SlabsKxcad, NothingChangesWhenTheDialogIsCancelledOrTheRangeHoldsNoMembers) {
    const Texts untouched = {"B100:100@100,100", kBeside};
    const Outcome cancelled = Kx("proj", "bays.dxf", "cancelled.dxf", "SBB\ncancel\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled;
    EXPECT_EQ(Slabs(dir / "cancelled.dxf"), untouched);
    EXPECT_EQ(Ini("proj", L"BoardSection", L"DefBoardHeight"), "(none)");

    // A window beside the plan, round the earlier slab there only.
    const Outcome empty = Kx("proj", "bays.dxf", "empty.dxf",
                             "SBB\nclick 211\nwindow " + std::to_string(kOriginX + 19000) + "," +
                                 std::to_string(kOriginY - 1000) + " " + std::to_string(kOriginX + 24000) +
                                 "," + std::to_string(kOriginY + 4000) + "\n\nclick 1\n");
    ASSERT_EQ(empty.status, 0) << empty;
    EXPECT_NE(empty.out.find("没有找到墙、梁围成的板区域!"), std::string::npos) << empty.out;
    EXPECT_EQ(Slabs(dir / "empty.dxf"), untouched);
}

TEST_F(SlabsKxcad, AThicknessBelowTheLeastIsRefusedAndTheDialogStaysOpen) {
    const Outcome r =
        Kx("proj", "bays.dxf", "out.dxf", "SBB\ntext 318 \"5\"\nclick 1\nok\ntext 318 \"150\"\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("请输入一个介于 10 和 10000 之间的整数。"), std::string::npos) << r.out;
    // No annotation layer was picked: every layer is read, the decoy in bay C too.
    EXPECT_EQ(Slabs(dir / "out.dxf"), Texts({kBeside, "LB1:120@0,0", "LB2:150@6000,0", "LB9:200@12000,0"}));
    EXPECT_EQ(Ini("proj", L"BoardSection", L"DefBoardHeight"), "150");
}

// A component type of the project made current, as the suite's type manager
// leaves it; its id.
int SeedCurrentType(const fs::path& project, int code, const wchar_t* name, const wchar_t* thickness) {
    std::wstring message;
    EXPECT_TRUE(kx::suite::OpenProject(project, message));
    auto& store = *kx::suite::ProjectStore::Current();
    const int id = store.AddComponent({0, store.CurrentFloor(), code, name, false});
    EXPECT_GT(id, 0);
    EXPECT_TRUE(store.SetAttribute(id, 0, L"板厚", thickness));
    EXPECT_TRUE(CVNComponentManager::Instance()->SetCurComID(id));
    kx::suite::CloseProject();
    return id;
}

TEST_F(SlabsKxcad, AutoDrawGivesEveryCellBetweenThePickedMembersTheCurrentSlabType) {
    SeedCurrentType(dir / "proj", 401, L"B200", L"200");
    const Outcome r = Kx("proj", "bays.dxf", "out.dxf", "AUTODRAWBAN\nall\n\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("选择生成板的构件:"), std::string::npos) << r.out;
    EXPECT_EQ(Slabs(dir / "out.dxf"),
              Texts({kBeside, "B200:200@0,0", "B200:200@12000,0", "B200:200@6000,0"}));
    // No type was registered for the slabs.
    std::wstring message;
    ASSERT_TRUE(kx::suite::OpenProject(dir / "proj", message));
    auto& store = *kx::suite::ProjectStore::Current();
    EXPECT_EQ(store.Components(store.CurrentFloor(), 401).size(), 1u);
    kx::suite::CloseProject();
}

TEST_F(SlabsKxcad, AutoDrawSaysWhyWhenItDrawsNoSlab) {
    const Texts untouched = {"B100:100@100,100", kBeside};
    const Outcome none = Kx("none", "bays.dxf", "none.dxf", "AUTODRAWBAN\nok\n");
    ASSERT_EQ(none.status, 0) << none;
    EXPECT_NE(none.out.find("请先添加板构件!"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("选择生成板的构件:"), std::string::npos) << none.out;
    EXPECT_EQ(Slabs(dir / "none.dxf"), untouched);

    // The current type is a beam type: the slab library takes none of it.
    SeedCurrentType(dir / "beam", 101, L"KL1", L"120");
    const Outcome beam = Kx("beam", "bays.dxf", "beam.dxf", "AUTODRAWBAN\nall\n\n");
    ASSERT_EQ(beam.status, 0) << beam;
    EXPECT_NE(beam.out.find("没有生成板"), std::string::npos) << beam.out;
    EXPECT_EQ(Slabs(dir / "beam.dxf"), untouched);
}

} // namespace
} // namespace kxtest::slabs
