#include "shell/Integration.h"

#include "base/PathText.h"
#include "mfc/DialogActions.h"
#include "suite/ArxBaseLib/GDbUtil.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectStore.h"

namespace fs = std::filesystem;

namespace kx::shell {

void RegisterSuiteEntities() {
    kx::model::RegisterModelReviver();
}

bool OpenProjectFolder(const fs::path& folder, std::optional<int> floor, std::wstring& message) {
    if (!kx::suite::OpenProject(folder, message)) {
        message = L"无法打开工程 " + PathText(folder) + L"：" + message;
        return false;
    }
    if (floor) {
        auto store = kx::suite::ProjectStore::Current();
        if (!store || !store->Floor(*floor) || !store->SetCurrentFloor(*floor)) {
            message = L"工程中没有楼层 " + std::to_wstring(*floor);
            kx::suite::CloseProject();
            return false;
        }
    }
    return true;
}

void CloseProjectFolder() {
    kx::suite::CloseProject();
}

int GuardFaultCount() {
    return CKXTryCatch::Instance()->FaultCount();
}

bool RunGuarded(const std::function<void()>& body) {
    return CKXTryCatch::Instance()->Run(body, [] { CGDbUtil::SaveCurDb(); });
}

bool DispatchDialogAction(std::wstring_view item) {
    return kx::mfc::DispatchModelessAction(item);
}

void ShowDialogAfterAction(std::wstring_view item) {
    // "dialog NAME action" -> "dialog NAME show"
    std::wstring error;
    const auto words = kx::mfc::SplitActionWords(item, error);
    if (!words || words->size() < 3 || (*words)[2].text == L"show")
        return;
    const kx::mfc::ActionArg& name = (*words)[1];
    std::wstring quoted = name.text;
    if (name.quoted) {
        quoted.clear();
        for (wchar_t c : name.text) {
            if (c == L'"' || c == L'\\')
                quoted.push_back(L'\\');
            quoted.push_back(c);
        }
        quoted = L"\"" + quoted + L"\"";
    }
    kx::mfc::DispatchModelessAction(L"dialog " + quoted + L" show");
}

} // namespace kx::shell
