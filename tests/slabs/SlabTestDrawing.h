#pragma once
// A drawing open as the current document of a new project, for the slab
// tests: the plan types registered, model entities and texts drawn through
// tests/fixtures/slabs/SlabPlan.h, cells made from outlines by hand.

#include <gtest/gtest.h>

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Documents.h"
#include "ed/InputStream.h"
#include "gateway/DataAccess.h"
#include "slabs/BoardRecognise.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/fixtures/slabs/SlabPlan.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kxtest::slabs {

class SlabDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path dir = ScratchDir();
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(dir / "project", message));
        doc = kx::ed::AddDocument(std::make_unique<AcDbDatabase>(true), dir / "plan.dxf");
        types = RegisterPlanTypes();
        ASSERT_TRUE(types.wall && types.beam && types.column && types.oldSlab);
    }
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        kx::ed::CloseDocument(doc);
        CDataAccess::Release();
        kx::suite::CloseProject();
    }

    AcDbDatabase* Db() const { return doc->database(); }
    kx::suite::ProjectStore& Store() const { return *kx::suite::ProjectStore::Current(); }

    // Every entity of model space, in drawing order.
    AcArray<AcDbObjectId> AllIds() const {
        AcArray<AcDbObjectId> ids;
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : space->entityIds())
            if (!id.isErased())
                ids.append(id);
        space->close();
        return ids;
    }

    AcApDocument* doc = nullptr;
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
        out.push_back(std::to_string(static_cast<long>(std::lround(p.x - kOriginX))) + "," +
                      std::to_string(static_cast<long>(std::lround(p.y - kOriginY))));
    }
    return out;
}

} // namespace kxtest::slabs
