#include "dxf/DxfTags.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kx::dxf {

DxfError::DxfError(std::uint32_t line, std::string message)
    : line_(line), message_(std::move(message)),
      text_(line ? "第 " + std::to_string(line) + " 行：" + message_ : message_) {}

ValueKind KindOfCode(int c) {
    if (c >= 10 && c <= 59)
        return ValueKind::Double;
    if (c >= 60 && c <= 79)
        return ValueKind::Int16;
    if (c >= 90 && c <= 99)
        return ValueKind::Int32;
    if (c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481)
        return ValueKind::Handle;
    if ((c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469))
        return ValueKind::Double;
    if (c >= 160 && c <= 169)
        return ValueKind::Int64;
    if ((c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) || (c >= 400 && c <= 409))
        return ValueKind::Int16;
    if (c >= 290 && c <= 299)
        return ValueKind::Bool;
    if (c >= 310 && c <= 319)
        return ValueKind::Binary;
    if ((c >= 420 && c <= 429) || (c >= 440 && c <= 459))
        return ValueKind::Int32;
    if (c == 1004)
        return ValueKind::Binary;
    if (c == 1005)
        return ValueKind::Handle;
    if (c >= 1010 && c <= 1059)
        return ValueKind::Double;
    if (c >= 1060 && c <= 1070)
        return ValueKind::Int16;
    if (c == 1071)
        return ValueKind::Int32;
    return ValueKind::String;
}

bool IsKnownCode(int c) {
    return (c >= 0 && c <= 1071);
}

bool IsBinaryDxf(std::string_view bytes) {
    return bytes.starts_with(std::string_view("AutoCAD Binary DXF", 18));
}

bool IsDwg(std::string_view bytes) {
    if (!bytes.starts_with("AC10") || bytes.size() < 7)
        return false;
    // A DXF file begins with a group code; a DWG file's version is followed
    // by binary data within its first bytes.
    for (unsigned char c : bytes.substr(6, 128))
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F)
            return true;
    return false;
}

TagReader::TagReader(std::string_view bytes) : data_(bytes) {
    if (data_.starts_with("\xEF\xBB\xBF"))
        pos_ = 3;
}

std::string_view TagReader::nextLine() {
    const char* base = data_.data();
    const std::size_t n = data_.size();
    const void* nl = std::memchr(base + pos_, '\n', n - pos_);
    std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : n;
    std::string_view line(base + pos_, end - pos_);
    pos_ = nl ? end + 1 : n;
    ++line_;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool TagReader::Next(Tag& tag) {
    if (unread_) {
        unread_ = false;
        tag = last_;
        return true;
    }
    if (pos_ >= data_.size())
        return false;
    lastStart_ = pos_;
    const char* const begin = data_.data();
    const char* const end = begin + data_.size();
    const char* q = begin + pos_;
    {
        // The common form, in one tight pass: spaces, one to four digits, the
        // line end, and a value line that ends before the data does. All
        // else (tabs, blanks after the code, errors) takes the full path below.
        const char* c = q;
        while (c < end && *c == ' ')
            ++c;
        const char* const digitsAt = c;
        int code = 0;
        while (c < end && static_cast<unsigned char>(*c - '0') < 10 && c - digitsAt < 5)
            code = code * 10 + (*c++ - '0');
        const auto digits = c - digitsAt;
        if (c < end && *c == '\r')
            ++c;
        if (digits >= 1 && digits <= 4 && code <= 1071 && c + 1 < end && *c == '\n') {
            const char* const value = c + 1;
            const void* nl = std::memchr(value, '\n', static_cast<std::size_t>(end - value));
            const char* valueEnd = nl ? static_cast<const char*>(nl) : end;
            pos_ = static_cast<std::size_t>(valueEnd - begin) + (nl ? 1 : 0);
            if (valueEnd > value && valueEnd[-1] == '\r')
                --valueEnd;
            line_ += 2;
            last_.code = code;
            last_.value = std::string_view(value, static_cast<std::size_t>(valueEnd - value));
            last_.line = line_ - 1;
            tag = last_;
            return true;
        }
    }
    // The code line, scanned in one pass: blanks, one to four digits,
    // blanks, the line end. Anything else is reported with the line as read.
    while (q < end && (*q == ' ' || *q == '\t'))
        ++q;
    int code = 0, digits = 0;
    while (q < end && *q >= '0' && *q <= '9' && digits < 5) {
        code = code * 10 + (*q - '0');
        ++q;
        ++digits;
    }
    while (q < end && (*q == ' ' || *q == '\t' || *q == '\r'))
        ++q;
    const std::uint32_t codeLineNo = line_ + 1;
    if (digits == 0 || digits > 4 || (q < end && *q != '\n') || !IsKnownCode(code)) {
        const std::string_view codeLine = Trim(nextLine());
        std::string shown(codeLine.substr(0, 40));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                c = '?';
        throw DxfError(codeLineNo, "应为组码（0 到 1071 的整数），却是“" + shown + "”");
    }
    line_ = codeLineNo;
    pos_ = q < end ? static_cast<std::size_t>(q - begin) + 1 : data_.size();
    if (pos_ >= data_.size())
        throw DxfError(codeLineNo, "文件在组码 " + std::to_string(code) + " 之后结束，下一行缺少它的值（" +
                                       kTruncated + "）");
    last_.code = code;
    last_.value = nextLine();
    last_.line = codeLineNo;
    tag = last_;
    return true;
}

Tag TagReader::Require(const char* expected) {
    Tag t;
    if (!Next(t))
        throw DxfError(line_, std::string(kUnexpectedEnd) + "，应有 " + expected + "（" + kTruncated + "）");
    return t;
}

namespace {
[[noreturn]] void notA(const Tag& tag, const char* what) {
    std::string shown(tag.value.substr(0, 40));
    throw DxfError(tag.line,
                   "组码 " + std::to_string(tag.code) + " 的值应为" + what + "，却是“" + shown + "”");
}
} // namespace

namespace {
// Exact powers of ten as doubles.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ("-3600.25"), the numbers of nearly every file: an integer
// mantissa below 2^53 and a power of ten up to 1e22 are both exact, so one
// division is correctly rounded (Clinger's fast path). Anything else goes
// to the full parser.
bool fastDouble(std::string_view s, double& out) {
    const char* p = s.data();
    const char* const e = p + s.size();
    bool negative = false;
    if (p < e && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // The digits before and after the point, in two tight loops.
    std::uint64_t m = 0;
    const char* const whole = p;
    while (p < e && static_cast<unsigned char>(*p - '0') < 10)
        m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::ptrdiff_t digits = p - whole, fraction = 0;
    if (p < e && *p == '.') {
        const char* const after = ++p;
        while (p < e && static_cast<unsigned char>(*p - '0') < 10)
            m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fraction = p - after;
        digits += fraction;
    }
    // Up to 19 digits cannot overflow the mantissa; anything longer, or not
    // a plain decimal, is the full parser's (which rounds the same way).
    if (p != e || digits == 0 || digits > 19 || fraction > 22 || m > (1ull << 53))
        return false;
    const double v = static_cast<double>(m) / kPow10[fraction];
    out = negative ? -v : v;
    return true;
}
} // namespace

double ToDouble(const Tag& tag) {
    std::string_view s = tag.value;
    if (!s.empty() &&
        (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s = Trim(s);
    double fast = 0;
    if (fastDouble(s, fast))
        return fast;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        notA(tag, "有限的数");
    return v;
}

std::int64_t ToInt(const Tag& tag) {
    std::string_view s = Trim(tag.value);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!s.empty() && ec == std::errc() && p == s.data() + s.size())
        return v;
    // Some writers put "1.0" in integer groups; accept integral values only.
    double d = 0;
    auto [q, ec2] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (!s.empty() && ec2 == std::errc() && q == s.data() + s.size() && std::isfinite(d) &&
        d == std::floor(d) && std::fabs(d) < 9.2e18)
        return static_cast<std::int64_t>(d);
    notA(tag, "整数");
}

std::uint64_t ToHandle(const Tag& tag) {
    const std::string_view s = Trim(tag.value);
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        notA(tag, "十六进制句柄");
    return v;
}

bool TryHandle(const Tag& tag, std::uint64_t& handle) {
    const std::string_view s = Trim(tag.value);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), handle, 16);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::int64_t ToIntIn(const Tag& tag, std::int64_t lo, std::int64_t hi, const char* what) {
    const std::int64_t v = ToInt(tag);
    if (v < lo || v > hi)
        throw DxfError(tag.line, std::string(what) + " " + std::to_string(v) + " 超出范围（应为 " +
                                     std::to_string(lo) + " 到 " + std::to_string(hi) + "）");
    return v;
}

} // namespace kx::dxf
