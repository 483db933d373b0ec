// The shipped sample script, run as run.sh runs it: every conversion it asks
// for leaves its model on the model layers. A step whose picks stop finding
// their entities (another step drew on top of them) shows here.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(SampleScript, EveryConversionLeavesItsModel) {
    kxtest::Kxcad kx;
    kx.Copy(kxtest::SourceDir() / "samples" / "sample_floor.dxf");
    kx.Copy(kxtest::SourceDir() / "samples" / "sample_floor.scr");
    const kxtest::Outcome r = kx.Run("--save out.dxf sample_floor.dxf sample_floor.scr");
    ASSERT_EQ(r.status, 0) << r;

    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    ASSERT_EQ(kx::dxf::ReadDxf(kx.Folder() / "out.dxf", raw, msg), Acad::eOk) << kx::ToUtf8(msg);
    std::unique_ptr<AcDbDatabase> db(raw);
    const auto* ms = AcDbBlockTableRecord::cast(kx::PeekObject(db->modelSpaceId()));
    ASSERT_TRUE(ms);
    std::map<std::string, int> perLayer;
    for (AcDbObjectId id : ms->entityIds()) {
        const auto* e = AcDbEntity::cast(kx::PeekObject(id));
        const auto* layer = AcDbLayerTableRecord::cast(kx::PeekObject(e->layerId()));
        ASSERT_TRUE(layer);
        ++perLayer[kx::ToUtf8(layer->name())];
    }
    // The grid: nine axes, their bubbles (circle and text) and nine bays.
    EXPECT_EQ(perLayer["KX_轴网"], 9);
    EXPECT_EQ(perLayer["KX_轴网Aid"], 18);
    EXPECT_EQ(perLayer["KX_轴网dim"], 9);
    // The two labelled beams.
    EXPECT_EQ(perLayer["KX_梁"], 2);
    // The walls, from junction to junction, joined across their openings.
    EXPECT_EQ(perLayer["KX_墙"], 19);
    // The eight doors and twelve windows, once each after the second run.
    EXPECT_EQ(perLayer["KX_门窗"], 20);
}
