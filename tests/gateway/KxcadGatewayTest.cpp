// kxcad run as a user runs it, with a module of the suite (the probe) that
// makes and reads model entities through the gateway and shows the review
// list; a second run reads what the first one saved.
#include <gtest/gtest.h>

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;

class KxcadGateway : public ::testing::Test {
protected:
    void SetUp() override { kx.Module(kxtest::BuildDir() / "lib" / "libkx_gateway_probe.so"); }

    Outcome Kx(const std::string& args, const std::string& script) {
        kx.Write("run.scr", script);
        return kx.Run(args + " run.scr");
    }

    // A drawing of lines with the given colour indices.
    void WriteLines(const fs::path& file, std::initializer_list<int> colours) {
        kxtest::Drawing drawing;
        double x = 0;
        for (int colour : colours) {
            auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 500, 0, 0));
            line->setColorIndex(static_cast<Adesk::UInt16>(colour));
            kxtest::AddToModelSpace(*drawing.db(), line);
            x += 1000;
        }
        ASSERT_TRUE(drawing.Save(file));
    }

    // The colour index of every line of a saved drawing, in drawing order.
    std::vector<int> LineColours(const fs::path& file) {
        std::vector<int> colours;
        const std::unique_ptr<AcDbDatabase> db = kxtest::ReadDrawing(file);
        if (!db)
            return colours;
        for (const AcDbObjectId& id : kxtest::ModelSpaceIds(db.get())) {
            if (const kxtest::ReadOpen<AcDbLine> line(id); line)
                colours.push_back(line->colorIndex());
        }
        return colours;
    }

    kxtest::Kxcad kx;
    const fs::path& dir = kx.Folder();
};

TEST_F(KxcadGateway, ModelMadeThroughTheGatewayIsSavedAndReadBackByTheNextRun) {
    WriteLines(dir / "floor.dxf", {});
    const Outcome made = Kx("--project proj --save model.dxf floor.dxf", "KXGWDRAW\n");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(Has(made.out, "walls=2 columns=3")) << made.out;

    // The saved model read back as kxcad's own drawing and, once the module is
    // in, opened again as a user opens a floor: both make the model entities again.
    // One straight wall and one arc, each 240 thick; its type is still registered.
    for (const auto& [args, script] :
         {std::pair{"--project proj model.dxf", "KXGWREAD\n"},
          std::pair{"--project proj floor.dxf", "OPEN\nmodel.dxf\nKXGWREAD\n"}}) {
        const Outcome read = Kx(args, script);
        ASSERT_EQ(read.status, 0) << read.out << read.err;
        EXPECT_TRUE(Has(read.out, "columns=3 lines=1 arcs=1 line=240 arc=240 band=0,-120,6000,120 type=yes"))
            << args << "\n"
            << read.out;
    }
}

// A converted model that another program saved: walls without their widths,
// as a LINE and an ARC, a column as a circle. Opened in kxcad, the gateway
// reads the members their records make, and the model saved again draws
// every wall as its record says.
TEST_F(KxcadGateway, AModelSavedByAnotherProgramIsReadFromItsRecords) {
    kx.Copy(kxtest::FixtureDir() / "suite" / "model_r2000.dxf");
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script("model_r2000.dxf", "KXGWREAD\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "columns=3 lines=5 arcs=1 line=240 line=240 line=240 line=240 line=240 arc=240"))
        << r.out;
    EXPECT_FALSE(Has(r.out, "不能取得墙的宽度")) << r.out;

    const std::unique_ptr<AcDbDatabase> saved = r.Saved();
    ASSERT_TRUE(saved);
    for (const auto& [handle, bulge] :
         {std::pair{L"A1", 0.0}, {L"A2", 0.0}, {L"A3", 0.0}, {L"A4", 0.0}, {L"A5", 0.0}, {L"A6", 1.0}}) {
        SCOPED_TRACE(kx::ToUtf8(handle));
        AcDbObjectId id;
        ASSERT_EQ(saved->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
        const kxtest::ReadOpen<AcDbPolyline> wall(id);
        ASSERT_TRUE(wall) << "drawn as a lightweight polyline";
        double width = 0, b = 0;
        EXPECT_EQ(wall->numVerts(), 2u);
        EXPECT_EQ(wall->getConstantWidth(width), Acad::eOk);
        EXPECT_EQ(width, 240.0);
        wall->getBulgeAt(0, b);
        EXPECT_EQ(b, bulge);
        kx::RbPtr record(wall->xData(L"KX_MODEL"));
        ASSERT_TRUE(record && record->rbnext);
        EXPECT_STREQ(record->rbnext->resval.rstring, L"WALL");
    }
}

TEST_F(KxcadGateway, TheReviewListIsDrivenFromTheScriptAndPutsColoursBack) {
    WriteLines(dir / "plan.dxf", {3, 5, 256});
    const Outcome r = Kx("--save out.dxf plan.dxf",
                         "KXREVIEW\n"
                         "dialog 识别审核 select 220 1\n"
                         "dialog 识别审核 select 220 0\n"
                         "dialog 识别审核 click 357\n"    // the first line's problem: the line goes
                         "dialog 识别审核 select 220 1\n" // now the by-layer line: red until closed
                         "dialog 识别审核 click 1\n"
                         "dialog 识别审核 show\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(Has(r.out, "listctrl")) << r.out; // "关闭" closed it: nothing left to show
    EXPECT_EQ(LineColours(dir / "out.dxf"), (std::vector<int>{5, 256}));

    // No lines, no window.
    WriteLines(dir / "empty.dxf", {});
    const Outcome none = Kx("empty.dxf", "KXREVIEW\n");
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(Has(none.out, "没有找到问题数据!")) << none.out;
}

} // namespace
