// "VQSBL" in kxcad on the beam plan (tests/fixtures/beams, written by
// make_beam_fixtures) as a user runs it: the beams of the saved drawing and
// the types of the project.
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/fixtures/beams/BeamPlan.h"
#include "tests/support/Kxcad.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace kxtest::beams {
namespace {

// Whole units from the plan's origin, so expected lists stay readable and ignore rounding in the
// saved file.
std::string Str(double x, double y) {
    return std::to_string(std::lround(x - kOriginX)) + "," + std::to_string(std::lround(y - kOriginY));
}

class BeamsKxcad : public ::testing::Test {
protected:
    // The fixtures are copied to the run's own folder, so that saved drawings and projects land
    // beside the copies and the kept files stay untouched.
    void SetUp() override {
        for (const char* name : {"beams.dxf", "beams_gbk.dxf", "beam_names.dxf"})
            kx.Copy(FixtureDir() / "beams" / name);
        dir = kx.Folder();
    }

    // The handles of the label "KL1(2) 300x600" and of the first edge line.
    std::pair<std::string, std::string> Picks(const char* drawing = "beams.dxf") {
        std::string label, edge;
        // Held for the whole loop, because the entities opened below belong to this database.
        const std::unique_ptr<AcDbDatabase> db = ReadDrawing(dir / drawing);
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            ReadOpen<AcDbEntity> e(id);
            const std::string handle = kx::ToUtf8(id.handle().text());
            // The caller owns the string that layer() returns, so it is freed at the end of each
            // pass, after the last comparison.
            ACHAR* layer = e->layer();
            if (const AcDbText* t = AcDbText::cast(e.get());
                t && std::wstring(t->textStringConst()) == L"KL1(2) 300x600")
                label = handle;
            // The empty() test keeps the first edge line; later ones on the layer do not replace
            // it.
            if (AcDbLine::cast(e.get()) && std::wstring(layer) == kEdgeLayer && edge.empty())
                edge = handle;
            acutDelString(layer);
        }
        // Either handle is empty if nothing matched, so callers check both before building a
        // script.
        return {label, edge};
    }

    // Every beam as "name type width x height from-to" (from the plan's
    // origin, the lower end first), "on LAYER" off the beam layer, "review"
    // when marked; sorted.
    std::vector<std::string> Beams(const fs::path& file) {
        std::vector<std::string> out;
        const std::unique_ptr<AcDbDatabase> db = ReadDrawing(file);
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            // Opening as a beam fails for an entity of another class, which is how lines and texts
            // are skipped.
            ReadOpen<CKxAcLiang> beam(id);
            if (!beam)
                continue;
            AcGePoint3d a = beam->GetBeginPoint(), b = beam->GetEndPoint();
            // Puts the end with the smaller x first, and the lower one first on a vertical beam,
            // so the text does not depend on the direction in which the beam was saved.
            if (b.x < a.x - 1e-6 || (std::fabs(b.x - a.x) <= 1e-6 && b.y < a.y))
                std::swap(a, b);
            std::string s =
                kx::ToUtf8(beam->GetComName().GetString()) + " " + std::to_string(beam->GetComType()) + " " +
                std::to_string(std::lround(beam->GetWidth())) + "x" +
                std::to_string(std::lround(beam->GetHeight())) + " " + Str(a.x, a.y) + "-" + Str(b.x, b.y);
            ACHAR* layer = beam->layer();
            // Beams on the expected layer print no layer at all, so one on a wrong layer shows up
            // as a difference in the list.
            if (std::wstring(layer) != L"KX_梁")
                s += " on " + kx::ToUtf8(layer);
            acutDelString(layer);
            if (beam->GetColorFlag())
                s += " review";
            out.push_back(s);
        }
        // The expected lists are written in this string order, not in the order of the drawing.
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
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and the empty list returned.
            ADD_FAILURE() << kx::ToUtf8(message);
            return out;
        }
        // Types with other codes are not listed, so an unexpected one among those would not be
        // noticed here.
        for (int code : {101, 102, 104})
            for (const kx::suite::ComponentRow& row : store->Components(store->CurrentFloor(), code))
                out.push_back(kx::ToUtf8(row.name) + " " + std::to_string(code));
        std::sort(out.begin(), out.end());
        return out;
    }

    Kxcad kx;
    fs::path dir;
};

// Guards against changing a generator without writing its fixture again: each drawing is generated
// anew and compared byte for byte with the copy kept.
TEST_F(BeamsKxcad, TheGeneratorWritesTheFixturesAsTheyAreKept) {
    ASSERT_TRUE(WriteBeamPlan(dir / "again.dxf"));
    ASSERT_TRUE(WriteBeamPlanGbk(dir / "again_gbk.dxf"));
    ASSERT_TRUE(WriteBeamNamePlan(dir / "again_names.dxf"));
    // The first entry names std::pair so that the type of the list can be deduced; the other two
    // are converted to it.
    for (const auto& [kept, again] : {std::pair{"beams.dxf", "again.dxf"},
                                      {"beams_gbk.dxf", "again_gbk.dxf"},
                                      {"beam_names.dxf", "again_names.dxf"}})
        EXPECT_TRUE(ReadFile(dir / again) == ReadFile(dir / kept))
            << "tests/fixtures/beams/" << kept << " is not what its generator writes: run make_beam_fixtures";
    // The GBK drawing holds its Chinese note in that code page: 说明.
    EXPECT_NE(ReadFile(dir / "beams_gbk.dxf").find("\xCB\xB5\xC3\xF7"), std::string::npos);
}

TEST_F(BeamsKxcad, VqsblMakesBeamsNamedByTheirSectionsSplitIntoSpansAndTheUnlabelledOneForReview) {
    const auto [label, edge] = Picks();
    ASSERT_FALSE(label.empty() || edge.empty());
    // Seven beams come from four: the main beam gives four spans, the two stems and the unlabelled
    // beam one each. The last has no label to give a height and is saved with 1. The stem at 9000
    // ends on the main beam's centre, y 0, after being extended.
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
    // The handles were picked in beams.dxf only and are used for both drawings, so the two must
    // keep the same handles as well as the same geometry.
    for (const char* drawing : {"beams.dxf", "beams_gbk.dxf"}) {
        SCOPED_TRACE(drawing);
        // Each drawing gets its own project; otherwise the types registered in the first round
        // would hide a failure to register them in the second.
        const std::string project = std::string("proj_") + drawing;
        // Control 201 picks the label layer and 204 the edge layer. The blank line after each
        // handle ends the selection, and control 1 starts the conversion.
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
        // Stops on a failed run, since the saved drawing and project read below would be absent or
        // left from the round before.
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_FALSE(Has(r.out, "不能注册构件")) << r.out;
        EXPECT_EQ(Beams(dir / "out.dxf"), beams);
        // Each name is listed once although several spans share it: both KL300X600 spans and all
        // three KL250X500 beams use a single type.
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
    // The second dialog shows 1000 again, not the 800 typed before the cancel, while the label
    // layer on the next line has survived it.
    EXPECT_TRUE(Has(r.out, "241 edit \"1000\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"BEAM-TXT\"")) << r.out;
    // The same seven beams as in a single run, although no layer is picked in the second dialog.
    EXPECT_EQ(Beams(dir / "out.dxf").size(), 7u);
}

// "SBL": the beam manager's dialog 232 with the identifier table.
class BeamManagerKxcad : public BeamsKxcad {
protected:
    std::string PickScript() {
        // The handles are read from the drawing this fixture runs on, not from the default
        // beams.dxf.
        const auto [label, edge] = Picks("beam_names.dxf");
        // Not a fatal assertion, because the function returns a value; the script is still built
        // and the run then fails further on.
        EXPECT_FALSE(label.empty() || edge.empty());
        return "click 201\nhandle " + label + "\n\nclick 204\nhandle " + edge + "\n\n";
    }
    // The project's settings list as "NAME_i TYPE=VALUE" lines.
    std::vector<std::string> Settings(const std::string& project, const char* name) {
        const std::string ini = ReadFile(dir / project / "PublicGJ.ini");
        std::vector<std::string> out;
        // Counts up from 0 and ends at the first number without a section, so the list has to be
        // numbered without gaps.
        for (int i = 0;; ++i) {
            std::string section = "[";
            // The closing bracket is part of the search text, so that number 1 does not match the
            // section numbered 10.
            section.append(name).append("_").append(std::to_string(i)).append("]");
            const std::size_t at = ini.find(section);
            if (at == std::string::npos)
                break;
            // Both keys are looked up from the section's head, so their order within the section
            // does not matter.
            const std::size_t type = ini.find("TcxxType=", at), value = ini.find("TcxxString=", at);
            // Takes the text after the key up to the end of the line, with either kind of line
            // break. The skip is the key's length: 9 for "TcxxType=" and 11 for "TcxxString=". On
            // a last line without a break it runs to the end of the file.
            auto line = [&](std::size_t from, std::size_t skip) {
                return ini.substr(from + skip, ini.find_first_of("\r\n", from) - from - skip);
            };
            out.push_back(line(type, 9) + "=" + line(value, 11));
        }
        return out;
    }
};

// Shared by both sessions of the next test, which must give the same beams. The frame beam WKL1
// crosses at x 6000 and divides KL1 there into two spans of 6000.
const std::vector<std::string> kNamedBeams = {
    "KL1 101 300x600 0,0-6000,0",
    // The span with only its section, across the frame beam from KL1.
    "KL1 101 300x600 6000,0-12000,0",
    "L1 102 250x500 0,-2000-6000,-2000",
    "WKL1 101 300x700 6000,-3000-6000,3000",
};

// In "cell 205 1 2" both row and column count from 0: row 1 is the second entry of the table,
// after WKL, and column 2 is the identifier after type and name. The stored list below shows "@KL"
// in just that place.
TEST_F(BeamManagerKxcad, SblNamesBeamsByTheIdentifierTableAndASecondRunReadsItsSettingsBack) {
    // A merge distance below the gap keeps K's spans two pieces; "@KL" makes
    // KL open a label.
    const std::string script = "SBL\n" + PickScript() +
                               "text 241 \"500\"\n"
                               "click 314\n"
                               "cell 205 1 2 \"@KL\"\n"
                               "ok\n"
                               "click 1\n";
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script("beam_names.dxf", script);
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_FALSE(Has(r.out, "不能注册构件")) << r.out;
    EXPECT_EQ(Beams(dir / "out.dxf"), kNamedBeams);
    // Five beams but three types: the two KL1 spans share one, and so the name is registered once.
    EXPECT_EQ(Types("proj"), (std::vector<std::string>{"KL1 101", "L1 102", "WKL1 101"}));
    EXPECT_EQ(
        Settings("proj", "VNZHL"),
        (std::vector<std::string>{"Text=BEAM-TXT", "Line=BEAM", "LenWin=500|100|1200", "TransNoSbl=1|650"}));
    const std::vector<std::string> symbols = Settings("proj", "VNLiangSBSZ");
    // The count has to be right before the two entries are read by index.
    ASSERT_EQ(symbols.size(), 2u) << r.out;
    EXPECT_EQ(symbols[0], "LIANGALL=101,屋面框架梁,WKL|101,楼层框架梁,@KL|101,楼层框架梁,XL|101,框架扁梁,KBL|"
                          "111,框架连梁,LLK|111,普通连梁,LL|102,次梁,L");
    EXPECT_EQ(symbols[1], "LJPANGLE=0.5");

    // The next session converts at once with what the first one chose.
    const Outcome again =
        kx.Project("proj").SaveTo("again.dxf").Script("beam_names.dxf", "SBL\nshow\nclick 1\n");
    ASSERT_EQ(again.status, 0) << again;
    // One sample of each kind of setting: the edited identifier, the two layers, the merge
    // distance and the check box.
    for (const char* shown : {"\"楼层框架梁: @KL\"", "\"BEAM-TXT\"", "\"BEAM\"", "241 edit \"500\"",
                              "317 check \"是否转化无标注梁\" on"})
        EXPECT_TRUE(Has(again.out, shown)) << shown << "\n" << again.out;
    EXPECT_EQ(Beams(dir / "again.dxf"), kNamedBeams);
}

TEST_F(BeamManagerKxcad, BelowTheBaseFloorTheFoundationRowsComeFirst) {
    // Kept outside the block below, because the number of the lower floor is only known after
    // registration and is needed for the command line.
    int basement = 0;
    {
        // The block sets up the floors in this process and closes the project before the runs
        // below open it.
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(dir / "proj", message)) << kx::ToUtf8(message);
        CUIntArray up, down;
        CStringArray namesUp, namesDown;
        namesUp.Add(L"1");
        namesDown.Add(L"-1");
        CProject_FloorRegister reg;
        // Fills up and down with the numbers given to the floors named "1" and "-1"; the two calls
        // after it need those numbers.
        ASSERT_TRUE(reg.Reg_FloorLcmc(namesUp, namesDown, up, down));
        ASSERT_TRUE(reg.Reg_FloorInfo(static_cast<int>(up[0]), 0, 3000, L""));
        // Places this floor 3000 below the one just registered at 0, which puts it under the base
        // floor.
        ASSERT_TRUE(reg.Reg_FloorInfo(static_cast<int>(down[0]), -3000, 3000, L""));
        ASSERT_TRUE(reg.FinishRegFloorInfo());
        basement = static_cast<int>(down[0]);
        kx::suite::CloseProject();
    }
    // Prints the manager's dialog and then the identifier table behind control 314, and cancels
    // both, so nothing is converted and both runs can use the same script.
    const std::string script = "SBL\nshow\nclick 314\nshow\ncancel\ncancel\n";
    kx.Write("run.scr", script);
    const Outcome below =
        kx.Run("--project proj --floor " + std::to_string(basement) + " beam_names.dxf run.scr");
    ASSERT_EQ(below.status, 0) << below;
    const Outcome above = kx.Run("--project proj --floor 1 beam_names.dxf run.scr");
    ASSERT_EQ(above.status, 0) << above;
    // Positions in the printed text stand for the order of the rows, since the table is printed
    // from the top.
    const std::size_t dkl = below.out.find("\"地框梁: DKL\""), jzl = below.out.find("\"基础主梁: JZL\""),
                      jll = below.out.find("\"基础连梁: JLL\""), wkl = below.out.find("\"屋面框架梁: WKL\"");
    // A row that is not found has position npos, the largest value. With the first row known to be
    // present, the rising chain and the final check on WKL together prove that all four were
    // printed.
    ASSERT_NE(dkl, std::string::npos) << below.out;
    EXPECT_TRUE(dkl < jzl && jzl < jll && jll < wkl && wkl != std::string::npos) << below.out;
    EXPECT_FALSE(Has(above.out, "DKL")) << above.out;
    EXPECT_FALSE(Has(above.out, "基础主梁")) << above.out;
    // Shows that the table was printed in this run as well, so the missing foundation rows above
    // are not just the result of empty output.
    EXPECT_TRUE(Has(above.out, "\"屋面框架梁: WKL\"")) << above.out;
}

} // namespace
} // namespace kxtest::beams
