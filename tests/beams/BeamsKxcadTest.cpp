// "VQSBL" in kxcad on the beam plan (tests/fixtures/beams, written by
// make_beam_fixtures) as a user runs it: the beams of the saved drawing and
// the types of the project.
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/fixtures/beams/BeamPlan.h"
#include "tests/support/Kxcad.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace kxtest::beams {
namespace {

std::string Str(double x, double y) {
    return std::to_string(std::lround(x - kOriginX)) + "," + std::to_string(std::lround(y - kOriginY));
}

class BeamsKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"beams.dxf", "beams_gbk.dxf"})
            kx.Copy(FixtureDir() / "beams" / name);
        dir = kx.Folder();
    }

    // The handles of the label "KL1(2) 300x600" and of the first edge line.
    std::pair<std::string, std::string> Picks() {
        std::string label, edge;
        const std::unique_ptr<AcDbDatabase> db = ReadDrawing(dir / "beams.dxf");
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            ReadOpen<AcDbEntity> e(id);
            const std::string handle = kx::ToUtf8(id.handle().text());
            ACHAR* layer = e->layer();
            if (const AcDbText* t = AcDbText::cast(e.get());
                t && std::wstring(t->textStringConst()) == L"KL1(2) 300x600")
                label = handle;
            if (AcDbLine::cast(e.get()) && std::wstring(layer) == kEdgeLayer && edge.empty())
                edge = handle;
            acutDelString(layer);
        }
        return {label, edge};
    }

    // Every beam as "name type width x height from-to" (from the plan's
    // origin, the lower end first), "on LAYER" off the beam layer, "review"
    // when marked; sorted.
    std::vector<std::string> Beams(const fs::path& file) {
        std::vector<std::string> out;
        const std::unique_ptr<AcDbDatabase> db = ReadDrawing(file);
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            ReadOpen<CKxAcLiang> beam(id);
            if (!beam)
                continue;
            AcGePoint3d a = beam->GetBeginPoint(), b = beam->GetEndPoint();
            if (b.x < a.x - 1e-6 || (std::fabs(b.x - a.x) <= 1e-6 && b.y < a.y))
                std::swap(a, b);
            std::string s =
                kx::ToUtf8(beam->GetComName().GetString()) + " " + std::to_string(beam->GetComType()) + " " +
                std::to_string(std::lround(beam->GetWidth())) + "x" +
                std::to_string(std::lround(beam->GetHeight())) + " " + Str(a.x, a.y) + "-" + Str(b.x, b.y);
            ACHAR* layer = beam->layer();
            if (std::wstring(layer) != L"KX_梁")
                s += " on " + kx::ToUtf8(layer);
            acutDelString(layer);
            if (beam->GetColorFlag())
                s += " review";
            out.push_back(s);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The beam types of the project's floor as "name code", sorted.
    std::vector<std::string> Types(const std::string& project) {
        std::wstring message;
        const std::shared_ptr<kx::suite::ProjectStore> store =
            kx::suite::ProjectStore::Open(dir / project, message);
        std::vector<std::string> out;
        if (!store) {
            ADD_FAILURE() << kx::ToUtf8(message);
            return out;
        }
        for (int code : {101, 102, 104})
            for (const kx::suite::ComponentRow& row : store->Components(store->CurrentFloor(), code))
                out.push_back(kx::ToUtf8(row.name) + " " + std::to_string(code));
        std::sort(out.begin(), out.end());
        return out;
    }

    Kxcad kx;
    fs::path dir;
};

TEST_F(BeamsKxcad, TheGeneratorWritesTheFixturesAsTheyAreKept) {
    ASSERT_TRUE(WriteBeamPlan(dir / "again.dxf"));
    ASSERT_TRUE(WriteBeamPlanGbk(dir / "again_gbk.dxf"));
    for (const auto& [kept, again] :
         {std::pair{"beams.dxf", "again.dxf"}, {"beams_gbk.dxf", "again_gbk.dxf"}})
        EXPECT_TRUE(ReadFile(dir / again) == ReadFile(dir / kept))
            << "tests/fixtures/beams/" << kept << " is not what its generator writes: run make_beam_fixtures";
    // The GBK drawing holds its Chinese note in that code page: 说明.
    EXPECT_NE(ReadFile(dir / "beams_gbk.dxf").find("\xCB\xB5\xC3\xF7"), std::string::npos);
}

TEST_F(BeamsKxcad, VqsblMakesBeamsNamedByTheirSectionsSplitIntoSpansAndTheUnlabelledOneForReview) {
    const auto [label, edge] = Picks();
    ASSERT_FALSE(label.empty() || edge.empty());
    const std::vector<std::string> beams = {
        "*L250 102 250x1 6000,-4000-12000,-4000 review",
        // The stems: one reaches the beam it meets, the other stays 600 short.
        "KL250X500 101 250x500 10500,-4000-10500,-600",
        "KL250X500 101 250x500 3000,0-6000,0",
        "KL250X500 101 250x500 9000,-4000-9000,0",
        // The main beam in spans at the wall, the column and the stem it carries.
        "KL300X600 101 300x600 250,0-3000,0",
        "KL300X600 101 300x600 9000,0-11750,0",
        "KL300X700 101 300x700 6000,0-9000,0",
    };
    for (const char* drawing : {"beams.dxf", "beams_gbk.dxf"}) {
        SCOPED_TRACE(drawing);
        const std::string project = std::string("proj_") + drawing;
        const Outcome r = kx.Project(project).SaveTo("out.dxf").Script(drawing, "VQSBL\n"
                                                                                "click 201\n"
                                                                                "handle " +
                                                                                    label +
                                                                                    "\n\n"
                                                                                    "click 204\n"
                                                                                    "handle " +
                                                                                    edge +
                                                                                    "\n\n"
                                                                                    "click 1\n");
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_FALSE(Has(r.out, "不能注册构件")) << r.out;
        EXPECT_EQ(Beams(dir / "out.dxf"), beams);
        EXPECT_EQ(Types(project),
                  (std::vector<std::string>{"*L250 102", "KL250X500 101", "KL300X600 101", "KL300X700 101"}));
    }
}

TEST_F(BeamsKxcad, TheDialogKeepsItsChoicesForTheNextVqsblOfTheSession) {
    const auto [label, edge] = Picks();
    // The second "VQSBL" converts at once with the layers the first one picked;
    // the first was cancelled, so the beams are made once, and what was typed
    // in it is not kept.
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script(
        "beams.dxf", "VQSBL\nclick 201\nhandle " + label + "\n\nclick 204\nhandle " + edge +
                         "\n\ntext 241 \"800\"\ncancel\nVQSBL\nshow\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "241 edit \"1000\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"BEAM-TXT\"")) << r.out;
    EXPECT_EQ(Beams(dir / "out.dxf").size(), 7u);
}

} // namespace
} // namespace kxtest::beams
