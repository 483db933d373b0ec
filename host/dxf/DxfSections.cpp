#include "dxf/DxfSections.h"

namespace kx::dxf {

const Tag* Record::find(int code) const {
    for (const Tag& t : tags)
        if (t.code == code)
            return &t;
    return nullptr;
}

namespace {

class Walker {
public:
    Walker(TagReader& r, SectionSink& s) : r_(r), sink_(s) {}

    void run() {
        Tag t;
        // Comments may stand before the first section.
        do {
            if (!r_.Next(t))
                throw DxfError(r_.line(), "文件中没有 DXF 数据（应以 0/SECTION 开始）");
        } while (t.code == 999);
        if (t.code != 0 || t.value != "SECTION")
            throw DxfError(t.line, "文件开头应为 0/SECTION");
        r_.Unread();
        for (;;) {
            Record& rec = read(pool(0));
            if (rec.type == "EOF")
                return;
            if (rec.type != "SECTION")
                throw DxfError(rec.line, "应为 0/SECTION 或 0/EOF，却是 0/" + std::string(rec.type));
            const Tag* name = rec.find(2);
            if (!name)
                throw DxfError(rec.line, "段没有名称（缺少组码 2）");
            // A name is read as far as a NUL, as the writer writes it.
            std::string_view n = name->value;
            section(std::string(Trim(n.substr(0, n.find('\0')))), rec.line);
        }
    }

private:
    // Reads one record into `rec`; throws at the end of the data.
    Record& read(Record& rec) {
        Tag t = r_.Require("0/EOF");
        while (t.code == 999)
            t = r_.Require("0/EOF");
        if (t.code != 0)
            throw DxfError(t.line, "记录应以组码 0 开始，却是组码 " + std::to_string(t.code));
        rec.type = t.value;
        rec.line = t.line;
        rec.tags.clear();
        while (r_.Next(t)) {
            if (t.code == 0) {
                r_.Unread();
                break;
            }
            if (t.code != 999)
                rec.tags.push_back(t);
        }
        return rec;
    }

    Record& pool(std::size_t i) {
        while (pool_.size() <= i)
            pool_.emplace_back();
        return pool_[i];
    }

    // What a structure is called in messages, and the record that closes it.
    struct Opened {
        std::string what; // "HEADER 段", "LAYER 表", "块 DOOR"
        const char* end;  // "ENDSEC", "ENDTAB", "ENDBLK"
        std::uint32_t line;
    };

    [[noreturn]] void unclosed(const Opened& o, const Record& at) {
        throw DxfError(at.line, "第 " + std::to_string(o.line) + " 行开始的" + o.what + "没有结束：应为 0/" +
                                    o.end + "，却是 0/" + std::string(at.type));
    }

    Record& next(std::size_t slot, const Opened& o) {
        try {
            return read(pool(slot));
        } catch (const DxfError& e) {
            if (e.message().starts_with(kUnexpectedEnd))
                throw DxfError(e.line(), "文件在第 " + std::to_string(o.line) + " 行开始的" + o.what +
                                             "中结束（" + kTruncated + "，没有 0/EOF）");
            throw;
        }
    }

    void section(const std::string& name, std::uint32_t line) {
        const Opened o{name + " 段", "ENDSEC", line};
        if (name == "HEADER") {
            // Header variables carry no 0 groups: they are the SECTION record's own tags.
            sink_.OnHeader(pool_[0]);
            Record& rec = next(1, o);
            if (rec.type != "ENDSEC")
                rec.type == "SECTION" || rec.type == "EOF"
                    ? unclosed(o, rec)
                    : throw DxfError(rec.line, "头变量之后应为 0/ENDSEC，却是 0/" + std::string(rec.type));
            return;
        }
        if (name == "ENTITIES") {
            sink_.OnEntitiesSection(r_);
            return entities(o);
        }
        if (name == "BLOCKS") {
            sink_.OnBlocksSection(r_);
            return blocks(o);
        }
        if (name == "TABLES")
            return tables(o);
        // An unknown section is handed over whole, beginning with its SECTION
        // record, whose tags after the name are the section's own (THUMBNAILIMAGE).
        const bool known = name == "CLASSES" || name == "OBJECTS";
        std::size_t n = known ? 0 : 1;
        for (;;) {
            Record& rec = next(n, o);
            if (rec.type == "ENDSEC")
                break;
            if (rec.type == "SECTION" || rec.type == "EOF")
                unclosed(o, rec);
            if (name == "CLASSES")
                sink_.OnClass(rec);
            else if (name == "OBJECTS")
                sink_.OnObject(rec);
            else
                ++n;
        }
        if (!known)
            sink_.OnOtherSection(name, std::span<const Record>(pool_.data(), n));
    }

    void tables(const Opened& o) {
        for (;;) {
            Record& rec = next(0, o);
            if (rec.type == "ENDSEC")
                return;
            if (rec.type != "TABLE")
                rec.type == "SECTION" || rec.type == "EOF"
                    ? unclosed(o, rec)
                    : throw DxfError(rec.line, "应为 0/TABLE 或 0/ENDSEC，却是 0/" + std::string(rec.type));
            const Opened table{std::string(rec.find(2) ? rec.find(2)->value : "?") + " 表", "ENDTAB",
                               rec.line};
            sink_.OnTableBegin(rec);
            for (;;) {
                Record& e = next(0, table);
                if (e.type == "ENDTAB")
                    break;
                if (e.type == "TABLE" || e.type == "ENDSEC" || e.type == "SECTION" || e.type == "EOF")
                    unclosed(table, e);
                sink_.OnTableEntry(e);
            }
            sink_.OnTableEnd();
        }
    }

    void blocks(const Opened& o) {
        for (;;) {
            if (blockStop_ != kNoStop && r_.Offset() >= blockStop_) {
                if (r_.Offset() != blockStop_)
                    throw DxfError(r_.LinesBefore(), "记录越过了读取的终点");
                return;
            }
            Record& rec = next(0, o);
            if (rec.type == "ENDSEC")
                return;
            if (rec.type != "BLOCK")
                rec.type == "SECTION" || rec.type == "EOF"
                    ? unclosed(o, rec)
                    : throw DxfError(rec.line, "应为 0/BLOCK 或 0/ENDSEC，却是 0/" + std::string(rec.type));
            const Opened block{"块 " + std::string(rec.find(2) ? rec.find(2)->value : "?"), "ENDBLK",
                               rec.line};
            sink_.OnBlockBegin(rec);
            entities(block);
        }
    }

public:
    // Entities, or blocks, up to the record at `stop`, whatever comes there.
    void entitiesUpTo(std::size_t stop) {
        stop_ = stop;
        entities(Opened{"ENTITIES 段", "ENDSEC", r_.LinesBefore() + 1});
    }
    void blocksUpTo(std::size_t stop) {
        blockStop_ = stop;
        blocks(Opened{"BLOCKS 段", "ENDSEC", r_.LinesBefore() + 1});
    }

private:
    // Entities up to the end of `o`; an entity's followers are grouped with it.
    void entities(const Opened& o) {
        const std::string_view end = o.end;
        std::size_t n = 0; // records of the pending group
        bool open = false; // the pending group waits for its SEQEND
        auto flush = [&] {
            if (n)
                sink_.OnEntity(std::span<const Record>(pool_.data(), n));
            n = 0;
            open = false;
        };
        for (;;) {
            if (stop_ != kNoStop && r_.Offset() >= stop_) {
                if (r_.Offset() != stop_)
                    throw DxfError(r_.LinesBefore(), "记录越过了读取的终点");
                // The record at the stop is read before the pending group
                // goes, as a walk of the whole section reads it: a fault in
                // it comes first.
                const std::uint32_t lines = r_.LinesBefore();
                next(n, o);
                r_.Seek(stop_, lines);
                flush();
                return;
            }
            Record& rec = next(n, o);
            if (rec.type == end) {
                flush();
                if (end == "ENDBLK")
                    sink_.OnBlockEnd(rec);
                return;
            }
            if (rec.type == "SECTION" || rec.type == "EOF" || rec.type == "ENDSEC" || rec.type == "ENDBLK" ||
                rec.type == "BLOCK") {
                // A record that cannot stand here; report the first one.
                if (rec.type == "ENDSEC" || rec.type == "BLOCK" || rec.type == "ENDBLK")
                    throw DxfError(rec.line, "第 " + std::to_string(o.line) + " 行开始的" + o.what +
                                                 "中应为实体或 0/" + std::string(end) + "，却是 0/" +
                                                 std::string(rec.type));
                unclosed(o, rec);
            }
            const bool follower = rec.type == "VERTEX" || rec.type == "ATTRIB" || rec.type == "SEQEND";
            if (open && follower) {
                ++n;
                if (rec.type == "SEQEND")
                    flush();
                continue;
            }
            if (n) {
                // A pending group without its SEQEND ends here; the record just
                // read, in slot n, starts the next group.
                sink_.OnEntity(std::span<const Record>(pool_.data(), n));
                std::swap(pool_[0], pool_[n]);
            }
            // Only the record just read is alive now.
            r_.Release(pool_[0].type.data());
            n = 1;
            open = startsGroup(pool_[0]);
            if (!open)
                flush();
        }
    }

    static bool startsGroup(const Record& r) {
        if (r.type == "POLYLINE")
            return true;
        if (r.type == "INSERT") {
            const Tag* f = r.find(66);
            return f && Trim(f->value) == "1";
        }
        return false;
    }

    static constexpr std::size_t kNoStop = static_cast<std::size_t>(-1);
    TagReader& r_;
    SectionSink& sink_;
    std::vector<Record> pool_;
    std::size_t stop_ = kNoStop;
    std::size_t blockStop_ = kNoStop;
};

} // namespace

void WalkSections(TagReader& reader, SectionSink& sink) {
    Walker(reader, sink).run();
}

void WalkEntities(TagReader& reader, SectionSink& sink, std::size_t stop) {
    Walker(reader, sink).entitiesUpTo(stop);
}

void WalkBlocks(TagReader& reader, SectionSink& sink, std::size_t stop) {
    Walker(reader, sink).blocksUpTo(stop);
}

namespace {
// Whether [b, e) is a code line of group 0 (one to four zeros, blanks around).
bool IsCodeZero(const char* b, const char* e) {
    while (b < e && (*b == ' ' || *b == '\t'))
        ++b;
    const char* const zeros = b;
    while (b < e && *b == '0')
        ++b;
    if (b == zeros || b - zeros > 4)
        return false;
    while (b < e && (*b == ' ' || *b == '\t' || *b == '\r'))
        ++b;
    return b == e;
}

// The line at `at` without its line end (as the reader gives a value), and
// where the next one begins.
std::string_view LineAt(std::string_view bytes, std::size_t at, std::size_t& next) {
    const std::size_t nl = bytes.find('\n', at);
    const std::size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    next = nl == std::string_view::npos ? bytes.size() : nl + 1;
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
} // namespace

bool FindSectionEnd(std::string_view bytes, std::size_t from, std::size_t& endsec) {
    // In a file whose lines alternate, a 0 line followed by a line that is
    // no group code is a code line: "0" then "ENDSEC" is the end.
    for (std::size_t at = bytes.find("ENDSEC", from); at != std::string_view::npos;
         at = bytes.find("ENDSEC", at + 1)) {
        if (at == 0 || bytes[at - 1] != '\n')
            continue;
        std::size_t next = 0;
        if (LineAt(bytes, at, next) != "ENDSEC")
            continue;
        const std::size_t codeEnd = at - 1;
        const std::size_t prev = bytes.rfind('\n', codeEnd - (codeEnd > 0 ? 1 : 0));
        const std::size_t codeBegin = prev == std::string_view::npos || codeEnd == 0 ? 0 : prev + 1;
        if (codeBegin < from || !IsCodeZero(bytes.data() + codeBegin, bytes.data() + codeEnd))
            continue;
        endsec = codeBegin;
        return true;
    }
    return false;
}

bool StartsEntityGroup(std::string_view type) {
    const unsigned char c = type.empty() ? 0 : static_cast<unsigned char>(type.front());
    // Where the walker ends a pending group and begins another: not at a
    // follower, nor at a record that cannot stand among entities (there it
    // reports the structure, and a group left open is never read).
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && type != "VERTEX" && type != "ATTRIB" &&
           type != "SEQEND" && type != "SECTION" && type != "ENDSEC" && type != "EOF" && type != "BLOCK" &&
           type != "ENDBLK";
}

bool IsBlockRecord(std::string_view type) {
    return type == "BLOCK";
}

std::vector<std::size_t> RecordStarts(std::string_view bytes, std::size_t from, std::size_t to,
                                      std::size_t spacing, bool (*fits)(std::string_view type)) {
    std::vector<std::size_t> starts{from};
    std::size_t at = from;
    while (spacing && to - at > spacing) {
        std::size_t line = bytes.find('\n', at + spacing);
        if (line == std::string_view::npos || line + 1 >= to)
            break;
        ++line;
        bool found = false;
        while (line < to) {
            std::size_t valueAt = 0, after = 0;
            const std::string_view code = LineAt(bytes, line, valueAt);
            if (IsCodeZero(code.data(), code.data() + code.size()) && valueAt < to) {
                if (fits(LineAt(bytes, valueAt, after))) {
                    found = true;
                    break;
                }
            }
            line = valueAt;
        }
        if (!found || line >= to)
            break;
        starts.push_back(line);
        at = line;
    }
    return starts;
}

std::size_t RecordBegin(std::string_view bytes, const Record& r) {
    // The type is the value line after the record's 0 code line.
    const auto value = static_cast<std::size_t>(r.type.data() - bytes.data());
    if (value < 2)
        return 0;
    const std::size_t prev = bytes.rfind('\n', value - 2);
    return prev == std::string_view::npos ? 0 : prev + 1;
}

std::size_t RecordEnd(std::string_view bytes, const Record& r) {
    const std::string_view last = r.tags.empty() ? r.type : r.tags.back().value;
    auto end = static_cast<std::size_t>(last.data() + last.size() - bytes.data());
    if (end < bytes.size() && bytes[end] == '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\n')
        ++end;
    return end;
}

} // namespace kx::dxf
