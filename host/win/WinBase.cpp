#include "win/WinBase.h"

#include "base/PathText.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "win/TextFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

thread_local DWORD tLastError = 0;

// Copies text with the "size needed when it does not fit" rule.
DWORD copyOrNeed(const std::wstring& s, LPWSTR buffer, DWORD size) {
    if (!buffer || s.size() + 1 > size)
        return static_cast<DWORD>(s.size() + 1);
    std::copy(s.begin(), s.end(), buffer);
    buffer[s.size()] = L'\0';
    return static_cast<DWORD>(s.size());
}

bool fail(DWORD code) {
    tLastError = code;
    return false;
}

DWORD errorFrom(const std::error_code& ec) {
    if (ec == std::errc::no_such_file_or_directory)
        return ERROR_FILE_NOT_FOUND;
    if (ec == std::errc::file_exists)
        return ERROR_FILE_EXISTS;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return ERROR_ACCESS_DENIED;
    return ERROR_WRITE_FAULT;
}

fs::path exePath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

} // namespace

DWORD GetLastError() {
    return tLastError;
}
void SetLastError(DWORD code) {
    tLastError = code;
}

ULONGLONG GetTickCount64() {
    using namespace std::chrono;
    return static_cast<ULONGLONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() {
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE)
        milliseconds = 0x7FFFFFFF;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(::syscall(SYS_gettid));
}
DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}

namespace {
// The user's own folder in the system's temporary folder, as the original
// gives each user one: made (mode 0700) when missing; one that is a link, is
// not a folder, belongs to another user or lets others in is refused.
bool privateTempFolder(fs::path& folder) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    folder = base / ("kestrane-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return false;
    return true;
}
} // namespace

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    fs::path folder;
    if (!privateTempFolder(folder)) {
        fail(ERROR_ACCESS_DENIED);
        return 0;
    }
    std::wstring dir = kx::PathText(folder);
    if (dir.back() != L'/')
        dir.push_back(L'/');
    return copyOrNeed(dir, buffer, size);
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (!pathName || !tempFileName) {
        fail(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const fs::path dir = kx::win::NativePath(pathName);
    const std::wstring pre = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
    auto nameFor = [&](UINT n) {
        return dir / kx::PathFromText(pre + kx::Format(L"%X", n & 0xFFFF) + L".TMP");
    };
    auto store = [&](const fs::path& p) {
        const std::wstring s = kx::PathText(p);
        if (s.size() + 1 > MAX_PATH)
            return false;
        std::copy(s.begin(), s.end(), tempFileName);
        tempFileName[s.size()] = L'\0';
        return true;
    };
    if (unique != 0) {
        // Only the name is made, as on the original; nothing is created.
        if (!store(nameFor(unique))) {
            fail(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        return unique & 0xFFFF;
    }
    std::random_device rd;
    UINT n = (rd() % 0xFFFF) + 1;
    for (int tries = 0; tries < 0xFFFF; ++tries, n = n % 0xFFFF + 1) {
        const fs::path p = nameFor(n);
        const int fd = ::open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            if (!store(p)) {
                ::unlink(p.c_str());
                fail(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            tLastError = ERROR_SUCCESS;
            return n;
        }
        if (errno != EEXIST) {
            fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    fail(ERROR_FILE_EXISTS);
    return 0;
}

namespace kx::win {

fs::path WindowsDirectory() {
    if (const char* d = std::getenv("KX_WINDOWS_DIR"); d && *d)
        return fs::path(d);
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return fs::path(x) / "kestrane";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".config" / "kestrane";
    return fs::temp_directory_path() / "kestrane";
}

HMODULE ModuleHandleOf(const void* address) {
    Dl_info info{};
    if (!address || !::dladdr(address, &info) || !info.dli_fbase)
        return nullptr;
    return reinterpret_cast<HMODULE>(info.dli_fbase);
}

} // namespace kx::win

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
    return copyOrNeed(kx::PathText(kx::win::WindowsDirectory()), buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    fs::path path;
    Dl_info info{};
    if (!module || module == GetModuleHandleW(nullptr)) {
        path = exePath();
    } else if (::dladdr(reinterpret_cast<const void*>(module), &info) && info.dli_fname &&
               info.dli_fbase == reinterpret_cast<void*>(module)) {
        std::error_code ec;
        path = fs::weakly_canonical(fs::path(info.dli_fname), ec);
        if (ec)
            path = info.dli_fname;
    } else {
        fail(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    const std::wstring s = kx::PathText(path);
    if (!fileName || size == 0) {
        fail(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(s.size(), size - 1);
    std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), fileName);
    fileName[n] = L'\0';
    if (n < s.size()) {
        fail(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    tLastError = ERROR_SUCCESS;
    return static_cast<DWORD>(n);
}

namespace {

struct ModuleSearch {
    std::wstring name;
    HMODULE found = nullptr;
};

bool sameModuleName(const fs::path& file, std::wstring_view wanted) {
    const std::wstring base = kx::PathText(file.filename());
    const std::wstring stem = kx::PathText(file.stem());
    auto eq = [](std::wstring_view a, std::wstring_view b) { return kx::CompareNoCase(a, b) == 0; };
    // "kestrane", "kestrane.dll" and "libkestrane.so" name the same module.
    const fs::path w = kx::PathFromText(wanted);
    const std::wstring wstem = kx::PathText(w.stem());
    return eq(base, wanted) || eq(stem, wstem) || eq(stem, L"lib" + wstem);
}

} // namespace

// The first object dl_iterate_phdr reports is the program itself.
HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    ModuleSearch search{moduleName ? std::wstring(moduleName) : std::wstring()};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<ModuleSearch*>(data);
            const bool program = s->name.empty();
            if (!program &&
                (!info->dlpi_name || !*info->dlpi_name || !sameModuleName(info->dlpi_name, s->name)))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    const auto* addr =
                        reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    s->found = kx::win::ModuleHandleOf(addr);
                    break;
                }
            return 1;
        },
        &search);
    if (!search.found)
        fail(ERROR_MOD_NOT_FOUND);
    return search.found;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
    if (!existing || !target)
        return fail(ERROR_INVALID_PARAMETER);
    std::error_code ec;
    const auto opt = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    const fs::path to = kx::win::NativePath(target);
    if (failIfExists && fs::exists(to, ec))
        return fail(ERROR_FILE_EXISTS);
    if (!fs::copy_file(kx::win::NativePath(existing), to, opt, ec))
        return fail(errorFrom(ec));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    std::error_code ec;
    const fs::path p = kx::win::NativePath(fileName);
    if (!fileName || fs::is_directory(p, ec))
        return fail(ERROR_ACCESS_DENIED);
    if (!fs::remove(p, ec))
        return fail(ec ? errorFrom(ec) : ERROR_FILE_NOT_FOUND);
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) {
    if (!existing || !target)
        return fail(ERROR_INVALID_PARAMETER);
    std::error_code ec;
    const fs::path to = kx::win::NativePath(target);
    // The original refuses to move over an existing file.
    if (fs::exists(to, ec))
        return fail(ERROR_ALREADY_EXISTS);
    fs::rename(kx::win::NativePath(existing), to, ec);
    if (ec)
        return fail(errorFrom(ec));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    std::error_code ec;
    const fs::path p = kx::win::NativePath(pathName);
    if (!pathName)
        return fail(ERROR_INVALID_PARAMETER);
    if (fs::exists(p, ec))
        return fail(ERROR_ALREADY_EXISTS);
    if (!fs::create_directory(p, ec))
        return fail(ec == std::errc::no_such_file_or_directory ? ERROR_PATH_NOT_FOUND : errorFrom(ec));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
    std::error_code ec;
    const fs::path p = kx::win::NativePath(pathName);
    if (!pathName || !fs::is_directory(p, ec))
        return fail(ERROR_PATH_NOT_FOUND);
    if (!fs::remove(p, ec))
        return fail(errorFrom(ec));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
    std::error_code ec;
    if (!fileName) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const fs::path p = kx::win::NativePath(fileName);
    const auto st = fs::status(p, ec);
    if (ec || !fs::exists(st)) {
        fail(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD a = fs::is_directory(st) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
        a |= FILE_ATTRIBUTE_READONLY;
    if (kx::PathText(p.filename()).rfind(L".", 0) == 0)
        a |= FILE_ATTRIBUTE_HIDDEN;
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

BOOL PathFileExistsW(LPCWSTR path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}
