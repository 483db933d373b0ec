#pragma once
// The slab tests' drawing: the current document of a new project with the
// plan's types registered and its annotation layers made; model entities and
// texts are drawn through tests/fixtures/slabs/SlabPlan.h, cells made from
// outlines by hand.

#include "gateway/DataAccess.h"
#include "slabs/BoardRecognise.h"
#include "tests/fixtures/slabs/SlabPlan.h"
#include "tests/support/Drawing.h"

#include <cmath>
#include <string>
#include <vector>

namespace kxtest::slabs {

class SlabDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        AddPlanLayers(drawing);
        types = RegisterPlanTypes();
        ASSERT_TRUE(types.wall && types.beam && types.column && types.oldSlab);
    }
    void TearDown() override { CDataAccess::Release(); }

    kx::suite::ProjectStore& Store() const { return project.store(); }
    // Every entity of model space, in drawing order.
    AcArray<AcDbObjectId> AllIds() const {
        AcArray<AcDbObjectId> ids;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds())
            ids.append(id);
        return ids;
    }

    ScopedProject project; // first: the document goes before its project
    ScopedDocument drawing;
    PlanTypes types;
};

// A cell with the outline of the rectangle.
inline BoardRegionData* Cell(double x0, double y0, double x1, double y1) {
    auto* cell = new BoardRegionData;
    const AcGePoint3d corners[] = {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)};
    for (unsigned i = 0; i < 4; ++i)
        cell->outline.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    cell->outline.setClosed(true);
    cell->outline.getGeomExtents(cell->extents);
    return cell;
}

// The outline's vertices as "x,y" from the plan's origin, rounded to whole units.
inline std::vector<std::string> Corners(const AcDbPolyline& outline) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < outline.numVerts(); ++i) {
        AcGePoint3d p;
        outline.getPointAt(i, p);
        out.push_back(std::to_string(std::lround(p.x - kOriginX)) + "," +
                      std::to_string(std::lround(p.y - kOriginY)));
    }
    return out;
}

} // namespace kxtest::slabs
