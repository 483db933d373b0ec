#include "dxf/DxfOut.h"

#include "base/Utf.h"
#include "dxf/DxfText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::dxf {

namespace {

// A tag's text is made on the stack and appended in one piece: the writer
// formats millions of tags for a large drawing.
constexpr std::size_t kTagRoom = 64;

// The group code right aligned in three columns, and the line end.
char* putCode(char* p, int c) {
    if (c >= 0 && c < 1000) {
        p[0] = c >= 100 ? static_cast<char>('0' + c / 100) : ' ';
        p[1] = c >= 10 ? static_cast<char>('0' + c / 10 % 10) : ' ';
        p[2] = static_cast<char>('0' + c % 10);
        p[3] = '\n';
        return p + 4;
    }
    char tmp[16];
    auto [e, ec] = std::to_chars(tmp, tmp + sizeof tmp, c);
    const auto n = static_cast<std::size_t>(e - tmp);
    for (std::size_t k = n; k < 3; ++k)
        *p++ = ' ';
    std::memcpy(p, tmp, n);
    p += n;
    *p++ = '\n';
    return p;
}

// The shortest text that reads back as the same double (std::to_chars), with
// ".0" after a whole number so that it reads as a real.
char* putDouble(char* p, double value) {
    if (!std::isfinite(value))
        value = 0.0; // no reader accepts "inf" or "nan"
    if (value == 0.0)
        value = 0.0; // no "-0.0"
    // Whole numbers, the most common coordinates of a plan, as integers where
    // that is what the shortest form is: "3600", but "1e+06" for a million.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        const auto whole = static_cast<long long>(value);
        char digits[24];
        auto [e, ec] = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole);
        const auto k = static_cast<std::size_t>(e - digits);
        std::size_t significant = k;
        while (significant > 1 && digits[significant - 1] == '0')
            --significant;
        // "d.ddde+XX" (the exponent is below 16 here: two digits).
        const std::size_t scientific = (significant == 1 ? 1 : significant + 1) + 4;
        if (k <= scientific) {
            if (whole < 0)
                *p++ = '-';
            std::memcpy(p, digits, k);
            p += k;
            *p++ = '.';
            *p++ = '0';
            return p;
        }
    }
    auto [e, ec] = std::to_chars(p, p + 40, value);
    bool real = false;
    for (const char* q = p; q != e && !real; ++q)
        real = *q == '.' || *q == 'e';
    p = e;
    if (!real) {
        *p++ = '.';
        *p++ = '0';
    }
    return p;
}

} // namespace

void TagWriter::grow(std::size_t n) {
    const std::size_t capacity = std::max({kFlushAt + (64u << 10), 2 * cap_, used_ + n});
    std::unique_ptr<char[]> more(new char[capacity]);
    if (used_)
        std::memcpy(more.get(), raw_.get(), used_);
    raw_ = std::move(more);
    cap_ = capacity;
}

std::string& TagWriter::buffer() {
    buf_.append(raw_.get(), used_);
    used_ = 0;
    return buf_;
}

namespace {
bool isAscii(std::string_view s) {
    for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}
} // namespace

void TagWriter::text(int c, std::string_view bytes) {
    char* p = putCode(room(bytes.size() + 16), c);
    // A line break inside a value would split the tag; the host writes none.
    for (char ch : bytes)
        *p++ = ch == '\r' || ch == '\n' ? ' ' : ch;
    *p++ = '\n';
    done(p);
}

void TagWriter::Str(int c, std::string_view utf8) {
    if (!encoder_ || encoder_->IsUtf8() || isAscii(utf8))
        return text(c, utf8);
    scratch_.clear();
    encoder_->Encode(FromUtf8(utf8), scratch_);
    text(c, scratch_);
}

void TagWriter::Str(int c, std::wstring_view value) {
    char* p = putCode(room(value.size() + 16), c);
    for (wchar_t ch : value) {
        if (ch >= 0x80) {
            // Nothing is kept of the tag begun: it is written again, encoded.
            scratch_.clear();
            if (encoder_)
                encoder_->Encode(value, scratch_);
            else
                scratch_ = ToUtf8(value);
            return text(c, scratch_);
        }
        *p++ = ch == L'\r' || ch == L'\n' ? ' ' : static_cast<char>(ch);
    }
    *p++ = '\n';
    done(p);
}

void TagWriter::Raw(int c, std::string_view value) {
    Str(c, value);
}

void TagWriter::Append(std::string_view tags) {
    if (sink_ && tags.size() >= kDirectAt) {
        // Large pieces go straight to the sink, after what is pending: a
        // copy of them would cost as much as their writing.
        Flush();
        if (!failed_ && !sink_(ctx_, tags))
            failed_ = true;
        return;
    }
    char* p = room(tags.size());
    std::memcpy(p, tags.data(), tags.size());
    done(p + tags.size());
}

void TagWriter::Append(TagWriter& other) {
    Append(std::string_view(other.buf_));
    Append(std::string_view(other.raw_.get(), other.used_));
    other.buf_.clear();
    other.used_ = 0;
}

void TagWriter::Int(int c, std::int64_t value) {
    char* p = putCode(room(kTagRoom), c);
    p = std::to_chars(p, p + 24, value).ptr;
    *p++ = '\n';
    done(p);
}

void TagWriter::Dbl(int c, double value) {
    char* p = putDouble(putCode(room(kTagRoom), c), value);
    *p++ = '\n';
    done(p);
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
    char* p = putCode(room(kTagRoom), c);
    char digits[16];
    char* d = digits + sizeof digits;
    do {
        *--d = "0123456789ABCDEF"[handle & 0xF];
        handle >>= 4;
    } while (handle);
    while (d != digits + sizeof digits)
        *p++ = *d++;
    *p++ = '\n';
    done(p);
}

void TagWriter::Pt(int c, double x, double y, double z) {
    char* p = room(3 * kTagRoom);
    const double v[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        p = putDouble(putCode(p, c + 10 * k), v[k]);
        *p++ = '\n';
    }
    done(p);
}

void TagWriter::Pt2(int c, double x, double y) {
    char* p = putDouble(putCode(room(2 * kTagRoom), c), x);
    *p++ = '\n';
    p = putDouble(putCode(p, c + 10), y);
    *p++ = '\n';
    done(p);
}

void TagWriter::SetSink(bool (*sink)(void*, std::string_view), void* ctx) {
    sink_ = sink;
    ctx_ = ctx;
}

bool TagWriter::Flush() {
    if (!sink_)
        return !failed_;
    // What buffer() handed out comes first, then what was written since.
    if (!failed_ && !buf_.empty() && !sink_(ctx_, buf_))
        failed_ = true;
    if (!failed_ && used_ && !sink_(ctx_, std::string_view(raw_.get(), used_)))
        failed_ = true;
    buf_.clear();
    used_ = 0;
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
    syncer_.reset(); // before the file it syncs is closed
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
        written_ += static_cast<std::uint64_t>(n);
    }
    // Start putting what is written on disk while the rest is formatted, so
    // that the final sync of a large drawing has little left to wait for.
    constexpr std::uint64_t kSyncStep = 8u << 20;
    if (fd_ >= 0 && written_ - started_ >= kSyncStep) {
#ifdef SYNC_FILE_RANGE_WRITE
        ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                          SYNC_FILE_RANGE_WRITE);
#endif
        started_ = written_;
        if (!syncer_) {
            try {
                syncer_ = std::make_unique<Syncer>(fd_);
            } catch (const std::system_error&) {
                // Without a thread the final sync does it all.
            }
        }
        if (syncer_)
            syncer_->Want(written_);
    }
    return fd_ >= 0;
}

AtomicFile::Syncer::Syncer(int fd) : fd_(fd), thread_([this] { run(); }) {}

AtomicFile::Syncer::~Syncer() {
    Stop();
}

void AtomicFile::Syncer::Want(std::uint64_t bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = bytes;
    }
    wake_.notify_one();
}

int AtomicFile::Syncer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    return errno_;
}

void AtomicFile::Syncer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || wanted_ > synced_; });
        if (stop_)
            return;
        const std::uint64_t upTo = wanted_;
        lock.unlock();
        const int failed = ::fdatasync(fd_) == 0 ? 0 : errno;
        lock.lock();
        synced_ = upTo;
        if (failed && !errno_)
            errno_ = failed;
    }
}

bool AtomicFile::Commit(std::string& message) {
    if (syncer_) {
        if (const int failed = syncer_->Stop(); failed && !errno_)
            errno_ = failed;
        syncer_.reset();
    }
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
    // The drawing replaced is held open over the rename, and let go on a
    // thread of its own: freeing a large file's blocks takes the file system
    // about as long as writing a tenth of them, which the rename would wait for.
    int replaced = -1;
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        replaced = ::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        message = "无法替换 " + target_.string() + "：" + reason(errno);
        if (replaced >= 0)
            ::close(replaced);
        return false;
    }
    committed_ = true;
    std::filesystem::path dir = target_.parent_path();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (replaced >= 0) {
        try {
            std::thread([replaced] { ::close(replaced); }).detach();
        } catch (const std::system_error&) {
            ::close(replaced);
        }
    }
    return true;
}

void AtomicFile::Attach(TagWriter& writer) {
    writer.SetSink(
        [](void* ctx, std::string_view bytes) { return static_cast<AtomicFile*>(ctx)->Write(bytes); }, this);
}

} // namespace kx::dxf
