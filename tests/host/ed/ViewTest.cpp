// Zooming to the drawing's extents: a large model space, measured in pieces,
// gives the view a one-by-one measure gives, whichever kind holds the extremes.

#include "db/DbMain.h"
#include "ed/CommandStack.h"
#include "ed/Rx.h"
#include "ed/SysVars.h"
#include "ed/View.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kx::ed;

TEST(View, ZoomExtentsOfALargeSpaceIsTheUnionOfEveryEntity) {
    struct Case {
        const char* name;
        bool farReference; // the far corner is a block reference's, else a text's
    } cases[] = {{"extremes from a reference", true}, {"extremes from a text", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDrawing drawing;
        const AcDbObjectId door = drawing.Block(L"DOOR");
        drawing.Line(0, 0, 900, 0, L"0", door);
        for (int i = 0; i < 40000; ++i) {
            const double x = 512000.0 + (i % 200) * 3600.0, y = 3120000.0 + (i / 200) * 3000.0;
            switch (i % 5) {
            case 0:
                drawing.Line(x, y, x + 3600, y);
                break;
            case 1:
                drawing.Polyline({{x, y, 0}, {x + 600, y, 0.4}, {x + 600, y + 600, 0}}, L"0", true);
                break;
            case 2:
                drawing.Text(x, y, L"卧室");
                break;
            case 3:
                drawing.Circle(x, y, 400);
                break;
            default:
                drawing.Insert(door, x, y);
            }
        }
        if (c.farReference)
            drawing.Insert(door, -2.0e6, 9.0e6);
        else
            drawing.Text(-2.0e6, 9.0e6, L"FAR");
        ASSERT_TRUE(drawing.ok());

        AcDbExtents expected;
        for (AcDbObjectId id : drawing.ModelSpaceIds()) {
            AcDbExtents ext;
            const auto* e = AcDbEntity::cast(kx::PeekObject(id));
            if (e && e->getGeomExtents(ext) == Acad::eOk && ext.isValidExtents())
                expected.addExt(ext);
        }
        ZoomExtents();
        const ViewState v = CurrentView();
        const AcGePoint3d lo = expected.minPoint(), hi = expected.maxPoint();
        EXPECT_EQ(v.center.x, (lo.x + hi.x) / 2);
        EXPECT_EQ(v.center.y, (lo.y + hi.y) / 2);
        EXPECT_EQ(v.height, std::max(hi.y - lo.y, (hi.x - lo.x) * 3.0 / 4.0));
    }
}

namespace {
kxtest::ScopedDrawing* gDrawing = nullptr;
ViewState gSeenInCommand;
void DrawFarThenLook() {
    gDrawing->Line(-9.0e6, -9.0e6, -8.0e6, -9.0e6);
    gSeenInCommand = CurrentView();
}
} // namespace

// The zoom of an opened drawing waits until the view is looked at or a
// command is about to run, and measures the drawing as it was until then.
TEST(View, AWaitingZoomMeasuresTheDrawingWhenTheViewIsFirstNeeded) {
    kxtest::ScopedDrawing drawing;
    drawing.Line(1000, 2000, 5000, 2000);
    drawing.Line(1000, 2000, 1000, 5000);
    ASSERT_TRUE(drawing.ok());
    const int zooms = CurrentView().zooms;

    ZoomExtentsWhenNeeded();
    const auto size = GetSysVar(L"VIEWSIZE");
    ASSERT_TRUE(size);
    EXPECT_EQ(std::get<double>(*size), 3000.0);
    EXPECT_EQ(CurrentView().zooms, zooms + 1);
    EXPECT_EQ(CurrentView().center.x, 3000.0);

    // A command that changes the drawing before it looks sees the view as opened.
    gDrawing = &drawing;
    ASSERT_EQ(acedRegCmds->addCommand(L"VIEWTEST", L"DRAWFAR", L"DRAWFAR", ACRX_CMD_MODAL, DrawFarThenLook),
              Acad::eOk);
    ZoomExtentsWhenNeeded();
    RunCommand(L"DRAWFAR");
    acedRegCmds->removeGroup(L"VIEWTEST");
    gDrawing = nullptr;
    EXPECT_EQ(gSeenInCommand.zooms, zooms + 2);
    EXPECT_EQ(gSeenInCommand.center.x, 3000.0);
    EXPECT_EQ(gSeenInCommand.height, 3000.0);
}
