#include "dxf/DxfOut.h"

#include "base/Utf.h"
#include "dxf/DxfText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::dxf {

void TagWriter::code(int c) {
    char tmp[16];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, c);
    const auto n = static_cast<std::size_t>(p - tmp);
    if (n < 3)
        buf_.append(3 - n, ' ');
    buf_.append(tmp, n);
    buf_.push_back('\n');
}

void TagWriter::text(std::string_view bytes) {
    // A line break inside a value would split the tag; the host writes none.
    if (bytes.find_first_of("\r\n") == std::string_view::npos) {
        buf_.append(bytes);
    } else {
        for (char ch : bytes)
            buf_.push_back(ch == '\r' || ch == '\n' ? ' ' : ch);
    }
    buf_.push_back('\n');
    maybeFlush();
}

namespace {
bool isAscii(std::string_view s) {
    for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}
} // namespace

void TagWriter::Str(int c, std::string_view utf8) {
    code(c);
    if (!encoder_ || encoder_->IsUtf8() || isAscii(utf8))
        return text(utf8);
    scratch_.clear();
    encoder_->Encode(FromUtf8(utf8), scratch_);
    text(scratch_);
}

void TagWriter::Str(int c, std::wstring_view value) {
    bool ascii = true;
    for (wchar_t ch : value)
        if (ch >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        code(c);
        for (wchar_t ch : value)
            buf_.push_back(ch == L'\r' || ch == L'\n' ? ' ' : static_cast<char>(ch));
        buf_.push_back('\n');
        maybeFlush();
        return;
    }
    code(c);
    scratch_.clear();
    if (encoder_)
        encoder_->Encode(value, scratch_);
    else
        scratch_ = ToUtf8(value);
    text(scratch_);
}

void TagWriter::Raw(int c, std::string_view value) {
    Str(c, value);
}

void TagWriter::Int(int c, std::int64_t value) {
    code(c);
    char tmp[24];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, value);
    buf_.append(tmp, static_cast<std::size_t>(p - tmp));
    buf_.push_back('\n');
    maybeFlush();
}

void TagWriter::Dbl(int c, double value) {
    code(c);
    if (!std::isfinite(value))
        value = 0.0; // no reader accepts "inf" or "nan"
    if (value == 0.0)
        value = 0.0; // no "-0.0"
    char tmp[40];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, value);
    std::string_view s(tmp, static_cast<std::size_t>(p - tmp));
    buf_.append(s);
    if (s.find_first_of(".e") == std::string_view::npos)
        buf_.append(".0");
    buf_.push_back('\n');
    maybeFlush();
}

double SnapDegrees(double radians) {
    const double deg = radians * (180.0 / 3.14159265358979323846);
    const double snapped = std::round(deg * 1e9) / 1e9;
    return std::fabs(snapped - deg) < 1e-9 ? snapped : deg;
}

void TagWriter::Deg(int c, double radians) {
    // The shortest of 15, 16 or 17 digits that reads back as this angle
    // (degrees x pi/180, as every reader here converts), so that an angle
    // read and written stays the same, and 30 stays "30".
    constexpr double kDegree = std::numbers::pi / 180.0;
    const double deg = radians / kDegree;
    if (!std::isfinite(deg))
        return Dbl(c, 0.0);
    for (int digits = 15; digits <= 17; ++digits) {
        char tmp[40];
        auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, deg, std::chars_format::general, digits);
        double back = 0;
        std::from_chars(tmp, p, back);
        if (back * kDegree == radians || digits == 17)
            return Dbl(c, back);
    }
}

void TagWriter::Hex(int c, std::uint64_t handle) {
    code(c);
    char tmp[24];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, handle, 16);
    for (char* q = tmp; q != p; ++q)
        buf_.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*q))));
    buf_.push_back('\n');
    maybeFlush();
}

void TagWriter::Pt(int c, double x, double y, double z) {
    Dbl(c, x);
    Dbl(c + 10, y);
    Dbl(c + 20, z);
}

void TagWriter::Pt2(int c, double x, double y) {
    Dbl(c, x);
    Dbl(c + 10, y);
}

void TagWriter::SetSink(bool (*sink)(void*, std::string_view), void* ctx) {
    sink_ = sink;
    ctx_ = ctx;
}

bool TagWriter::Flush() {
    if (!sink_ || buf_.empty())
        return !failed_;
    if (!failed_ && !sink_(ctx_, buf_))
        failed_ = true;
    buf_.clear();
    return !failed_;
}

namespace {
// Why a file operation failed, in the host's language.
std::string reason(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EACCES:
    case EPERM:
        return "没有权限";
    case ENOSPC:
        return "磁盘空间不足";
    case EDQUOT:
        return "超出磁盘配额";
    case EROFS:
        return "文件系统只读";
    case EISDIR:
        return "目标是一个文件夹";
    case EBUSY:
    case ETXTBSY:
        return "文件正被使用";
    case EIO:
        return "读写出错";
    default:
        return "系统错误 " + std::to_string(err);
    }
}
} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
}

bool AtomicFile::Open(std::string& message) {
    std::filesystem::path dir = target_.parent_path();
    if (dir.empty())
        dir = ".";
    std::string name = ".";
    name += target_.filename().string();
    name += ".tmp-XXXXXX";
    std::string pattern = (dir / name).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        message = "无法在 " + dir.string() + " 中创建文件：" + reason(errno);
        return false;
    }
    temp_ = pattern;
    // mkstemp makes the file private; a drawing gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errno_ = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

bool AtomicFile::Commit(std::string& message) {
    if (fd_ < 0 || errno_ != 0) {
        message = "无法写入 " + target_.string() + "：" + reason(errno_ ? errno_ : EBADF);
        return false;
    }
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        message = "无法写入 " + target_.string() + "：" + reason(errno);
        fd_ = -1;
        return false;
    }
    fd_ = -1;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        message = "无法替换 " + target_.string() + "：" + reason(errno);
        return false;
    }
    committed_ = true;
    std::filesystem::path dir = target_.parent_path();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void AtomicFile::Attach(TagWriter& writer) {
    writer.SetSink(
        [](void* ctx, std::string_view bytes) { return static_cast<AtomicFile*>(ctx)->Write(bytes); }, this);
}

} // namespace kx::dxf
