// The module's resources: the scope the launchers hold, and the data files
// of resources/ as the module reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/ModuleResources.h"
#include "app/RecogniseCommand.h"
#include "base/Utf.h"
#include "mfc/AdUi.h"
#include "mfc/CMenu.h"
#include "mfc/DialogTemplate.h"
#include "mfc/Resource.h"
#include "resources/resource.h"
#include "tests/app/ModuleFixture.h"

namespace fs = std::filesystem;

namespace {

class CFrameTestDlg : public CAdUiBaseDialog {
public:
    explicit CFrameTestDlg(bool fail) : CAdUiBaseDialog(9001), fail_(fail) {}
    HINSTANCE resourceAtInit = nullptr;
    bool initialised = false;

protected:
    BOOL OnInitDialog() override {
        CAdUiBaseDialog::OnInitDialog();
        initialised = true;
        resourceAtInit = kx::ed::CurrentResourceHandle();
        if (fail_)
            throw std::runtime_error("dialog failed");
        return TRUE;
    }

private:
    bool fail_;
};

class ModuleResources : public kxtest::LoadedModule {
protected:
    void SetUp() override {
        LoadedModule::SetUp();
        // Found through the resource search after the module's own folder.
        ASSERT_NE(kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "app" / "resources"), nullptr);
    }
};

// The host's resource handle after a launcher is the one before it, whether
// the dialog ends or throws; while it is up the module's handle is current.
TEST_F(ModuleResources, TheLauncherStepLeavesTheResourceStackAsItFoundIt) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "throws" : "ends");
        acDocManager->pushAcadResourceHandle(); // something of the host's below
        const auto before = kx::ed::ResourceStack();
        kx::ed::SetInputSource(kx::ed::MakeScriptSource({L"ok"}));
        CFrameTestDlg dialog(fail);
        if (fail)
            EXPECT_THROW(kx::app::RunModal(dialog), std::runtime_error);
        else
            kx::app::RunModal(dialog);
        EXPECT_TRUE(dialog.initialised);
        EXPECT_EQ(dialog.resourceAtInit, kx::app::ModuleResourceHandle());
        EXPECT_EQ(kx::ed::ResourceStack(), before);
        acDocManager->popResourceHandle();
    }
}

TEST_F(ModuleResources, TheFramesStringsComeFromTheModulesTable) {
    EXPECT_EQ(kx::app::ModuleString(IDS_KX_COMMAND_NOT_AVAILABLE), L"\n命令 %s 在此版本中尚不可用。");
    EXPECT_EQ(kx::app::ModuleString(IDS_KX_WINDOW_CLASS_FAILED), L"\n无法注册窗口类“%s”，模块未加载。");
    EXPECT_EQ(kx::app::ModuleString(999999), L"(string 999999)");
}

// Every template and menu in resources/ reads, is named "<id>_<Name>" with
// an id of its own, and is what the module's folder holds.
TEST_F(ModuleResources, EveryResourceFileReadsAndNoIdIsUsedTwice) {
    const fs::path source = kxtest::SourceDir() / "resources";
    const fs::path built = kx::mfc::ResourceFolder(kx::app::ModuleResourceHandle());
    const std::regex name(R"((\d+)_([A-Za-z][A-Za-z0-9]*)\.(dlg|menu))");
    std::map<std::string, std::map<unsigned, std::string>> ids; // extension -> id -> file
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string file = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".dlg" && ext != ".menu")
            continue;
        SCOPED_TRACE(file);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(file, m, name));
        const unsigned id = static_cast<unsigned>(std::stoul(m[1]));
        EXPECT_TRUE(ids[ext].emplace(id, file).second) << "id used by " << ids[ext][id];
        EXPECT_EQ(kxtest::ReadFile(built / file), kxtest::ReadFile(entry.path()));
        if (ext == ".dlg") {
            std::wstring error;
            EXPECT_NE(kx::mfc::LoadDialogTemplate(id, kx::app::ModuleResourceHandle(), error), nullptr)
                << kx::ToUtf8(error);
        } else {
            EXPECT_NE(::LoadMenuW(kx::app::ModuleResourceHandle(), MAKEINTRESOURCEW(id)), nullptr);
        }
    }
    EXPECT_EQ(kxtest::ReadFile(built / "strings.txt"), kxtest::ReadFile(source / "strings.txt"));
}

// A string id belongs to one folder's range (resource.h) and to one string,
// so that strings added by different folders cannot take each other's place.
TEST(ModuleStrings, EveryIdIsInAFolderRangeAndUsedOnce) {
    std::istringstream table(kxtest::ReadFile(kxtest::SourceDir() / "resources" / "strings.txt"));
    const std::regex row(R"((\d+)\s+".*)");
    std::set<unsigned> seen;
    for (std::string line; std::getline(table, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const unsigned id = static_cast<unsigned>(std::stoul(m[1]));
        EXPECT_TRUE(seen.insert(id).second) << id << " is used twice";
        EXPECT_TRUE(std::any_of(std::begin(kx::res::kFolderIds), std::end(kx::res::kFolderIds),
                                [&](const kx::res::IdRange& r) { return r.first <= id && id <= r.last; }))
            << id << " is in no folder's range";
    }
    EXPECT_FALSE(seen.empty());
}

} // namespace
