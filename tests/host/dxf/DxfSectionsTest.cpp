/*
 * Feeds short DXF texts through TagReader and WalkSections and compares the order and grouping of
 * the sink calls with one expected string. The dxf helper builds a text, walk runs the walker over
 * it with a Trace as the sink, and Trace appends to one log. A DxfError ends that same log with
 * its message, so whole and broken texts are checked alike.
 */
#include "dxf/DxfSections.h"

#include <gtest/gtest.h>

using namespace kx::dxf;

namespace {
// Writes what the walker reports as one line per event.
class Trace : public SectionSink {
public:
    std::string log;
    // Copies the views at once, so a temporary such as the result of std::to_string needs to live
    // only through the call.
    void add(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        log.append(a).append(b).append(c);
    }
    void OnHeader(const Record& h) override { add("header(", std::to_string(h.tags.size()), ")"); }
    void OnClass(const Record& c) override { log += " class"; }
    void OnTableBegin(const Record& t) override { add(" table:", t.find(2)->value); }
    void OnTableEntry(const Record& e) override { add(" ", e.type); }
    void OnTableEnd() override { log += " endtab"; }
    void OnBlockBegin(const Record& b) override { log += " block"; }
    void OnBlockEnd(const Record&) override { log += " endblk"; }
    void OnEntity(std::span<const Record> g) override {
        log += " ";
        // The last record is told by its address, not its type, because types repeat within a
        // group, as in POLYLINE+VERTEX+VERTEX+SEQEND.
        for (const Record& r : g)
            add(r.type, &r == &g.back() ? "" : "+");
    }
    void OnObject(const Record& o) override { add(" obj:", o.type); }
    void OnOtherSection(std::string_view name, std::span<const Record> rs) override {
        add(" ", name, "(");
        add(std::to_string(rs.size()), ")");
    }
};

std::string walk(const std::string& text) {
    TagReader r(text);
    // Stands outside the try block so that events logged before a throw are still there when the
    // message is added.
    Trace t;
    try {
        WalkSections(r, t);
    } catch (const DxfError& e) {
        t.add(" ! ", e.what());
        return t.log;
    }
    return t.log;
}

std::string dxf(std::initializer_list<std::string_view> pairs) {
    std::string s;
    for (auto p : pairs) {
        s += p;
        s += '\n';
    }
    return s;
}
} // namespace

TEST(DxfSections, GroupsFollowersWithTheirEntity) {
    // The leading 999 comment leaves no event, and the INSERT in the block has 66 set to 1, so it
    // takes ATTRIB and SEQEND into its group.
    const std::string text =
        dxf({"999", "comment",   "0",  "SECTION",    "2", "HEADER",   "9", "$ACADVER", "1", "AC1015",
             "9",   "$HANDSEED", "5",  "FF",         "0", "ENDSEC",   "0", "SECTION",  "2", "TABLES",
             "0",   "TABLE",     "2",  "LAYER",      "0", "LAYER",    "2", "0",        "0", "ENDTAB",
             "0",   "ENDSEC",    "0",  "SECTION",    "2", "BLOCKS",   "0", "BLOCK",    "2", "B",
             "0",   "INSERT",    "66", "1",          "0", "ATTRIB",   "0", "SEQEND",   "0", "ENDBLK",
             "0",   "ENDSEC",    "0",  "SECTION",    "2", "ENTITIES", "0", "POLYLINE", "0", "VERTEX",
             "0",   "VERTEX",    "0",  "SEQEND",     "0", "LINE",     "0", "INSERT",   "0", "ATTRIB",
             "0",   "POLYLINE",  "0",  "VERTEX",     "0", "CIRCLE",   "0", "ENDSEC",   "0", "SECTION",
             "2",   "OBJECTS",   "0",  "DICTIONARY", "0", "ENDSEC",   "0", "SECTION",  "2", "THUMBNAILIMAGE",
             "90",  "0",         "0",  "ENDSEC",     "0", "EOF"});
    // An INSERT without 66 keeps no followers; a POLYLINE without SEQEND ends at the next entity.
    EXPECT_EQ(walk(text), "header(5) table:LAYER LAYER endtab block INSERT+ATTRIB+SEQEND endblk "
                          "POLYLINE+VERTEX+VERTEX+SEQEND LINE INSERT ATTRIB POLYLINE+VERTEX CIRCLE "
                          "obj:DICTIONARY THUMBNAILIMAGE(1)");
}

TEST(DxfSections, UnclosedStructuresNameWhereTheyOpened) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "文件中没有 DXF 数据"},
        {dxf({"0", "LINE"}), "第 1 行：文件开头应为 0/SECTION"},
        {dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE"}),
         "文件在第 1 行开始的ENTITIES 段中结束（文件不完整"},
        {dxf({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC"}), "第 6 行：文件意外结束，应有 0/EOF"},
        {dxf({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "LINE"}), "应为 0/SECTION 或 0/EOF"},
        {dxf({"0", "SECTION", "2", "ENTITIES", "0", "SECTION"}), "第 5 行：第 1 行开始的ENTITIES 段没有结束"},
        {dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "ENDSEC"}),
         "第 9 行：第 5 行开始的LAYER 表没有结束：应为 0/ENDTAB"},
        {dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "0", "LINE", "0", "ENDSEC"}),
         "第 9 行：第 5 行开始的块 ?中应为实体或 0/ENDBLK"},
        {dxf({"0", "SECTION", "2", "HEADER", "9", "$X", "0", "LINE"}), "头变量之后应为 0/ENDSEC"},
        {dxf({"0", "SECTION", "0", "ENDSEC"}), "段没有名称"},
    };
    for (const auto& c : cases) {
        const std::string got = walk(c.text);
        // A substring is enough, since the log may hold events before the message.
        EXPECT_NE(got.find(c.expected), std::string::npos) << c.text << "\n -> " << got;
    }
}
