// The older pair finder on a drawing read from DXF, through each of its four
// entry forms, and its three centre operations on the drawing's tee. The
// generated plan (tests/fixtures/pairs/make_room.py) holds a room of 240
// walls with split, doubled and crooked edges and a polyline face, a tee of
// 200 walls, a curved wall with a split edge and a polyline face, and
// decoys.

#include "pairs/DistEntity.h"

#include "DistEntityProbe.h"
#include "db/AcDbArc.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "services/RecogniseSelSet.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using disttest::Centres;
using disttest::Owned;
using pairtest::Centre;

constexpr double kOx = 503000.0, kOy = 3307000.0;

Centre At(int width, double x1, double y1, double x2, double y2) {
    return {width, kOx + x1, kOy + y1, kOx + x2, kOy + y2};
}

void ExpectCentres(const std::vector<Centre>& found, const std::vector<Centre>& want) {
    pairtest::ExpectCentres(found, want, 1e-6);
}

const std::vector<Centre> kRoom = {
    At(240, 240, 120, 5760, 120),
    At(240, 240, 3880, 5760, 3880),
    At(240, 120, 240, 120, 3760),
    At(240, 5880, 240, 5880, 3760),
};
const Centre kStem = At(200, 8000, 2000, 9000, 2000);
const Centre kThrough = At(200, 9100, 1500, 9100, 2500);

CRecogniseSelSet WallLayer() {
    CRecogniseSelSet sel;
    CStringArray layers;
    layers.Add(L"WALL");
    sel.SetSelLayers(&layers);
    sel.SetSelType(CRecogniseSelSet::kSelAll);
    return sel;
}

CDistEntity Finder() {
    CDistEntity f;
    f.SetDistance(0, 1.5, AcArray<int>({240, 200}), 0.5, 1.0);
    return f;
}

// Nothing the search opened is left open: each entity opens for write.
void ExpectAllClosed(const AcArray<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
        EXPECT_EQ(e.openStatus(), Acad::eOk);
    }
}

enum Form { SELECTION, IDS, THREE_LISTS, ENTITIES };

void Search(Form form, const CDistEntity& f, KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs) {
    const CRecogniseSelSet sel = WallLayer();
    AcArray<AcDbObjectId> all, lineIds, arcIds, polylineIds;
    sel.SelAnyEntitys(all, CString());
    sel.SelLine(lineIds);
    sel.SelArc(arcIds);
    sel.SelPolyline(polylineIds);
    switch (form) {
    case SELECTION:
        f.GetDistEntitys(lines, arcs, &sel);
        break;
    case IDS:
        // Texts and circles among them open as none of the three kinds.
        f.GetDistEntitys(lines, arcs, all);
        break;
    case THREE_LISTS: {
        // Ids of another kind, and null ones, are left out.
        AcArray<AcDbObjectId> mixedLines = lineIds, mixedArcs = arcIds;
        mixedLines.append(polylineIds[0]);
        mixedLines.append(AcDbObjectId());
        mixedArcs.append(lineIds[0]);
        f.GetDistEntitys(lines, arcs, mixedLines, mixedArcs, polylineIds);
        break;
    }
    case ENTITIES: {
        KxArray<AcDbLine*> openLines;
        KxArray<AcDbArc*> openArcs;
        KxArray<AcDbPolyline*> openPolylines;
        openLines.OpenIds(lineIds);
        openArcs.OpenIds(arcIds);
        openPolylines.OpenIds(polylineIds);
        // An empty slot is passed over.
        openLines.append(nullptr);
        openArcs.append(nullptr);
        openPolylines.append(nullptr);
        f.GetDistEntitys(lines, arcs, openLines, openArcs, openPolylines);
        // The drawing's entities are only read.
        EXPECT_EQ(openPolylines[0]->numVerts(), 4u);
        openLines.CloseAll();
        openArcs.CloseAll();
        openPolylines.CloseAll();
        break;
    }
    }
    ExpectAllClosed(all);
}

TEST(DistEntityDrawing, EachEntryFormFindsTheWalls) {
    kxtest::ScopedDocument plan(kxtest::FixtureDir() / "pairs" / "room.dxf");
    ASSERT_TRUE(plan.db());
    const CDistEntity f = Finder();
    const struct {
        const char* name;
        Form form;
    } forms[] = {{"a selection", SELECTION},
                 {"one id list", IDS},
                 {"three id lists", THREE_LISTS},
                 {"open entities", ENTITIES}};
    for (const auto& c : forms) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        Owned<DistArc> arcs;
        Search(c.form, f, lines, arcs);
        std::vector<Centre> want = kRoom;
        want.push_back(kStem);
        want.push_back(kThrough);
        ExpectCentres(Centres(lines), want);

        // The stem's edges: the lower one scanned first, both running +x.
        const auto stem = std::find_if(lines.begin(), lines.end(), [](const DistLine* d) {
            return pairtest::Near(disttest::CentreOf(d), kStem, 1e-6);
        });
        ASSERT_NE(stem, lines.end());
        EXPECT_EQ((*stem)->m_Line1.startPoint(), AcGePoint3d(kOx + 8000, kOy + 1900, 0));
        EXPECT_EQ((*stem)->m_Line1.endPoint(), AcGePoint3d(kOx + 9000, kOy + 1900, 0));
        EXPECT_EQ((*stem)->m_Line2.startPoint(), AcGePoint3d(kOx + 8000, kOy + 2100, 0));
        EXPECT_EQ((*stem)->m_Line2.endPoint(), AcGePoint3d(kOx + 9000, kOy + 2100, 0));

        // The curved wall, its inner edge merged, and not the circle.
        ASSERT_EQ(arcs.length(), 1);
        const DistArc* a = arcs[0];
        EXPECT_EQ(a->m_nWidth, 240);
        // The polyline's piece is searched after the arcs, and the group
        // puts the later arcs of a centre first.
        EXPECT_NEAR(a->m_Arc1.radius(), 3240, 1e-6);
        EXPECT_DOUBLE_EQ(a->m_Arc2.radius(), 3000);
        EXPECT_NEAR(a->m_CenterArc.center().x, kOx + 3000, 1e-6);
        EXPECT_NEAR(a->m_CenterArc.center().y, kOy + 9000, 1e-6);
        EXPECT_NEAR(a->m_CenterArc.radius(), 3120, 1e-6);
        EXPECT_NEAR(a->m_CenterArc.startAng(), pairtest::Deg(20), 1e-9);
        EXPECT_NEAR(a->m_CenterArc.endAng(), pairtest::Deg(160), 1e-9);
    }
}

TEST(DistEntityDrawing, CentresMeetAtTheRoomsCornersAndTheTee) {
    kxtest::ScopedDocument plan(kxtest::FixtureDir() / "pairs" / "room.dxf");
    ASSERT_TRUE(plan.db());
    const CDistEntity f = Finder();
    Owned<DistLine> lines;
    Owned<DistArc> arcs;
    Search(SELECTION, f, lines, arcs);
    f.CreateCenter(lines, arcs, 1.0);
    ExpectCentres(Centres(lines),
                  {At(240, 120, 120, 5880, 120), At(240, 120, 3880, 5880, 3880), At(240, 120, 120, 120, 3880),
                   At(240, 5880, 120, 5880, 3880), At(200, 8000, 2000, 9100, 2000), kThrough});
    ASSERT_EQ(arcs.length(), 1);
    EXPECT_NEAR(arcs[0]->m_CenterArc.startAng(), pairtest::Deg(20), 1e-9);

    // The tee on its own, as each operation shapes it.
    auto tee = [&](Owned<DistLine>& out) {
        for (const DistLine* d : lines)
            if (d->m_nWidth == 200)
                out.append(new DistLine(*d));
        ASSERT_EQ(out.length(), 2);
        // Back to the common span of the edges, as the builder sets it.
        for (DistLine* d : out) {
            d->CreateCenterByMid();
            d->CreateCenterByShort();
        }
        ASSERT_TRUE(disttest::SameCentres(Centres(out), {kStem, kThrough}));
    };
    const std::vector<Centre> met = {At(200, 8000, 2000, 9100, 2000), kThrough};
    {
        SCOPED_TRACE("CreateCenter");
        Owned<DistLine> pairs;
        tee(pairs);
        Owned<DistArc> none;
        f.CreateCenter(pairs, none, 1.0);
        EXPECT_TRUE(disttest::SameCentres(Centres(pairs), met));
    }
    {
        SCOPED_TRACE("UniteCreateCenter");
        Owned<DistLine> pairs;
        tee(pairs);
        Owned<DistArc> none;
        f.UniteCreateCenter(pairs, none, 1.0);
        EXPECT_TRUE(disttest::SameCentres(Centres(pairs), met));
    }
    {
        SCOPED_TRACE("WallCreateCenter");
        Owned<DistLine> pairs;
        tee(pairs);
        Owned<DistArc> none;
        CDistEntity::WallCreateCenter(pairs, none, 200.0);
        EXPECT_TRUE(disttest::SameCentres(Centres(pairs), {kStem, At(200, 9100, 1500, 9100, 2000),
                                                           At(200, 9000, 2000, 9100, 2000),
                                                           At(200, 9100, 2000, 9100, 2500)}));
    }
}

} // namespace
