#pragma once
// The project the catalogue tests register in: a scratch folder's project
// that can be closed and opened again, with the catalogue read afresh.

#include "base/Utf.h"
#include "gateway/DataAccess.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kxtest {

// A project in a scratch folder that can be closed and opened again.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        folder = kxtest::ScratchDir() / "project";
        Open();
        CDataAccess::Release();
    }
    void TearDown() override {
        CDataAccess::Release();
        kx::suite::CloseProject();
    }
    void Open() {
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(folder, message)) << kx::ToUtf8(message);
    }
    void Reopen() {
        kx::suite::CloseProject();
        Open();
    }
    kx::suite::ProjectStore& Store() const { return *kx::suite::ProjectStore::Current(); }
    int Floor() const { return Store().CurrentFloor(); }
    // The id of the type of that name and code on the current floor, or 0.
    int Find(const wchar_t* name, int code) const {
        int id = 0;
        return CProjectAccess_ComponentsTable::FindComponent_ComName(name, code, id, Floor()) ? id : 0;
    }
    int CountTypes() const { return static_cast<int>(Store().Components(Floor(), 0).size()); }
    CString Attribute(int id, const wchar_t* name) const {
        CString value;
        CComponentStore::GetComAttribute(id, name, value);
        return value;
    }

    std::filesystem::path folder;
};

} // namespace kxtest
