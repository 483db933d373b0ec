// Schedule rows as records (name, size, type) under the identifier rules,
// the size rules, and the names of the schedule's type column.
#include "schedules/TableRecognise.h"

#include "ed/CommandLine.h"
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kxtest::schedules::DrawnTable;

struct Record {
    std::wstring name, size, type;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << kx::ToUtf8(r.name + L"|" + r.size + L"|" + r.type);
}

// The rows drawn as a table and read through a window pick.
std::vector<Record> Recognise(const kxtest::schedules::TableRows& rows, std::vector<TableTypeParam> rules,
                              std::wstring* printed = nullptr) {
    kxtest::ScopedDocument d;
    const DrawnTable t = kxtest::schedules::TableOf(rows, 1000, 1000, 1500);
    kxtest::schedules::DrawTable(d, t);
    const kxtest::schedules::Window w = kxtest::schedules::WindowOf(t);
    kxtest::Script({w.Corner0(), w.Corner1()});
    KxArray<TableTypeParam> params;
    for (const TableTypeParam& p : rules)
        params.append(p);
    KxArray<TableData*> records;
    CTableRecognise reader;
    kx::ed::CommandLineCapture out;
    const int n = reader.Recognise(records, 0, params, false);
    if (printed)
        *printed = out.Text();
    std::vector<Record> got;
    for (const TableData* r : records)
        got.push_back({r->strName.str(), r->strSize.str(), r->strType.str()});
    EXPECT_EQ(n, records.length());
    records.DeleteAll();
    return got;
}

const std::vector<TableTypeParam> kDoorsWindows = {{L"M*", L"门"}, {L"C*", L"窗"}};

TEST(ScheduleRows, DoorAndWindowRowsGiveNameSizeAndType) {
    const auto got = Recognise({{L"编号", L"尺寸", L"数量"},
                                {L"M1021", L"1000X2100", L"4"},
                                {L"m1021", L"1000 × 2100", L"2"},
                                {L"C1518", L"1500", L"1800"},
                                {L"M1", L"90", L"2100"},
                                {L"C2", L"900X2100X3", L""}},
                               kDoorsWindows);
    EXPECT_EQ(got, (std::vector<Record>{{L"M1021", L"1000×2100", L"门"},
                                        {L"m1021", L"1000×2100", L"门"},  // case ignored
                                        {L"C1518", L"1500×1800", L"窗"},  // width and height apart
                                        {L"M1", L"", L"门"},              // 90 is no width
                                        {L"C2", L"900×2100×3", L"窗"}})); // a size cell, if no size
}

// The height two cells on (a note between), the left of two matching
// cells, and rule order before cell order.
TEST(ScheduleRows, BeamRowsAndTheOrderOfRulesAndCells) {
    const auto got = Recognise({{L"KL1", L"250", L"主筋", L"600"}, {L"备注", L"L2", L"KL3", L"300X700"}},
                               {{L"*KL*", L"框架梁"}, {L"*L*", L"次梁"}});
    EXPECT_EQ(got, (std::vector<Record>{{L"KL1", L"250×600", L"框架梁"}, {L"L2", L"300×700", L"次梁"}}));
}

// A rule "*" never names an empty cell; no rule at all says so.
TEST(ScheduleRows, EmptyCellsAreNeverNamedAndNoRuleIsAnError) {
    EXPECT_EQ(Recognise({{L"", L"A"}, {L"B", L""}}, {{L"*", L"门"}}),
              (std::vector<Record>{{L"A", L"", L"门"}, {L"B", L"", L"门"}}));
    std::wstring printed;
    EXPECT_TRUE(Recognise({{L"M1", L"1000X2100"}}, {}, &printed).empty());
    EXPECT_NE(printed.find(L"\n转化表出错,参数没有设置!"), std::wstring::npos);
}

TEST(ScheduleRows, SizeTexts) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int w, h;
    } cases[] = {
        {L"1000*2100", true, 1000, 2100},
        {L"1000x2100", true, 1000, 2100},
        {L"1000×2100", true, 1000, 2100},
        {L"×2100", false, 0, 0},
        {L"1000×", false, 0, 0},
        {L"900×2100×3", false, 0, 0},
        {L"", false, 0, 0},
        {L"a×b", false, 0, 0},
        {L"1000 X 2100", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        int w = -1, h = -1;
        EXPECT_EQ(CTableRecognise::GetSize(w, h, CString(c.text)), c.ok);
        EXPECT_EQ(w, c.ok ? c.w : -1); // untouched on failure
        EXPECT_EQ(h, c.ok ? c.h : -1);
    }
    EXPECT_TRUE(CTableRecognise::IsDigit(L"0123"));
    EXPECT_FALSE(CTableRecognise::IsDigit(L""));
    EXPECT_FALSE(CTableRecognise::IsDigit(L"12a"));
}

TEST(ScheduleRows, TypeNamesAreComparedExactly) {
    EXPECT_EQ(CTableNameType::GetTypeCode(L"门"), 601);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"窗"), 602);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"框架梁"), 101);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"次梁"), 102);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"独立梁"), 103);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"基础梁"), 104);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"圈梁"), 105);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"过梁"), 106);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"框架梁 "), 0);
    EXPECT_EQ(CTableNameType::GetTypeCode(L"墙"), 0);
}

// A cancelled pick reads nothing.
TEST(ScheduleRows, ACancelledPickGivesNoRecords) {
    kxtest::ScopedDocument d;
    kxtest::Script({L"*cancel*"});
    KxArray<TableTypeParam> rules;
    rules.append({L"M*", L"门"});
    KxArray<TableData*> records;
    CTableRecognise reader;
    EXPECT_EQ(reader.Recognise(records, 0, rules, false), 0);
    EXPECT_TRUE(records.isEmpty());
}

} // namespace
