#include "ed/Rx.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "base/SystemError.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"

namespace {

struct Module {
    std::wstring key;  // canonical path
    std::wstring path; // as loaded
    void* handle = nullptr;
    AcRxEntryPointFn entry = nullptr;
    bool locked = true; // modules stay loaded unless they unlock themselves
    bool mdiAware = false;
};

struct LinkerState {
    std::vector<std::unique_ptr<Module>> modules;
    std::wstring appName;
    std::wstring lastError;
};

LinkerState& Linker() {
    static LinkerState state;
    return state;
}

std::wstring KeyOf(const ACHAR* fileName) {
    std::error_code ec;
    const std::filesystem::path p = kx::PathFromText(fileName ? fileName : L"");
    const auto canonical = std::filesystem::weakly_canonical(p, ec);
    return kx::PathText(ec ? p : canonical);
}

Module* ByName(const ACHAR* fileName) {
    const std::wstring key = KeyOf(fileName);
    for (auto& m : Linker().modules)
        if (m->key == key)
            return m.get();
    return nullptr;
}

Module* ById(void* appId) {
    for (auto& m : Linker().modules)
        if (m->handle == appId)
            return m.get();
    return nullptr;
}

// The module's code must not throw into the host; if it does, that is a refusal.
AcRx::AppRetCode Send(Module& m, AcRx::AppMsgCode msg) {
    try {
        return m.entry(msg, m.handle);
    } catch (...) {
        return AcRx::kRetError;
    }
}

// Takes a module out of the list and unmaps its code.
void Drop(const Module* m) {
    void* handle = m->handle;
    auto& mods = Linker().modules;
    mods.erase(std::remove_if(mods.begin(), mods.end(), [&](const auto& p) { return p.get() == m; }),
               mods.end());
    ::dlclose(handle);
}

// Sets a flag a module gives itself by its id; false for no such module.
bool SetFlag(void* appId, bool Module::*flag, bool value) {
    Module* m = ById(appId);
    if (!m)
        return false;
    m->*flag = value;
    return true;
}

// Why dlopen refused a module: its own texts are English, so the user is
// told their gist and developers the text itself (under KX_TRACE).
std::wstring LoadFailure(const std::filesystem::path& file, const std::string& err) {
    if (file.native().find('/') != std::string::npos) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return kx::SystemErrorText(errno);
        struct stat st {};
        const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        if (folder)
            return kx::SystemErrorText(EISDIR);
    }
    if (const auto at = err.find(": cannot open shared object file"); at != std::string::npos)
        return L"找不到它需要的库 " + kx::FromUtf8(err.substr(0, at));
    if (const auto at = err.find("undefined symbol: "); at != std::string::npos) {
        std::string symbol = err.substr(at + 18);
        symbol = symbol.substr(0, symbol.find_first_of(" ,"));
        return L"缺少它需要的符号 " + kx::FromUtf8(symbol);
    }
    if (err.find("wrong ELF class") != std::string::npos)
        return L"模块的位数与程序不符";
    if (err.find("invalid ELF header") != std::string::npos ||
        err.find("file too short") != std::string::npos)
        return L"这不是可以加载的模块文件";
    return L"动态链接出错";
}

bool Fail(bool printit, const std::wstring& text) {
    Linker().lastError = text;
    if (printit)
        kx::ed::Print(L"\n" + text);
    return false;
}

} // namespace

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool) {
    if (!fileName || !*fileName)
        return Fail(printit, L"未给出模块文件名。");
    if (ByName(fileName))
        return true;
    void* handle = ::dlopen(kx::PathFromText(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* err = ::dlerror();
        const std::string why = err ? err : "";
        if (kx::TraceWanted()) {
            kx::ed::EndLine();
            kx::WriteTrace("dlopen: " + why);
        }
        return Fail(printit, kx::Format(L"无法加载模块 %s：%s。", fileName,
                                        LoadFailure(kx::PathFromText(fileName), why).c_str()));
    }
    auto entry = reinterpret_cast<AcRxEntryPointFn>(::dlsym(handle, "acrxEntryPoint"));
    if (!entry) {
        ::dlclose(handle);
        return Fail(printit, kx::Format(L"模块 %s 没有入口 acrxEntryPoint。", fileName));
    }
    auto m = std::make_unique<Module>();
    m->key = KeyOf(fileName);
    m->path = fileName;
    m->handle = handle;
    m->entry = entry;
    Module& mod = *m;
    Linker().modules.push_back(std::move(m));
    const std::wstring previousName = Linker().appName;
    Linker().appName = mod.path;
    if (Send(mod, AcRx::kInitAppMsg) != AcRx::kRetOK) {
        Linker().appName = previousName;
        Drop(&mod);
        return Fail(printit, kx::Format(L"模块 %s 初始化失败。", fileName));
    }
    return true;
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool printit) {
    Module* m = ByName(fileName);
    if (!m)
        return Fail(printit, kx::Format(L"模块 %s 未加载。", fileName ? fileName : L""));
    if (m->locked)
        return Fail(printit, kx::Format(L"模块 %s 已锁定，不能卸载。", fileName));
    if (Send(*m, AcRx::kUnloadAppMsg) != AcRx::kRetOK)
        return Fail(printit, kx::Format(L"模块 %s 拒绝卸载。", fileName));
    Drop(m);
    return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
    return SetFlag(appId, &Module::locked, false);
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
    return SetFlag(appId, &Module::locked, true);
}

bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* fileName) const {
    const Module* m = ByName(fileName);
    return m && m->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
    return SetFlag(appId, &Module::mdiAware, true);
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
    return SetFlag(appId, &Module::mdiAware, false);
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* fileName) const {
    const Module* m = ByName(fileName);
    return m && m->mdiAware;
}

bool AcRxDynamicLinker::isModuleLoaded(const ACHAR* fileName) const {
    return ByName(fileName) != nullptr;
}

AcRxDynamicLinker* acrxDynamicLinkerPtr() {
    static AcRxDynamicLinker linker;
    return &linker;
}

const ACHAR* acedGetAppName() {
    return Linker().appName.c_str();
}

namespace kx::ed {

void SetAppName(std::wstring_view path) {
    Linker().appName = std::wstring(path);
}

void UnloadAllModules() {
    auto& mods = Linker().modules;
    // The code stays mapped: objects the module left registered with the
    // host must not point into unmapped memory while the process ends.
    while (!mods.empty()) {
        Send(*mods.back(), AcRx::kUnloadAppMsg);
        mods.pop_back();
    }
}

std::wstring LastModuleError() {
    return Linker().lastError;
}

} // namespace kx::ed
