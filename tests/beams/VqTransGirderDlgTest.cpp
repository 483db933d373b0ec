// The "VQSBL" dialog in process, driven by the actions a script gives, on
// the beam plan drawn in the current document.
#include "beams/VqTransGirderDlg.h"

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "mfc/Resource.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/fixtures/beams/BeamPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BeamDialog : public ::testing::Test {
protected:
    void SetUp() override {
        kx::mfc::RegisterResourceFolder(KX_PRODUCT_RESOURCES);
        kxtest::beams::AddPlanLayers(drawing);
        plan = kxtest::beams::DrawBeamPlan(drawing, kxtest::beams::RegisterPlanTypes());
        ASSERT_FALSE(plan.label.isNull());
    }
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        CDataAccess::Release();
    }

    // The picks of the label and edge layers, as a user makes them.
    std::vector<std::wstring> PickLayers() const {
        return {L"click 201", kxtest::Handles({plan.label}), L"",
                L"click 204", kxtest::Handles({plan.edge}),  L""};
    }
    int Run(std::vector<std::wstring> script) {
        kxtest::Script(std::move(script));
        return dialog.DoModal();
    }
    // The beams of the drawing as "name type", sorted.
    std::vector<std::string> Beams() const {
        std::vector<std::string> out;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            kxtest::ReadOpen<CKxAcLiang> beam(id);
            if (beam)
                out.push_back(kx::ToUtf8(beam->GetComName().GetString()) + " " +
                              std::to_string(beam->GetComType()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::BeamPlan plan;
    kx::ed::CommandLineCapture commandLine;
    CVqTransGirderDlg dialog;
};

TEST_F(BeamDialog, ConvertsOnlyWithLabelAndEdgeLayersPicked) {
    // Enter on a disabled "转化" does nothing; the end of the script cancels.
    EXPECT_EQ(Run({L"ok", L"click 201", kxtest::Handles({plan.label}), L"", L"ok"}), IDCANCEL);
    EXPECT_TRUE(Beams().empty());
    // The dialog keeps what was picked: the edges complete it.
    EXPECT_EQ(Run({L"click 204", kxtest::Handles({plan.edge}), L"", L"ok"}), IDOK);
    EXPECT_EQ(Beams().size(), 7u);
    // Deleting a layer disables "转化" again.
    EXPECT_EQ(Run({L"select 203 0", L"click 205", L"ok"}), IDCANCEL);
    EXPECT_EQ(Beams().size(), 7u);
}

TEST_F(BeamDialog, TheChosenTypeTypesTheLabelledBeamsUnderTheIdentifierAsTyped) {
    std::vector<std::wstring> script = PickLayers();
    for (const wchar_t* item : {L"select 300 2", L"text 301 \"JL\"", L"click 1"})
        script.push_back(item);
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(dialog.GetTypeCode(), 104);
    EXPECT_EQ(Beams(),
              (std::vector<std::string>{"*L250 102", "JL250X500 104", "JL250X500 104", "JL250X500 104",
                                        "JL300X600 104", "JL300X600 104", "JL300X700 104"}));
}

TEST_F(BeamDialog, APickedMergeDistanceReplacesTheOldOneACancelledPickKeepsIt) {
    kxtest::EchoPrompts echo;
    EXPECT_EQ(Run({L"click 242", L"*cancel*", L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.GetMergeDist(), 1000);
    EXPECT_EQ(Run({L"click 242", L"800", L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.GetMergeDist(), 800);
    EXPECT_NE(commandLine.Text().find(L"请输入厚度:"), std::wstring::npos);
}

TEST_F(BeamDialog, WidthsMustBeARange) {
    std::vector<std::wstring> script = PickLayers();
    for (const wchar_t* item : {L"text 253 \"500\"", L"text 252 \"300\"", L"click 1", L"ok"})
        script.push_back(item);
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_NE(commandLine.Text().find(L"最大梁宽不能小于最小梁宽。"), std::wstring::npos);
    EXPECT_TRUE(Beams().empty());
}

} // namespace
