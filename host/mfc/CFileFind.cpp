#include "mfc/CFileFind.h"

#include "base/PathText.h"
#include "base/Utf.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// "*" any run, "?" one character; letters compared without regard to case.
bool wildMatch(std::wstring_view pattern, std::wstring_view name) {
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || kx::FoldCase(pattern[p]) == kx::FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

} // namespace

BOOL CFileFind::FindFile(LPCTSTR name, DWORD flags) {
    Close();
    std::wstring text = name && *name ? std::wstring(name) : std::wstring(L"*.*");
    std::replace(text.begin(), text.end(), L'\\', L'/');
    const fs::path full = kx::PathFromText(text);
    m_root = full.has_parent_path() ? full.parent_path() : fs::path(".");
    std::wstring pattern = kx::PathText(full.filename());
    // "*.*" means every name, with or without a dot, as on the original system.
    if (pattern == L"*.*")
        pattern = L"*";
    std::error_code ec;
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring entry = kx::PathText(it->path().filename());
        if (wildMatch(pattern, entry))
            m_matches.push_back(full.has_parent_path() ? m_root / it->path().filename()
                                                       : it->path().filename());
    }
    std::sort(m_matches.begin(), m_matches.end());
    return !m_matches.empty();
}

BOOL CFileFind::FindNextFile() {
    if (m_index + 1 >= static_cast<int>(m_matches.size()))
        return FALSE;
    ++m_index;
    return m_index + 1 < static_cast<int>(m_matches.size());
}

void CFileFind::Close() {
    m_matches.clear();
    m_index = -1;
    m_root.clear();
}

const fs::path* CFileFind::current() const {
    if (m_index < 0 || m_index >= static_cast<int>(m_matches.size()))
        return nullptr;
    return &m_matches[static_cast<std::size_t>(m_index)];
}

CString CFileFind::GetFileName() const {
    const fs::path* p = current();
    return p ? CString(kx::PathText(p->filename())) : CString();
}

CString CFileFind::GetFilePath() const {
    const fs::path* p = current();
    return p ? CString(kx::PathText(*p)) : CString();
}

CString CFileFind::GetFileTitle() const {
    const fs::path* p = current();
    return p ? CString(kx::PathText(p->stem())) : CString();
}

CString CFileFind::GetRoot() const {
    return current() ? CString(kx::PathText(m_root)) : CString();
}

ULONGLONG CFileFind::GetLength() const {
    const fs::path* p = current();
    std::error_code ec;
    if (!p || !fs::is_regular_file(*p, ec))
        return 0;
    const auto n = fs::file_size(*p, ec);
    return ec ? 0 : static_cast<ULONGLONG>(n);
}

BOOL CFileFind::IsDirectory() const {
    const fs::path* p = current();
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

BOOL CFileFind::IsReadOnly() const {
    const fs::path* p = current();
    std::error_code ec;
    if (!p)
        return FALSE;
    const auto perms = fs::status(*p, ec).permissions();
    return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

BOOL CFileFind::IsHidden() const {
    const fs::path* p = current();
    return p && kx::PathText(p->filename()).rfind(L".", 0) == 0;
}
