// The beam wizard in process, driven through the command singleton's
// CGirderManage by a script of page actions, on the beam plan drawn in the
// current document.
#include "app/RecogniseCommand.h"
#include "beams/GirderManage.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "db/AcDbObjectPointer.h"
#include "mfc/Resource.h"
#include "services/SymbolTypeParam.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/RegexLib/KxRegex.h"
#include "tests/fixtures/beams/BeamPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

bool Has(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

class BeamWizard : public ::testing::Test {
protected:
    void SetUp() override {
        kx::mfc::RegisterResourceFolder(KX_PRODUCT_RESOURCES);
        kxtest::beams::AddPlanLayers(drawing);
        plan = kxtest::beams::DrawBeamPlan(drawing, kxtest::beams::RegisterPlanTypes());
        ASSERT_FALSE(plan.label.isNull());
    }
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        CRecogniseCommand::Release();
        CDataAccess::Release();
    }
    CGirderManage& Wizard() { return CRecogniseCommand::Instance()->GetGirderManage(); }
    bool Run(std::vector<std::wstring> script) {
        kxtest::Script(std::move(script));
        return Wizard().DoModal();
    }
    // The beams of the drawing as "name type", each once, and whether any
    // is marked for review.
    std::set<std::string> Beams(bool* review = nullptr) const {
        std::set<std::string> out;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            kxtest::ReadOpen<CKxAcLiang> beam(id);
            if (!beam)
                continue;
            out.insert(kx::ToUtf8(beam->GetComName().GetString()) + " " + std::to_string(beam->GetComType()));
            if (review && beam->GetColorFlag())
                *review = true;
        }
        return out;
    }
    void EraseBeams() const {
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            AcDbObjectPointer<CKxAcLiang> beam(id, AcDb::kForWrite);
            if (beam.openStatus() == Acad::eOk)
                beam->erase();
        }
    }
    std::wstring Edge() const { return kxtest::Handles({plan.edge}); }
    std::wstring Label() const { return kxtest::Handles({plan.label}); }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::BeamPlan plan;
    kx::ed::CommandLineCapture commandLine;
};

// Mode 2: page 212 leads to page 208 and never to 210 or 213; the widths
// chosen there ("300" added a second time is kept once) make valid
// secondary beams named by their widths, and no label is read.
TEST_F(BeamWizard, WidthsWithoutLabelsMakeValidSecondaryBeams) {
    EXPECT_TRUE(Run({
        L"click 259",
        L"click 260", // 212: by listed widths
        L"click 204",
        Edge(),
        L"", // 208: the edge layer
        L"select 243 2,3",
        L"click 244", // 250 and 300
        L"text 248 \"300\"",
        L"click 249", // 300 again
        L"text 248 \"\"",
        L"click 249",        // nothing
        L"text 248 \"350\"", // typed, not added
        L"show",
        L"click 206",
    })) << kx::ToUtf8(commandLine.Text());
    const std::wstring printed = commandLine.Text();
    EXPECT_TRUE(Has(printed, L"对话框 TransNoSymbolGirderDlg (208)"));
    EXPECT_FALSE(Has(printed, L"TransMainGirderDlg")) << kx::ToUtf8(printed);
    EXPECT_FALSE(Has(printed, L"GirderSymbolParamsDlg"));
    bool review = false;
    EXPECT_EQ(Beams(&review), (std::set<std::string>{"*L250 102", "*L300 102"}));
    EXPECT_FALSE(review);
    std::vector<int> widths(Wizard().NoSymbolPage().m_nWidths.begin(),
                            Wizard().NoSymbolPage().m_nWidths.end());
    EXPECT_EQ(widths, (std::vector<int>{250, 300}));
}

// A width not listed makes no beam; the chosen widths stay for the next run.
TEST_F(BeamWizard, OnlyListedWidthsAreBeamsAndTheListStays) {
    EXPECT_TRUE(Run({L"click 259", L"click 260", L"click 204", Edge(), L"", L"select 243 2", L"click 244",
                     L"click 206"}));
    EXPECT_EQ(Beams(), (std::set<std::string>{"*L250 102"}));
    // The next run starts on 212 with mode 2 kept and 208 with 250 chosen:
    // "转化" is enabled at once; "<-" takes 250 away and disables it.
    EXPECT_FALSE(Run({L"click 260", L"show", L"select 246 0", L"click 245", L"show", L"click 206"}));
    const std::wstring printed = commandLine.Text();
    EXPECT_TRUE(Has(printed, L"控件 206 已禁用。")) << kx::ToUtf8(printed);
}

// "< 上一步" on 208 returns to 212; from there the labelled pages follow,
// and moving back and forth keeps what each page holds.
TEST_F(BeamWizard, BackKeepsEveryPagesValues) {
    EXPECT_FALSE(Run({
        L"click 259",         L"click 260", // 212 -> 208
        L"text 253 \"1500\"", L"click 261", // 208 -> 212
        L"click 257",         L"click 260", // 212 (mode 0) -> 210
        L"click 260",                       // disabled: no layers yet
        L"click 201",         Label(),           L"",          L"click 204", Edge(), L"",
        L"text 241 \"800\"",  L"click 260",                    // 210 -> 213
        L"text 1238 \"@L\"",  L"text 1227 \"\"", L"click 261", // 213 -> 210
        L"click 260",                                          // 210 -> 213
        L"click 207",                                          // cancel
    }));
    const std::wstring printed = commandLine.Text();
    EXPECT_TRUE(Has(printed, L"控件 260 已禁用。")) << kx::ToUtf8(printed);
    EXPECT_EQ(Wizard().ModePage().m_nMode, 0);
    EXPECT_EQ(Wizard().NoSymbolPage().m_nMergeDist, 1500);
    EXPECT_EQ(Wizard().MainPage().m_nMergeDist, 800);
    EXPECT_EQ(Wizard().SymbolPage().m_strSecondary, L"@L");
    EXPECT_EQ(Wizard().SymbolPage().m_strFrame, L"");
    EXPECT_TRUE(Beams().empty());
}

// Mode 1: page 213's identifiers name and type the labelled beams as the
// beam manager's identifier table does with the same rows.
TEST_F(BeamWizard, LabelledBeamsAreNamedByTheIdentifiers) {
    EXPECT_TRUE(Run({
        L"click 260",                                          // 212: mode 1, as it opens
        L"click 201", Label(), L"", L"click 204", Edge(), L"", // 210
        L"click 260", L"text 1238 \"@L\"", L"click 206",       // 213: "KL" and "@L"
    })) << kx::ToUtf8(commandLine.Text());
    const std::set<std::string> wizard = Beams();
    EXPECT_TRUE(wizard.count("KL1 101") && wizard.count("KL3 101") && wizard.count("L1 102") &&
                wizard.count("*L250 102"))
        << ::testing::PrintToString(wizard);

    EraseBeams();
    ASSERT_TRUE(Beams().empty());
    SymbolTypeParam frame, secondary;
    frame.nType = 101;
    frame.strName = L"框架梁";
    frame.strSymbol = L"KL";
    secondary.nType = 102;
    secondary.strName = L"次梁";
    secondary.strSymbol = L"@L";
    KxArray<SymbolTypeParam*> table;
    table.append(&frame);
    table.append(&secondary);
    CTransMainGirderDlg& page = Wizard().MainPage();
    CGirderRecognise().Recognise(page.m_labelPicker, page.m_edgePicker, &page.m_selSet, page.m_nMergeDist,
                                 page.m_nMaxWidth, page.m_nMinWidth, table, 1, 1, 1);
    EXPECT_EQ(Beams(), wizard);
}

TEST(BeamWizardPatterns, IdentifiersBecomeRulesInPriorityOrder) {
    KxArray<GJSymbolTypeParam> rules;
    CGirderSymbolParamsDlg::MakePatterns(L" KL ", L"@@L", L"", L"@DL", rules);
    ASSERT_EQ(rules.length(), 3);
    EXPECT_EQ(rules[0].nType, 101);
    EXPECT_EQ(rules[0].strRegex, L"(.*?KL.*?)[(| ].*");
    EXPECT_EQ(rules[0].strName, L"框架梁");
    EXPECT_EQ(rules[1].nType, 102);
    EXPECT_EQ(rules[1].strRegex, L"(L.*?)[(| ].*"); // two "@" as one
    EXPECT_EQ(rules[2].nType, 103);
    EXPECT_EQ(rules[2].strRegex, L"(DL.*?)[(| ].*");
    // "@L" takes names that begin with L, "KL" names that hold it.
    EXPECT_TRUE(CKxRegex::checkValue(rules[1].strRegex, L"L1 250x500"));
    EXPECT_FALSE(CKxRegex::checkValue(rules[1].strRegex, L"KL1 250x500"));
    EXPECT_TRUE(CKxRegex::checkValue(rules[0].strRegex, L"WKL1(2) 300x600"));

    CGirderSymbolParamsDlg::MakePatterns(L"", L" ", L"@", L"", rules);
    EXPECT_EQ(rules.length(), 0);
}

} // namespace
