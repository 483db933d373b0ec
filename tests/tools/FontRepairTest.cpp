// The big-font repair: which styles each repair changes, the font lookup,
// the hook's title rules and the reactor that serves the repair flag.
#include "tests/support/Drawing.h"
#include "tests/tools/ToolsTestSupport.h"

#include "base/Utf.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "ed/EditorReactor.h"
#include "tools/RecEditorReactor.h"
#include "tools/RemoveFontDlgHook.h"
#include "tools/TextStyle.h"
#include "win/WinUser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fs = std::filesystem;
using kxtest::tools::FontFolder;

namespace {

struct Style {
    const wchar_t* name;
    const wchar_t* font;
    const wchar_t* bigFont;
};

// Styles as other offices' drawings name their fonts.
constexpr Style kStyles[] = {
    {L"MISSING", L"txt", L"missingbig.shx"},    // big font nowhere
    {L"SHIPPED", L"gbenor.shx", L"gbcbig.shx"}, // big font on the search path
    {L"NOEXT", L"txt", L"gbcbig"},              // found as gbcbig.shx
    {L"NOEXTMISSING", L"txt", L"nosuch"},       // looked for as nosuch.shx
    {L"SYSTEM", L"txt", L"sysbig.shx"},         // only in the system's fonts folder
    {L"TRUETYPE", L"simsun.ttf", L"missingbig.shx"},
    {L"NOBIG", L"txt", L""},
};

void AddStyles(AcDbDatabase& db) {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    for (const Style& s : kStyles) {
        auto* rec = new AcDbTextStyleTableRecord();
        rec->setName(s.name);
        rec->setFileName(s.font);
        rec->setBigFontFileName(s.bigFont);
        ASSERT_EQ(table->add(rec), Acad::eOk);
        rec->close();
    }
    table->close();
}

std::map<std::wstring, std::wstring> BigFonts(const AcDbDatabase& db) {
    std::map<std::wstring, std::wstring> out;
    const auto* table = AcDbTextStyleTable::cast(kx::PeekObject(db.textStyleTableId()));
    for (AcDbObjectId id : table->recordIds())
        if (const auto* s = AcDbTextStyleTableRecord::cast(kx::PeekObject(id)))
            out[s->name()] = s->bigFontFileName();
    return out;
}

class FontRepair : public ::testing::Test {
protected:
    void SetUp() override {
        AddStyles(*drawing.db());
        kxtest::WriteFile(fonts.SystemFonts() / "sysbig.shx", "");
    }
    const fs::path scratch = kxtest::ScratchDir();
    FontFolder fonts{scratch, {"hztxt.shx", "gbcbig.shx", "gbenor.shx", "txt.shx"}};
    kxtest::ScopedDocument drawing;
};

TEST_F(FontRepair, EachRepairChangesTheShapeFontStylesItShould) {
    struct Row {
        const wchar_t* style;
        const wchar_t* afterMissing;
        const wchar_t* afterAll;
    };
    const Row rows[] = {
        {L"MISSING", L"HZTXT.SHX", L"HZTXT.SHX"},
        {L"SHIPPED", L"gbcbig.shx", L"HZTXT.SHX"},
        {L"NOEXT", L"gbcbig", L"HZTXT.SHX"},
        {L"NOEXTMISSING", L"HZTXT.SHX", L"HZTXT.SHX"},
        {L"SYSTEM", L"sysbig.shx", L"HZTXT.SHX"},
        {L"TRUETYPE", L"missingbig.shx", L"missingbig.shx"},
        {L"NOBIG", L"", L""},
    };
    CTextStyle styles;
    EXPECT_EQ(styles.ReplaceMissingBigFonts(drawing.db()), 2);
    auto after = BigFonts(*drawing.db());
    for (const Row& r : rows)
        EXPECT_EQ(after[r.style], r.afterMissing) << kx::ToUtf8(r.style);
    EXPECT_EQ(styles.ReplaceAllBigFonts(drawing.db()), 5); // the two repaired ones again
    after = BigFonts(*drawing.db());
    for (const Row& r : rows)
        EXPECT_EQ(after[r.style], r.afterAll) << kx::ToUtf8(r.style);
}

TEST_F(FontRepair, WithoutTheReplacementFontNothingChanges) {
    const FontFolder without{scratch / "other", {"gbcbig.shx"}};
    const auto before = BigFonts(*drawing.db());
    kx::ed::CommandLineCapture out;
    CTextStyle styles;
    EXPECT_EQ(styles.ReplaceMissingBigFonts(drawing.db()), -1);
    EXPECT_EQ(styles.ReplaceAllBigFonts(drawing.db()), -1);
    EXPECT_NE(kx::ToUtf8(out.Text()).find("\n修改文字样式出错:没有找到字体文件 HZTXT.SHX !"),
              std::string::npos);
    EXPECT_EQ(BigFonts(*drawing.db()), before);
}

TEST_F(FontRepair, TheDefaultStyleIsMadeOnceAndBecomesCurrent) {
    CTextStyle styles;
    styles.EnsureDefaultTextStyle();
    const AcDbObjectId first = drawing.db()->textstyle();
    const auto* style = AcDbTextStyleTableRecord::cast(kx::PeekObject(first));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->name(), L"kx_default");
    EXPECT_STREQ(style->fileName(), L"txt.shx");
    EXPECT_STREQ(style->bigFontFileName(), L"HZTXT.SHX");
    CTextStyle again;
    again.EnsureDefaultTextStyle();
    EXPECT_EQ(drawing.db()->textstyle(), first);
}

TEST(FontHook, TitleRules) {
    using R = CRemoveFontDlgHook::TitleRule;
    struct Case {
        const wchar_t* title;
        R rule;
    };
    const Case cases[] = {
        {L"替换字体", R::RefuseAndRepair},
        {L"为 HZ 样式替换字体", R::RefuseAndRepair},
        {L"选择形文件", R::Refuse},
        {L"缺少 SHX 文件", R::Refuse},
        {L"缺少SHX", R::Refuse},
        {L"缺少 shx 文件", R::Pass}, // case-sensitive
        {L"SHX 文件", R::Pass},
        {L"缺少", R::Pass}, // two characters are never examined
        {L"字体", R::Pass},
        {L"打开图形", R::Pass},
        {L"", R::Pass},
        {nullptr, R::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRemoveFontDlgHook::RuleFor(c.title), c.rule) << (c.title ? kx::ToUtf8(c.title) : "null");
}

class FontHookInstalled : public FontRepair {
protected:
    void SetUp() override {
        FontRepair::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"KxTestPrompt";
        RegisterClassW(&wc);
        CRemoveFontDlgHook::InstallFontDialogHook();
    }
    void TearDown() override {
        CRemoveFontDlgHook::RemoveFontDialogHook();
        CRemoveFontDlgHook::SetRepairPending(false);
    }
    // True when the window was created (and is destroyed again).
    static bool Shown(const wchar_t* title) {
        HWND w = CreateWindowExW(0, L"KxTestPrompt", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        if (w)
            DestroyWindow(w);
        return w != nullptr;
    }
};

TEST_F(FontHookInstalled, RefusesTheFontPromptsAndRaisesTheFlagForTheReplacementOnly) {
    EXPECT_TRUE(CRemoveFontDlgHook::HookInstalled());
    ASSERT_TRUE(CRemoveFontDlgHook::Reactor());
    EXPECT_TRUE(CRemoveFontDlgHook::Reactor()->IsAttached());
    EXPECT_FALSE(Shown(L"缺少 SHX 文件"));
    EXPECT_FALSE(Shown(L"选择形文件"));
    EXPECT_FALSE(CRemoveFontDlgHook::RepairPending());
    EXPECT_TRUE(Shown(L"图层特性"));
    EXPECT_FALSE(Shown(L"替换字体"));
    EXPECT_TRUE(CRemoveFontDlgHook::RepairPending());
    // Installing again adds nothing; one removal takes both away.
    KXCKXRecEditorReactor* reactor = CRemoveFontDlgHook::Reactor();
    CRemoveFontDlgHook::InstallFontDialogHook();
    EXPECT_EQ(CRemoveFontDlgHook::Reactor(), reactor);
    CRemoveFontDlgHook::RemoveFontDialogHook();
    EXPECT_FALSE(CRemoveFontDlgHook::HookInstalled());
    EXPECT_FALSE(CRemoveFontDlgHook::Reactor());
    EXPECT_TRUE(Shown(L"替换字体"));
    CRemoveFontDlgHook::RemoveFontDialogHook(); // again: nothing to remove
}

TEST_F(FontHookInstalled, TheReactorRepairsTheOpenedDrawingThenTheWorkingOneAfterACommand) {
    // A drawing opened while the flag is up: all its big fonts go.
    kxtest::Drawing opened;
    AddStyles(*opened.db());
    ASSERT_FALSE(Shown(L"替换字体"));
    kx::ed::NotifyDwgFileOpened(opened.db(), L"opened.dxf");
    EXPECT_FALSE(CRemoveFontDlgHook::RepairPending());
    EXPECT_EQ(BigFonts(*opened.db())[L"SHIPPED"], L"HZTXT.SHX");
    EXPECT_EQ(BigFonts(*drawing.db())[L"SHIPPED"], L"gbcbig.shx"); // not the working one
    // Without the flag the next notifications change nothing.
    kx::ed::NotifyCommandEnded(L"LINE");
    EXPECT_EQ(BigFonts(*drawing.db())[L"SHIPPED"], L"gbcbig.shx");
    // A flag raised inside a command is served when it ends, is cancelled or fails.
    for (auto notify :
         {&kx::ed::NotifyCommandEnded, &kx::ed::NotifyCommandCancelled, &kx::ed::NotifyCommandFailed}) {
        kxtest::ScopedDocument current;
        AddStyles(*current.db());
        ASSERT_FALSE(Shown(L"替换字体"));
        notify(L"XGZT");
        EXPECT_FALSE(CRemoveFontDlgHook::RepairPending());
        EXPECT_EQ(BigFonts(*current.db())[L"SHIPPED"], L"HZTXT.SHX");
        EXPECT_EQ(BigFonts(*current.db())[L"TRUETYPE"], L"missingbig.shx");
    }
}

} // namespace
