#include "suite/ProjectDbLib/ProjectStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "tests/support/Faults.h"
#include "tests/support/TestPaths.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "suite/ProjectDbLib/SqliteDb.h"

namespace fs = std::filesystem;
using namespace kx::suite;

namespace {

std::shared_ptr<ProjectStore> OpenOrFail(const fs::path& folder) {
    std::wstring message;
    auto store = ProjectStore::Open(folder, message);
    EXPECT_TRUE(store) << kx::ToUtf8(message);
    return store;
}

int AddType(ProjectStore& store, const std::wstring& name, int code = 101) {
    ComponentRow row;
    row.floorId = store.CurrentFloor();
    row.code = code;
    row.name = name;
    return store.AddComponent(row);
}

std::vector<std::wstring> TypeNames(const ProjectStore& store) {
    std::vector<std::wstring> names;
    for (const auto& c : store.Components(store.CurrentFloor(), 0))
        names.push_back(c.name);
    return names;
}

TEST(ProjectStore, NewFolderGetsStoreOneFloorAndEmptyIniFiles) {
    const fs::path folder = kxtest::ScratchDir() / "a" / "b.kxproj";
    auto store = OpenOrFail(folder);
    ASSERT_TRUE(store);
    EXPECT_TRUE(fs::is_regular_file(folder / "project.kxdb"));
    for (const char* ini : {"CADPickLayer.ini", "PublicGJ.ini"}) {
        ASSERT_TRUE(fs::is_regular_file(folder / ini)) << ini;
        EXPECT_EQ(fs::file_size(folder / ini), 0u) << ini;
    }
    const auto floors = store->Floors();
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(store->CurrentFloor(), floors[0].id);
    EXPECT_DOUBLE_EQ(floors[0].bottomMm, 0.0);
    EXPECT_EQ(floors[0].count, 1);
    EXPECT_FALSE(store->Categories().empty());
}

TEST(ProjectStore, SurvivesAReopenAndLeavesIniFilesAlone) {
    const fs::path folder = kxtest::ScratchDir() / "p";
    int floorId = 0, typeId = 0;
    {
        auto store = OpenOrFail(folder);
        ASSERT_TRUE(store);
        FloorRow f;
        f.name = L"2-5F";
        f.bottomMm = 3000;
        f.heightMm = 3000;
        f.count = 4;
        floorId = store->AddFloor(f);
        ASSERT_GT(floorId, 0);
        ASSERT_TRUE(store->SetCurrentFloor(floorId));
        typeId = AddType(*store, L"KL1");
        ASSERT_GT(typeId, 0);
        ASSERT_TRUE(store->SetSection(typeId, {{-150, 0, 0, 0}, {-150, -600, 0, 0.5}, {150, -600, 0, 0}}));
        ASSERT_TRUE(store->SetAttribute(typeId, 2, L"Width", L"300"));
        ASSERT_TRUE(store->RegisterLayer(L"KX_轴网"));
        ASSERT_TRUE(store->SetIntValue(project_key::runMode, 7));
    }
    kxtest::WriteFile(folder / "PublicGJ.ini", "[ZHQT_0]\nTcxxType=1\n");
    auto store = OpenOrFail(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(kxtest::ReadFile(folder / "PublicGJ.ini"), "[ZHQT_0]\nTcxxType=1\n");
    EXPECT_EQ(store->CurrentFloor(), floorId);
    const auto floor = store->Floor(floorId);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->name, L"2-5F");
    EXPECT_EQ(floor->count, 4);
    const auto type = store->FindComponent(floorId, 101, L"KL1");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->id, typeId);
    const auto section = store->Section(typeId);
    ASSERT_EQ(section.size(), 3u);
    EXPECT_DOUBLE_EQ(section[1].y, -600);
    EXPECT_DOUBLE_EQ(section[1].bulge, 0.5);
    EXPECT_EQ(store->Attribute(typeId, L"Width").value_or(L""), L"300");
    EXPECT_TRUE(store->IsLayerRegistered(L"KX_轴网"));
    EXPECT_EQ(store->IntValue(project_key::runMode), 7);
}

TEST(ProjectStore, RefusesWhatItCannotUseAndLeavesItUntouched) {
    const fs::path root = kxtest::ScratchDir();
    std::wstring message;

    kxtest::WriteFile(root / "file", "x");
    EXPECT_FALSE(ProjectStore::Open(root / "file", message));
    EXPECT_FALSE(message.empty());

    const std::string garbage = "this is not a database, it is a drawing someone put here\n";
    kxtest::WriteFile(root / "junk" / "project.kxdb", garbage);
    EXPECT_FALSE(ProjectStore::Open(root / "junk", message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(kxtest::ReadFile(root / "junk" / "project.kxdb"), garbage);

    {
        auto store = OpenOrFail(root / "newer");
        ASSERT_TRUE(store);
        store->Connection().Execute("PRAGMA user_version = 999");
    }
    EXPECT_FALSE(ProjectStore::Open(root / "newer", message));
    EXPECT_NE(message.find(L"较新的版本写成（结构版本 999）"), std::wstring::npos) << kx::ToUtf8(message);
}

TEST(ProjectStore, NestedTransactionsAreSavepoints) {
    auto store = OpenOrFail(kxtest::ScratchDir());
    ASSERT_TRUE(store);
    {
        StoreTransaction outer(store);
        ASSERT_TRUE(outer.IsOpen());
        AddType(*store, L"A");
        {
            StoreTransaction inner(store);
            AddType(*store, L"B");
            // Ends without commit: B goes, A stays.
        }
        {
            StoreTransaction inner(store);
            AddType(*store, L"C");
            {
                StoreTransaction innermost(store);
                AddType(*store, L"D");
                EXPECT_EQ(store->Depth(), 3);
                innermost.Commit();
            }
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(TypeNames(*store), (std::vector<std::wstring>{L"A", L"C", L"D"}));
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(store->Depth(), 0);
    EXPECT_EQ(TypeNames(*store), (std::vector<std::wstring>{L"A", L"C", L"D"}));

    {
        StoreTransaction outer(store);
        AddType(*store, L"E");
        StoreTransaction inner(store);
        AddType(*store, L"F");
        inner.Commit();
        // The outer scope never commits: the committed inner level goes too.
    }
    EXPECT_EQ(TypeNames(*store), (std::vector<std::wstring>{L"A", L"C", L"D"}));
}

// A conversion that registers a type with its section and attributes and
// then fails leaves no trace, however it fails.
TEST(ProjectStore, FailedConversionLeavesNoPartialRegistration) {
    auto store = OpenOrFail(kxtest::ScratchDir());
    ASSERT_TRUE(store);
    const auto registerHalf = [&] {
        const int id = AddType(*store, L"KZ1", 201);
        store->SetSection(id, {{0, 0, 0, 0}, {400, 0, 0, 0}, {400, 400, 0, 0}});
        store->SetAttribute(id, 1, L"Width", L"400");
        return id;
    };

    // An early return: the scope ends without Commit().
    [&] {
        StoreTransaction t(store);
        registerHalf();
        return;
    }();
    // An exception out of the conversion.
    EXPECT_THROW(
        [&] {
            StoreTransaction t(store);
            registerHalf();
            throw std::runtime_error("recogniser failed");
        }(),
        std::runtime_error);
    // A fault inside a guarded command: no destructor runs; the guard rolls
    // back. (The scope is kept outside the abandoned frame only so that the
    // test can free it; freeing it afterwards must change nothing.)
    {
        kx::ed::CommandLineCapture quiet;
        std::unique_ptr<StoreTransaction> abandoned;
        EXPECT_FALSE(CKXTryCatch::Instance()->Run(
            [&] {
                abandoned = std::make_unique<StoreTransaction>(store);
                registerHalf();
                kxtest::WriteThroughNull();
            },
            nullptr));
        EXPECT_EQ(store->Depth(), 0);
        abandoned.reset();
    }
    EXPECT_EQ(store->Depth(), 0);
    EXPECT_TRUE(store->Components(store->CurrentFloor(), 0).empty());
    kx::suite::sql::Statement count = store->Connection().Prepare(
        "SELECT (SELECT count(*) FROM component_section) + (SELECT count(*) FROM component_attr)");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 0);

    // The store is still usable, and a committed conversion stays.
    {
        StoreTransaction t(store);
        registerHalf();
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(TypeNames(*store), (std::vector<std::wstring>{L"KZ1"}));
}

TEST(ProjectStore, NamesAreDataNotSql) {
    auto store = OpenOrFail(kxtest::ScratchDir());
    ASSERT_TRUE(store);
    const std::vector<std::wstring> names = {
        L"KL_1",    L"KL11",       L"50%",    L"5000",
        L"O'Brien", L"\"quoted\"", L"a;b--c", L"x'); DROP TABLE component;--",
        L"墙#1",    L"  padded  ", L"%",      L"_"};
    for (const auto& n : names)
        ASSERT_GT(AddType(*store, n), 0) << kx::ToUtf8(n);
    const int floor = store->CurrentFloor();
    for (const auto& n : names) {
        const auto found = store->FindComponent(floor, 101, n);
        ASSERT_TRUE(found) << kx::ToUtf8(n);
        EXPECT_EQ(found->name, n);
    }
    // Wildcard characters match only themselves.
    EXPECT_FALSE(store->FindComponent(floor, 101, L"KL%"));
    EXPECT_FALSE(store->FindComponent(floor, 101, L"KL_"));
    EXPECT_FALSE(store->FindComponent(floor, 101, L"kl_1"));
    EXPECT_EQ(store->Components(floor, 101).size(), names.size());

    // The same for attributes, flags and layers.
    const int id = store->FindComponent(floor, 101, L"O'Brien")->id;
    ASSERT_TRUE(store->SetAttribute(id, 0, L"a'b%", L"v_1'"));
    EXPECT_EQ(store->Attribute(id, L"a'b%").value_or(L""), L"v_1'");
    EXPECT_FALSE(store->Attribute(id, L"a'b_"));
    ASSERT_TRUE(store->SetValue(L"k'%", L"'); --"));
    EXPECT_EQ(store->Value(L"k'%").value_or(L""), L"'); --");
    ASSERT_TRUE(store->RegisterLayer(L"Wall_%"));
    EXPECT_TRUE(store->IsLayerRegistered(L"WALL_%"));
    EXPECT_FALSE(store->IsLayerRegistered(L"WallX%"));
    EXPECT_FALSE(store->IsLayerRegistered(L"Wall_"));
}

TEST(ProjectStore, FloorsSortByElevationAndTheLastOneStays) {
    auto store = OpenOrFail(kxtest::ScratchDir());
    ASSERT_TRUE(store);
    const int first = store->CurrentFloor();
    FloorRow basement;
    basement.name = L"B1";
    basement.bottomMm = -3000;
    const int b1 = store->AddFloor(basement);
    FloorRow roof;
    roof.name = L"RF";
    roof.bottomMm = 15000;
    roof.heightMm = 0;
    const int rf = store->AddFloor(roof);
    std::vector<int> ids;
    for (const auto& f : store->FloorsByElevation())
        ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<int>{b1, first, rf}));

    const int type = AddType(*store, L"L1");
    ASSERT_TRUE(store->DeleteFloor(first));
    EXPECT_FALSE(store->Component(type));
    EXPECT_NE(store->CurrentFloor(), first);
    ASSERT_TRUE(store->DeleteFloor(rf));
    EXPECT_FALSE(store->DeleteFloor(b1));
    EXPECT_FALSE(store->LastError().empty());
    EXPECT_EQ(store->Floors().size(), 1u);
    EXPECT_FALSE(store->SetCurrentFloor(first));
}

TEST(ProjectStore, DuplicateTypeFailsWithoutSpoilingTheTransaction) {
    auto store = OpenOrFail(kxtest::ScratchDir());
    ASSERT_TRUE(store);
    StoreTransaction t(store);
    EXPECT_GT(AddType(*store, L"Q200", 302), 0);
    EXPECT_EQ(AddType(*store, L"Q200", 302), 0);
    EXPECT_FALSE(store->LastError().empty());
    EXPECT_GT(AddType(*store, L"Q200", 303), 0);
    EXPECT_TRUE(t.Commit());
    EXPECT_EQ(store->Components(store->CurrentFloor(), 0).size(), 2u);
}

} // namespace
