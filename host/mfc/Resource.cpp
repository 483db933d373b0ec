#include "mfc/Resource.h"

#include "base/PathText.h"
#include "base/Utf.h"

#include <cwctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace kx::mfc {

namespace {

struct Folder {
    HINSTANCE handle = nullptr;
    fs::path path;
    bool scanned = false;
    // extension (lower case, with dot) -> id -> file
    std::map<std::wstring, std::map<UINT, fs::path>> files;
    std::optional<std::map<UINT, std::wstring>> strings;
};

struct Registry {
    std::recursive_mutex mutex;
    std::vector<Folder> folders;
    HINSTANCE current = nullptr;
    CurrentResourceQuery query;
    ResourceDiagnostics diagnostics;
    // The addresses handed out as handles; kept after unregistering so
    // that no value is ever given twice.
    std::vector<std::unique_ptr<char>> handleSpace;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

Folder* findFolder(Registry& r, HINSTANCE h) {
    for (auto& f : r.folders)
        if (f.handle == h)
            return &f;
    return nullptr;
}

std::wstring lowerAscii(std::wstring s) {
    for (auto& c : s)
        c = kx::FoldCase(c);
    return s;
}

// The leading decimal id of a resource file name, up to "_" or the extension.
std::optional<UINT> leadingId(const std::wstring& stem) {
    std::size_t i = 0;
    unsigned long long v = 0;
    while (i < stem.size() && stem[i] >= L'0' && stem[i] <= L'9' && i < 10)
        v = v * 10 + static_cast<unsigned>(stem[i++] - L'0');
    if (i == 0 || (i < stem.size() && stem[i] != L'_') || v > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<UINT>(v);
}

void scan(Folder& f) {
    f.files.clear();
    f.scanned = true;
    std::error_code ec;
    for (fs::directory_iterator it(f.path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path& p = it->path();
        const auto id = leadingId(kx::PathText(p.stem()));
        if (!id)
            continue;
        auto& byId = f.files[lowerAscii(kx::PathText(p.extension()))];
        // Two files for one id: keep the first by name, so the choice is stable.
        auto [pos, fresh] = byId.emplace(*id, p);
        if (!fresh && p.filename() < pos->second.filename())
            pos->second = p;
    }
}

void reportLocked(Registry& r, std::wstring_view message) {
    if (r.diagnostics)
        r.diagnostics(message);
    else
        std::cerr << kx::ToUtf8(message) << '\n';
}

const std::map<UINT, std::wstring>& strings(Registry& r, Folder& f) {
    if (f.strings)
        return *f.strings;
    f.strings.emplace();
    const fs::path file = f.path / "strings.txt";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return *f.strings;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    std::wistringstream lines(kx::FromUtf8(bytes));
    std::wstring line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        std::size_t i = line.find_first_not_of(L" \t");
        if (i == std::wstring::npos || line[i] == L';')
            continue;
        std::size_t j = i;
        unsigned long long id = 0;
        while (j < line.size() && std::iswdigit(static_cast<wint_t>(line[j])) && j - i < 10)
            id = id * 10 + static_cast<unsigned>(line[j++] - L'0');
        const std::size_t text = line.find_first_not_of(L" \t", j);
        if (j == i || id > 0xFFFFFFFFull || (j < line.size() && line[j] != L' ' && line[j] != L'\t')) {
            reportLocked(r, L"strings.txt " + AtResourceLine(number) + L"需要 id 和文字");
            continue;
        }
        std::wstring value;
        if (text != std::wstring::npos && line[text] == L'"') {
            auto q = ParseQuoted(line, text);
            if (!q) {
                reportLocked(r, L"strings.txt " + AtResourceLine(number) + L"引号未闭合");
                continue;
            }
            value = std::move(q->first);
        } else if (text != std::wstring::npos) {
            value = line.substr(text);
            while (!value.empty() && (value.back() == L' ' || value.back() == L'\t'))
                value.pop_back();
        }
        f.strings->emplace(static_cast<UINT>(id), std::move(value));
    }
    return *f.strings;
}

HINSTANCE currentLocked(Registry& r) {
    if (r.query)
        if (HINSTANCE h = r.query())
            return h;
    return r.current;
}

// The current handle first, then the others in registration order.
std::vector<Folder*> searchOrder(Registry& r) {
    std::vector<Folder*> order;
    if (Folder* cur = findFolder(r, currentLocked(r)))
        order.push_back(cur);
    for (auto& f : r.folders)
        if (order.empty() || order.front() != &f)
            order.push_back(&f);
    return order;
}

std::optional<fs::path> fileIn(Folder& f, UINT id, const std::wstring& ext) {
    for (int pass = 0; pass < 2; ++pass) {
        if (!f.scanned || pass == 1)
            scan(f);
        auto e = f.files.find(ext);
        if (e != f.files.end()) {
            auto it = e->second.find(id);
            if (it != e->second.end())
                return it->second;
        }
    }
    return std::nullopt;
}

} // namespace

HINSTANCE RegisterResourceFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return nullptr;
    const fs::path canon = fs::weakly_canonical(folder, ec);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& f : r.folders)
        if (f.path == canon)
            return f.handle;
    Folder f;
    // A unique address that is never dereferenced.
    r.handleSpace.push_back(std::make_unique<char>());
    f.handle = reinterpret_cast<HINSTANCE>(r.handleSpace.back().get());
    f.path = canon;
    r.folders.push_back(std::move(f));
    return r.folders.back().handle;
}

bool SetResourceFolder(HINSTANCE handle, const fs::path& folder) {
    std::error_code ec;
    if (!handle || !fs::is_directory(folder, ec))
        return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Folder* f = findFolder(r, handle);
    if (!f) {
        r.folders.emplace_back();
        f = &r.folders.back();
        f->handle = handle;
    }
    f->path = fs::weakly_canonical(folder, ec);
    f->scanned = false;
    f->strings.reset();
    return true;
}

void UnregisterResourceFolder(HINSTANCE handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.folders, [&](const Folder& f) { return f.handle == handle; });
    if (r.current == handle)
        r.current = nullptr;
}

fs::path ResourceFolder(HINSTANCE handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Folder* f = findFolder(r, handle);
    return f ? f->path : fs::path();
}

std::vector<HINSTANCE> RegisteredResourceHandles() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<HINSTANCE> out;
    for (auto& f : r.folders)
        out.push_back(f.handle);
    return out;
}

std::optional<fs::path> FindResourceFile(HINSTANCE handle, UINT id, std::wstring_view extension) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::wstring ext = lowerAscii(std::wstring(extension));
    if (handle) {
        Folder* f = findFolder(r, handle);
        return f ? fileIn(*f, id, ext) : std::nullopt;
    }
    for (Folder* f : searchOrder(r))
        if (auto p = fileIn(*f, id, ext))
            return p;
    return std::nullopt;
}

std::wstring ResourceFileName(const fs::path& file) {
    const std::wstring stem = kx::PathText(file.stem());
    const auto us = stem.find(L'_');
    return us == std::wstring::npos ? std::wstring() : stem.substr(us + 1);
}

std::optional<std::wstring> LoadResourceString(HINSTANCE handle, UINT id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Folder* f = findFolder(r, handle);
    if (!f)
        return std::nullopt;
    const auto& table = strings(r, *f);
    auto it = table.find(id);
    return it == table.end() ? std::nullopt : std::optional<std::wstring>(it->second);
}

std::optional<std::wstring> FindResourceString(UINT id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (Folder* f : searchOrder(r)) {
        const auto& table = strings(r, *f);
        auto it = table.find(id);
        if (it != table.end())
            return it->second;
    }
    return std::nullopt;
}

void SetCurrentResourceQuery(CurrentResourceQuery query) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.query = std::move(query);
}

void SetResourceDiagnostics(ResourceDiagnostics sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.diagnostics = std::move(sink);
}

void ReportResourceProblem(std::wstring_view message) {
    Registry& r = registry();
    ResourceDiagnostics sink;
    {
        std::lock_guard lock(r.mutex);
        sink = r.diagnostics;
    }
    if (sink)
        sink(message);
    else
        std::cerr << kx::ToUtf8(message) << '\n';
}

std::wstring AtResourceLine(int line) {
    return L"第 " + std::to_wstring(line) + L" 行：";
}

std::optional<std::pair<std::wstring, std::size_t>> ParseQuoted(std::wstring_view line, std::size_t at) {
    if (at >= line.size() || line[at] != L'"')
        return std::nullopt;
    std::wstring out;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const wchar_t c = line[i];
        if (c == L'"')
            return std::make_pair(std::move(out), i + 1);
        if (c == L'\\' && i + 1 < line.size()) {
            const wchar_t n = line[++i];
            switch (n) {
            case L'n':
                out.push_back(L'\n');
                break;
            case L't':
                out.push_back(L'\t');
                break;
            case L'r':
                out.push_back(L'\r');
                break;
            default:
                out.push_back(n);
                break;
            }
            continue;
        }
        out.push_back(c);
    }
    return std::nullopt;
}

} // namespace kx::mfc

HINSTANCE AfxGetResourceHandle() {
    auto& r = kx::mfc::registry();
    std::lock_guard lock(r.mutex);
    return kx::mfc::currentLocked(r);
}

void AfxSetResourceHandle(HINSTANCE handle) {
    auto& r = kx::mfc::registry();
    std::lock_guard lock(r.mutex);
    r.current = handle;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}
