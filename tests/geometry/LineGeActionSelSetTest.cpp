// The lines of a selection set: its lines and the straight pieces of its
// lightweight polylines, merged, wherever the selection looks.

#include "geometry/LineGeAction.h"

#include "services/RecogniseSelSet.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Seg = std::array<double, 4>;

std::vector<Seg> Flat(const KxArray<AcGeLineSeg3d*>& segs) {
    std::vector<Seg> out;
    for (const AcGeLineSeg3d* s : segs)
        out.push_back({s->startPoint().x, s->startPoint().y, s->endPoint().x, s->endPoint().y});
    return out;
}

TEST(LinesOfASelection, LinesAndPolylinePiecesAreMergedPerRange) {
    kxtest::ScopedDocument d;
    d.Layer(L"WALL");
    d.Layer(L"OTHER");
    const AcDbObjectId first = d.Line(0, 0, 100, 0, L"WALL");
    d.Line(250, 0, 100, 0, L"WALL"); // collinear, touching, drawn backwards
    d.Line(0, 80, 0.5, 80, L"WALL"); // too short to keep
    const AcDbObjectId other = d.Line(0, 50, 100, 50, L"OTHER");
    const AcDbObjectId pline = d.Polyline({{0, 100, 0}, {200, 100, 1}, {200, 150, 0}}, L"WALL");

    CRecogniseSelSet sel;
    const CStringArray wall = [] {
        CStringArray a;
        a.Add(L"wall");
        return a;
    }();
    sel.SetSelLayers(&wall);
    KxArray<AcGeLineSeg3d*> out;
    out.append(nullptr); // what the caller held stays
    EXPECT_EQ(CLineGeAction::GetLines(out, &sel), 2);
    ASSERT_EQ(out.length(), 3);
    EXPECT_EQ(out[0], nullptr);
    out.removeAt(0);
    EXPECT_EQ(Flat(out), (std::vector<Seg>{{0, 0, 250, 0}, {0, 100, 200, 100}}));
    out.DeleteAll();

    // Picked objects: only those, on every layer.
    CRecogniseSelSet picked;
    picked.SetSelType(CRecogniseSelSet::kSelObjects);
    picked.SetSelIds(AcArray<AcDbObjectId>({other, pline, first}));
    EXPECT_EQ(CLineGeAction::GetLines(out, &picked), 3);
    EXPECT_EQ(Flat(out), (std::vector<Seg>{{0, 50, 100, 50}, {0, 0, 100, 0}, {0, 100, 200, 100}}));
    out.DeleteAll();

    // A window: the short piece goes when another segment is merged with it,
    // and stays when it is alone.
    CRecogniseSelSet window;
    window.SetSelType(CRecogniseSelSet::kSelWindow);
    window.SetPoints(AcGePoint3d(-1, 40, 0), AcGePoint3d(120, 90, 0));
    EXPECT_EQ(CLineGeAction::GetLines(out, &window), 1);
    EXPECT_EQ(Flat(out), (std::vector<Seg>{{0, 50, 100, 50}}));
    out.DeleteAll();
    window.SetPoints(AcGePoint3d(-1, 75, 0), AcGePoint3d(10, 85, 0));
    EXPECT_EQ(CLineGeAction::GetLines(out, &window), 1);
    EXPECT_EQ(Flat(out), (std::vector<Seg>{{0, 80, 0.5, 80}}));
    out.DeleteAll();

    EXPECT_EQ(CLineGeAction::GetLines(out, static_cast<const CRecogniseSelSet*>(nullptr)), 0);
}

} // namespace
