#pragma once
// The group-code layer of ASCII DXF: a tag is a group code line followed by a
// value line. The reader hands out views into the caller's buffer, so reading a
// drawing allocates nothing per tag; values are converted only where used.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace kx::dxf {

// A malformed file: the line where it was found and what was expected there,
// said in the host's language (what() puts the line first).
class DxfError : public std::exception {
public:
    DxfError(std::uint32_t line, std::string message);
    std::uint32_t line() const { return line_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::uint32_t line_;
    std::string message_;
    std::string text_;
};

// The words of the messages that say a file is cut short.
inline constexpr const char* kTruncated = "文件不完整";
inline constexpr const char* kUnexpectedEnd = "文件意外结束";

struct Tag {
    int code = 0;
    std::string_view value; // the value line without its line ending
    std::uint32_t line = 0; // 1-based line of the group code
};

// What a group code holds, by the ranges of the DXF reference.
enum class ValueKind { String, Double, Int16, Int32, Int64, Bool, Handle, Binary };
ValueKind KindOfCode(int code);
bool IsKnownCode(int code);

// The marker that starts a binary DXF file.
bool IsBinaryDxf(std::string_view bytes);
// A DWG drawing: its version ("AC1015", ...) and then binary data.
bool IsDwg(std::string_view bytes);

class TagReader {
public:
    // The bytes must outlive the reader and every tag it hands out.
    explicit TagReader(std::string_view bytes);

    // Reads the next tag; false at the end of the data. Throws DxfError for a
    // group code that is not a number or a value line that is missing.
    bool Next(Tag& tag);
    // The next call to Next() hands out the tag just read once more.
    void Unread() { unread_ = true; }
    // Reads the next tag and fails with `expected` when there is none.
    Tag Require(const char* expected);
    std::uint32_t line() const { return line_; }

    // Where the tag the next call to Next() hands out begins: its byte
    // offset and the number of lines before it.
    std::size_t Offset() const { return unread_ ? lastStart_ : pos_; }
    std::uint32_t LinesBefore() const { return unread_ ? last_.line - 1 : line_; }
    // Goes on reading at a tag that begins at `offset`, after `linesBefore` lines.
    void Seek(std::size_t offset, std::uint32_t linesBefore) {
        pos_ = std::min(offset, data_.size());
        line_ = linesBefore;
        unread_ = false;
    }
    std::string_view bytes() const { return data_; }

    // Says that nothing in [from, upTo) is looked at again, so that a reader
    // of a mapped file may give those pages back.
    using ReleaseFn = void (*)(void* ctx, std::size_t from, std::size_t upTo);
    void SetRelease(ReleaseFn release, void* ctx) {
        release_ = release;
        releaseCtx_ = ctx;
    }
    ReleaseFn releaseFn() const { return release_; }
    void* releaseContext() const { return releaseCtx_; }
    // Nothing before `upTo` is looked at again: given back in large steps, a
    // margin behind.
    void Release(const char* upTo) {
        constexpr std::size_t kStep = 8u << 20;
        if (!release_ || upTo < data_.data() || upTo > data_.data() + data_.size())
            return;
        const auto at = static_cast<std::size_t>(upTo - data_.data());
        if (at < released_ + 2 * kStep)
            return;
        release_(releaseCtx_, released_, at - kStep);
        released_ = at - kStep;
    }

private:
    std::string_view nextLine();

    std::string_view data_;
    std::size_t pos_ = 0;
    std::size_t lastStart_ = 0;
    std::uint32_t line_ = 0;
    Tag last_;
    bool unread_ = false;
    ReleaseFn release_ = nullptr;
    void* releaseCtx_ = nullptr;
    std::size_t released_ = 0;
};

// Value conversions; each throws DxfError naming the tag's line when the value
// is not of the kind its group code requires.
double ToDouble(const Tag& tag);
std::int64_t ToInt(const Tag& tag);
std::uint64_t ToHandle(const Tag& tag);
// The handle a tag holds, or false: for references that some programs fill
// with something else (a name, a letter), which are read as no reference.
bool TryHandle(const Tag& tag, std::uint64_t& handle);
// Integer conversion bounded to [lo, hi], for counts and enumerations.
std::int64_t ToIntIn(const Tag& tag, std::int64_t lo, std::int64_t hi, const char* what);

// Trims spaces, tabs and carriage returns at both ends (the writer turns a
// carriage return into a space, so a number or handle reads the same either way).
inline std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

} // namespace kx::dxf
