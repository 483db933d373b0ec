#pragma once
// Writing ASCII DXF: tags formatted as the host writes them (group code right
// aligned in three columns, numbers in their shortest exact form), buffered,
// into a file that replaces its target only once it is complete.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kx::dxf {

// Degrees of an angle in radians; within 1e-9 of a round number it is that
// number (30, not 29.999999999999996; 0 for a rounding residue).
double SnapDegrees(double radians);

class TextEncoder;

class TagWriter {
public:
    TagWriter() = default;
    TagWriter(const TagWriter&) = delete;
    TagWriter& operator=(const TagWriter&) = delete;

    void Str(int code, std::string_view utf8);
    void Str(int code, std::wstring_view text);
    void Int(int code, std::int64_t value);
    void Dbl(int code, double value);
    void Hex(int code, std::uint64_t handle);
    // An angle given in radians, written in degrees that read back as the
    // same radians, and round where that does (30, not 29.999999999999996).
    void Deg(int code, double radians);
    // A point as code, code + 10, code + 20.
    void Pt(int code, double x, double y, double z);
    void Pt2(int code, double x, double y);
    // A tag whose value is already in the file's form.
    void Raw(int code, std::string_view value);
    // Tags another writer formatted (and keeps, without a sink of its own), as they are.
    void Append(std::string_view tags);
    void Append(TagWriter& other);
    // Forgets what is pending, for a writer without a sink that is used again.
    void Clear() {
        buf_.clear();
        used_ = 0;
    }

    // Texts go into this code page from now on (UTF-8 without one); the
    // encoder must outlive the writer's use of it.
    void SetEncoder(TextEncoder* encoder) { encoder_ = encoder; }
    TextEncoder* encoder() const { return encoder_; }

    // Bytes written but not yet handed to the sink.
    std::string& buffer();
    // Called when the buffer grows past its limit; a writer without a sink keeps everything.
    void SetSink(bool (*sink)(void* ctx, std::string_view bytes), void* ctx);
    bool Flush();
    bool failed() const { return failed_; }

private:
    // Tags are formatted in place at the end of the pending bytes: room(n)
    // makes room for n bytes, done(end) keeps what was written up to end.
    char* room(std::size_t n) {
        if (cap_ - used_ < n)
            grow(n);
        return raw_.get() + used_;
    }
    void done(char* end) {
        used_ = static_cast<std::size_t>(end - raw_.get());
        if (sink_ && used_ >= kFlushAt)
            Flush();
    }
    void grow(std::size_t n);

    static constexpr std::size_t kFlushAt = 1 << 20;
    static constexpr std::size_t kDirectAt = 64 << 10;
    // The tag with a value already in the file's encoding.
    void text(int code, std::string_view bytes);

    std::string buf_; // bytes buffer() has handed out
    std::unique_ptr<char[]> raw_;
    std::size_t used_ = 0, cap_ = 0;
    std::string scratch_;
    TextEncoder* encoder_ = nullptr;
    bool (*sink_)(void*, std::string_view) = nullptr;
    void* ctx_ = nullptr;
    bool failed_ = false;
};

// A file written beside its target and renamed over it once complete and on
// disk: on any failure the target is untouched and the temporary removed.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile(); // removes the temporary unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open(std::string& message);
    bool Write(std::string_view bytes);
    // Flushes to disk and renames over the target.
    bool Commit(std::string& message);
    // Connects a tag writer so that its buffer drains into this file.
    void Attach(TagWriter& writer);

private:
    // Puts what is written on disk on a thread of its own while the rest is
    // written: a disk that keeps written data in a cache of its own takes
    // as long to empty it as the file took to write, and the final sync would
    // wait for all of it.
    class Syncer {
    public:
        explicit Syncer(int fd);
        ~Syncer(); // waits for a sync under way
        void Want(std::uint64_t bytes);
        // Waits for a sync under way, stops the thread, and says the first
        // error of a sync (0 for none): the final one does not say it again.
        int Stop();

    private:
        void run();
        const int fd_;
        std::mutex mutex_;
        std::condition_variable wake_;
        std::uint64_t wanted_ = 0, synced_ = 0;
        bool stop_ = false;
        int errno_ = 0;
        std::thread thread_;
    };

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::uint64_t written_ = 0; // bytes written so far
    std::uint64_t started_ = 0; // bytes whose writing to disk has been started
    std::unique_ptr<Syncer> syncer_;
    bool committed_ = false;
    int errno_ = 0;
};

} // namespace kx::dxf
