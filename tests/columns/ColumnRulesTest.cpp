// The identifier rules (their expressions, validity and the labels they
// take) and the limits of a column run (absolute, scaled by the sample
// columns, the sample size itself).
#include "columns/PillarTolerance.h"
#include "ed/Rx.h"
#include "services/SymbolTypeParam.h"
#include "services/TextData.h"
#include "tests/columns/ColumnTest.h"

namespace kxtest::columns {
namespace {

// Fills the three fields that a validity check looks at and leaves strRegex alone, so a test that
// matches text has to call MakeRegex first.
SymbolTypeParam Rule(int code, const wchar_t* name, const wchar_t* identifier) {
    SymbolTypeParam rule;
    rule.nType = code;
    rule.strName = name;
    rule.strSymbol = identifier;
    return rule;
}

TEST(SymbolTypeParam, BuildsTheExpressionFromTheIdentifierAsTyped) {
    struct Case {
        const wchar_t* identifier;
        const wchar_t* regex;
        bool valid;
    };
    // A leading "@" is dropped together with the lazy ".*?" that lets other text come before the
    // identifier. An empty identifier gives an empty expression and still counts as a success. The
    // dot in "K.Z" is not escaped, so it stands for any character.
    const Case cases[] = {
        {L"KZ", L"(.*?KZ[\\w\\-\\*]*\\b)\\s*.*", true},
        {L"@KZ", L"(KZ[\\w\\-\\*]*\\b)\\s*.*", true},
        {L"", L"", true},
        {L"柱", L"(.*?柱[\\w\\-\\*]*\\b)\\s*.*", true},
        // Inserted verbatim: a bracket the user typed makes no expression.
        {L"KZ(", L"(.*?KZ([\\w\\-\\*]*\\b)\\s*.*", false},
        {L"K.Z", L"(.*?K.Z[\\w\\-\\*]*\\b)\\s*.*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.identifier));
        SymbolTypeParam rule = Rule(201, L"砼柱", c.identifier);
        EXPECT_EQ(rule.MakeRegex(), c.valid);
        // Compared for the failing row too: the expression stays in the rule even when MakeRegex
        // returns false.
        EXPECT_EQ(rule.strRegex, CString(c.regex));
    }
}

// The code must be above zero and both strings filled. An empty identifier passes MakeRegex but
// fails here, so neither check replaces the other.
TEST(SymbolTypeParam, IsValidWithATypeANameAndAnIdentifier) {
    EXPECT_TRUE(Rule(201, L"砼柱", L"KZ").IsValid());
    EXPECT_FALSE(Rule(0, L"砼柱", L"KZ").IsValid());
    EXPECT_FALSE(Rule(-1, L"砼柱", L"KZ").IsValid());
    EXPECT_FALSE(Rule(201, L"", L"KZ").IsValid());
    EXPECT_FALSE(Rule(201, L"砼柱", L"").IsValid());
    EXPECT_FALSE(SymbolTypeParam().IsValid());
}

// "@" makes the label begin with the identifier; without it the identifier
// may stand anywhere. The label is the identifier and what follows up to a
// blank, "-" and "*" included.
TEST(SymbolTypeParam, TakesTheLabelsItsIdentifierNames) {
    struct Case {
        const wchar_t* identifier;
        const wchar_t* text;
        const wchar_t* label; // null: no match
    };
    // With "KZ" on "WKZ2" the lazy prefix takes the "W" inside the group, so the label is all of
    // "WKZ2". In "KZ-1a*" no word boundary follows the last "*", so the match backs off to
    // "KZ-1a"; in "KZ-1*a" the closing "a" gives the boundary and the "*" stays.
    const Case cases[] = {
        {L"KZ", L"KZ2", L"KZ2"},      {L"KZ", L"WKZ2", L"WKZ2"},       {L"@KZ", L"KZ2", L"KZ2"},
        {L"@KZ", L"WKZ2", nullptr},   {L"KZ", L"KZ1 400×600", L"KZ1"}, {L"KZ", L"KZ-1*a", L"KZ-1*a"},
        {L"KZ", L"KZ-1a*", L"KZ-1a"}, // up to a word boundary
        {L"Z", L"GZ1", L"GZ1"},       {L"KZ", L"GZ1", nullptr},        {L"KZ(", L"KZ(1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(std::wstring(c.identifier) + L" " + c.text));
        SymbolTypeParam rule = Rule(201, L"砼柱", c.identifier);
        // The result is ignored because the "KZ(" row needs the broken expression to reach Match
        // and find nothing there.
        rule.MakeRegex();
        CTextData label;
        label.strText = c.text;
        // Group 1 is the label. The whole match would also hold the tail, such as " 400×600" after
        // "KZ1".
        EXPECT_EQ(label.Match(rule.strRegex, 1), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(label.strMatch, CString(c.label));
        }
    }
}

// The limits come from the tolerance file beside the module, which points
// at a scratch folder here.
class PillarLimits : public ColumnDrawing {
protected:
    void SetUp() override {
        ColumnDrawing::SetUp();
        dir = ScratchDir();
        // The name must be set before the context is released, so that the next read looks in the
        // scratch folder.
        kx::ed::SetAppName((dir / "libkestrane.so").wstring());
        CRecigniseManage::Release();
    }
    void TearDown() override {
        // Drops what was read from the scratch folder, so that a later test does not run on these
        // settings.
        CRecigniseManage::Release();
        kx::ed::SetAppName(L"");
        ColumnDrawing::TearDown();
    }
    // An empty string leaves the section without keys, which gives the defaults. Write the file
    // before the context is first read, or call Release afterwards.
    void Settings(const std::string& pillar) { WriteFile(dir / "Kx_Recognise.ini", "[pillar]\n" + pillar); }

    std::filesystem::path dir;
};

TEST_F(PillarLimits, AreAbsoluteOrScaledBySampleLength) {
    struct Case {
        const char* name;
        std::string pillar;
        double length;
        double minArea, maxArea, minLength, maxLength, textDistance;
    };
    // With sample length L the default scales give areas from 0.02 L² to 50 L², lengths from 0.1 L
    // to 10 L and a text distance of 5 L. For 500 that is 5000, 12500000, 50, 5000 and 2500. In
    // the last row L is 400: 0.5 × 160000 = 80000 and 2 × 400 = 800, while the scales not named
    // keep their defaults.
    const Case cases[] = {
        {"absolute by default", "", 500, 10000, 2.5e9, 5, 50000, 4000},
        {"absolute whatever the samples", "", 800, 10000, 2.5e9, 5, 50000, 4000},
        {"both scaled, the common length", "PillarUseAbsolute=0\nPillarTextUserAbs=0\n", 500, 5000, 12500000,
         50, 5000, 2500},
        {"only the sizes scaled", "PillarUseAbsolute=0\n", 1000, 20000, 50000000, 100, 10000, 4000},
        {"only the distance scaled", "PillarTextUserAbs=0\n", 1000, 10000, 2.5e9, 5, 50000, 5000},
        {"own scales", "PillarUseAbsolute=0\nPillarMinAreaScale=0.5\nPillarMaxLenScale=2\n", 400, 80000,
         8000000, 40, 800, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(c.pillar);
        // Without this the row could run on the settings of the row before.
        CRecigniseManage::Release();
        CPillarTolerance limits;
        limits.SetSampleCommonLength(c.length);
        EXPECT_DOUBLE_EQ(limits.SampleCommonLength(), c.length);
        EXPECT_DOUBLE_EQ(limits.MinArea(), c.minArea);
        EXPECT_DOUBLE_EQ(limits.MaxArea(), c.maxArea);
        EXPECT_DOUBLE_EQ(limits.MinLength(), c.minLength);
        EXPECT_DOUBLE_EQ(limits.MaxLength(), c.maxLength);
        EXPECT_DOUBLE_EQ(limits.MaxTextDistance(), c.textDistance);
        EXPECT_DOUBLE_EQ(limits.EqualMaxLength(), 10); // never scaled
    }
}

TEST_F(PillarLimits, SampleSizeIsTheMeanLongerSideOrTheFallback) {
    Settings("PillarUseAbsolute=0\nPillarTextUserAbs=0\n");
    const AcDbObjectId a = Rect(0, 0, 400, 300);
    const AcDbObjectId b = Rect(2000, 0, 200, 600);
    const AcDbObjectId erased = Rect(4000, 0, 900, 900);
    const AcDbObjectId tiny = Rect(6000, 0, 0.5, 0.5);
    // A hatch with a hole: its outer loop, not the box of every loop.
    const AcDbObjectId holed = Hatch({{{8000, 0}, {8500, 0}, {8500, 300}, {8000, 300}},
                                      {{8100, 100}, {8200, 100}, {8200, 200}, {8100, 200}}});
    // The first loop is 300 by 300 and the second lies apart from it. A box round both would be
    // 1000 wide, so the expected 300 shows that the first loop alone counts.
    const AcDbObjectId island = Hatch({{{10000, 0}, {10300, 0}, {10300, 300}, {10000, 300}},
                                       {{10500, 0}, {11000, 0}, {11000, 800}, {10500, 800}}});
    {
        // The id is taken before the erase and still goes into a sample list below, as a selection
        // can outlive its entity.
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, erased, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    struct Case {
        const char* name;
        AcArray<AcDbObjectId> samples;
        double length;
    };
    // One unusable sample discards the whole list: beside the 400 of the first rectangle, merely
    // skipping it would give 400, not the fallback of 500.
    const Case cases[] = {
        {"no sample", AcArray<AcDbObjectId>(), 500},
        {"400 and 600", {a, b}, 500},
        {"an erased sample", {a, erased}, 500},
        {"a sample below 1", {a, tiny}, 500},
        {"a null id", {a, AcDbObjectId()}, 500},
        {"a hatch by its first loop", {holed}, 500},
        {"an island hatch by its first loop", {island}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so no length carries over from the last one.
        CPillarTolerance limits;
        limits.SetSampleCommonLength(c.samples);
        EXPECT_DOUBLE_EQ(limits.SampleCommonLength(), c.length);
        // Both switches are off in the settings above, so these limits follow the length: the 300
        // of the island hatch gives 1800 and 1500.
        EXPECT_DOUBLE_EQ(limits.MinArea(), c.length * c.length * 0.02);
        EXPECT_DOUBLE_EQ(limits.MaxTextDistance(), c.length * 5);
    }
}

} // namespace
} // namespace kxtest::columns
