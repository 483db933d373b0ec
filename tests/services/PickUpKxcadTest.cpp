// The pick-up and range controls in kxcad, run as a user runs it: a module's
// recognition dialog driven by a script of dialog actions, picks and
// points, the choice kept in the project's "CADPickLayer.ini" and read back
// by the next run, and the drawing saved as it was.

#include <gtest/gtest.h>

#include <memory>

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;

class PickUpInKxcad : public ::testing::Test {
protected:
    // kxcad with the module that shows the dialog, in the scratch folder.
    void SetUp() override {
        kx.Module(kxtest::BuildDir() / "tests" / "kx_pickup_test_module.so").SaveTo("out.dxf");
        kx.Copy(kxtest::FixtureDir() / "pick_lists" / "pick.dxf");
    }

    Outcome Kx(const std::string& script) { return kx.Script("pick.dxf", script); }

    kxtest::Kxcad kx;
    const fs::path& dir = kx.Folder();
};

TEST_F(PickUpInKxcad, ThePickedSamplesAreKeptAndTheDrawingIsLeftAsItWas) {
    const Outcome r = Kx("KXPICKTEST\n"
                         "dialog 轴线 click 201\n"
                         "handle 100\n"
                         "handle 102\n" // a like of 100, hidden while picking: the editor refuses it
                         "dialog 轴线 click 201\n"
                         "handle 101\n"
                         "\n"
                         "dialog 转化范围 click 211\n"
                         "handle 102\n"
                         "\n"
                         "100,200\n"
                         "dialog 轴线 show\n"
                         "ok\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "\n提取: AXIS,1;AXIS,5")) << r.out;
    EXPECT_TRUE(Has(r.out, "\n范围: 3 1 1 100,200")) << r.out;
    EXPECT_TRUE(Has(r.out, "不可见")) << r.out;
    // The list as the user sees it.
    EXPECT_TRUE(Has(r.out, "columns: \"图层\"(92) \"颜色\"(48)\n      0   AXIS | 1\n      1   AXIS | 5\n"))
        << r.out;

    const std::string ini = kxtest::ReadFile(dir / "pick.kxproj" / "CADPickLayer.ini");
    EXPECT_TRUE(Has(ini,
                    "[QX]\nIsUseLayer=1\nIsUseColor=1\nDataLength=2\nQX0ColorIndex=1\nQX0LayerName=AXIS\n"
                    "QX0EntTypeName=AcDbLine\nQX0Handle=100\nQX1ColorIndex=5\n"))
        << ini;

    // Nothing stayed hidden or recoloured: the layer that was off is off,
    // the invisible line invisible, the true colour true.
    const std::unique_ptr<AcDbDatabase> db = r.Saved();
    ASSERT_TRUE(db);
    EXPECT_FALSE(CEntityOper::IsLayerOff(L"AXIS", db.get()));
    EXPECT_TRUE(CEntityOper::IsLayerOff(L"WALL", db.get()));
    for (const wchar_t* handle : {L"100", L"101", L"102", L"103", L"104", L"105"}) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, KxFun::cad::Str2ObjId(handle, db.get()), AcDb::kForRead), Acad::eOk);
        const bool invisible = std::wstring(handle) == L"104";
        EXPECT_EQ(e->visibility(), invisible ? AcDb::kInvisible : AcDb::kVisible) << kx::ToUtf8(handle);
        if (std::wstring(handle) == L"105") {
            EXPECT_TRUE(e->color().isByColor());
            EXPECT_EQ(e->color().entityColor().trueColor() & 0xFFFFFF, 0x336699u);
        }
        e->close();
    }

    // The next run's dialog starts with the samples saved by this one.
    const Outcome again = Kx("KXPICKTEST\nok\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(Has(again.out, "\n提取: AXIS,1;AXIS,5")) << again.out;
    EXPECT_TRUE(Has(again.out, "\n范围: 0 0 0 0,0")) << again.out;
}

TEST_F(PickUpInKxcad, WithBothOptionsOffNothingIsAskedAndCancelKeepsNothing) {
    const Outcome r = Kx("KXPICKTEST\n"
                         "dialog 轴线 click 363\n"
                         "dialog 轴线 click 335\n"
                         "dialog 轴线 click 201\n" // neither option: nothing is asked
                         "dialog 不存在 click 201\n"
                         "cancel\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "\n提取取消")) << r.out;
    EXPECT_TRUE(Has(r.out, "没有打开的对话框 不存在。")) << r.out;
    EXPECT_FALSE(Has(r.out, "提取轴线:")) << r.out; // the pick prompt
    EXPECT_FALSE(Has(kxtest::ReadFile(dir / "pick.kxproj" / "CADPickLayer.ini"), "[QX]"));
}

} // namespace
