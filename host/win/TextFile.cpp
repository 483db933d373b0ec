#include "win/TextFile.h"

#include "base/PathText.h"
#include "base/SystemError.h"
#include "base/Utf.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iconv.h>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kx::win {

namespace {

std::atomic<bool> gFailNextWrite{false};

std::wstring fromUtf16(std::string_view bytes, bool littleEndian) {
    std::wstring out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t low = littleEndian ? (c0 | (c1 << 8)) : ((c0 << 8) | c1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                i += 2;
                continue;
            }
        }
        out.push_back(unit >= 0xD800 && unit <= 0xDFFF ? L'\xFFFD' : static_cast<wchar_t>(unit));
    }
    return out;
}

// GB18030 through iconv; bytes it cannot decode become U+FFFD.
std::wstring fromGb18030(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return kx::FromUtf8(bytes);
    std::string out;
    std::string in(bytes);
    char* src = in.data();
    std::size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++src;
            --srcLeft;
        }
    }
    iconv_close(cd);
    return kx::FromUtf8(out);
}

} // namespace

fs::path NativePath(LPCWSTR name) {
    if (!name)
        return fs::path();
    std::wstring s(name);
    std::replace(s.begin(), s.end(), L'\\', L'/');
    return kx::PathFromText(s);
}

TextFile DecodeText(std::string_view bytes) {
    TextFile f;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        f.encoding = TextEncoding::Utf8Bom;
        f.text = kx::FromUtf8(bytes.substr(3));
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
        f.encoding = TextEncoding::Utf16Le;
        f.text = fromUtf16(bytes.substr(2), true);
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
        f.encoding = TextEncoding::Utf16Be;
        f.text = fromUtf16(bytes.substr(2), false);
    } else if (kx::IsValidUtf8(bytes)) {
        f.text = kx::FromUtf8(bytes);
    } else {
        f.encoding = TextEncoding::Gb18030;
        f.text = fromGb18030(bytes);
    }
    return f;
}

std::optional<TextFile> ReadTextFile(const fs::path& path, bool* missing) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (missing)
        *missing = !exists;
    if (!exists || fs::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return DecodeText(ss.str());
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::wstring& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = kx::SystemErrorText(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = kx::SystemErrorText(EISDIR);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = kx::SystemErrorText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<fs::path> WriteTarget(const fs::path& path, std::wstring& why) {
    fs::path target = path;
    // As many links as the system follows when it opens a file.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return target; // a new file (a link may name one that is not there yet)
            why = kx::SystemErrorText(errno);
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode))
            return target;
        if (!S_ISLNK(st.st_mode)) {
            why = S_ISDIR(st.st_mode) ? kx::SystemErrorText(EISDIR) : std::wstring(L"不是普通文件");
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            why = kx::SystemErrorText(ec.value());
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    why = kx::SystemErrorText(ELOOP);
    return std::nullopt;
}

bool WriteFileAtomic(const fs::path& given, std::string_view bytes) {
    std::wstring why;
    const std::optional<fs::path> resolved = WriteTarget(given, why);
    if (!resolved)
        return false;
    const fs::path& path = *resolved;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string name = ".";
    name.append(path.filename().string());
    name.append(".XXXXXX");
    std::string tmpl = (dir / name).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    // Keep the permissions the old file had.
    std::error_code ec;
    const auto old = fs::status(path, ec);
    if (!ec && fs::exists(old))
        ::fchmod(fd, static_cast<mode_t>(old.permissions() & fs::perms::mask));
    else
        ::fchmod(fd, 0644);
    ok = ok && ::fsync(fd) == 0;
    if (gFailNextWrite.exchange(false))
        ok = false;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmpl.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(tmpl.c_str());
    return ok;
}

void FailNextAtomicWriteForTest() {
    gFailNextWrite = true;
}

} // namespace kx::win
