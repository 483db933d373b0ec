// "SBZ" in kxcad on the column plan (tests/fixtures/columns, written by
// make_columns.py) as a user runs it: the layers picked in dialog 230, the
// identifier table edited in 229, then "转化"; the columns of the saved
// drawing, a second run on the same project, the GBK copy of the plan, and
// a real drawing beside the project when it is there.
#include "db/Resbuf.h"
#include "tests/columns/ColumnTest.h"
#include "tests/support/Kxcad.h"

#include <map>
#include <numbers>
#include <set>

namespace fs = std::filesystem;

namespace kxtest::columns {
namespace {

constexpr double kOriginX = 386000.0;
constexpr double kOriginY = 2810000.0;

// The plan's columns as the first run names them: x, y from the plan's
// origin, the section's width and height, the type code.
struct Expected {
    const wchar_t* name;
    double x, y, width, height;
    int code;
};
const Expected kPlan[] = {
    {L"AZ1", 6220, 4220, 600, 600, 203},        {L"AZ1", 9380, 4220, 600, 600, 203},
    {L"AZ1", 12380, 4220, 600, 600, 203},       {L"GZ1", 120, 4120, 240, 240, 202},
    {L"KZ1", 203, 307, 400, 600, 201},          {L"KZ1", 3203, 311, 400, 600, 201},
    {L"KZ2", 9200, 300, 400, 600, 201},         {L"KZ3", 9250, 8250, 500, 500, 201},
    {L"KZ4", 12200, 8200, 400, 400, 201},       {L"YZ1", 300, 8300, 600, 0, 201},
    {L"YZ1(1)", 3350, 8350, 700, 0, 201},       {L"Z(400×600)", 6201, 303, 400, 600, 201},
    {L"Z(500×500)", 12250, 250, 500, 500, 201}, {L"Z(R400)", 6400, 8400, 800, 0, 201},
    {L"ZZ1", 3150, 4150, 300, 300, 204},
};

// Picks the edge and label layers, adds the rule "TZ" of 构造柱 and makes
// "AZ" begin a label, then converts.
const char* kScript = "SBZ\n"
                      "click 204\nlayer 柱\n\n"
                      "click 201\nlayer 柱标注\n\n"
                      "click 208\n"
                      "cell 205 2 2 \"@AZ\"\n"
                      "click 339\ncell 205 8 1 \"构造柱\"\ncell 205 8 2 \"TZ\"\n"
                      "ok\n"
                      "click 1\n";

class ColumnsKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"plan.dxf", "plan_gbk.dxf"})
            kx.Copy(FixtureDir() / "columns" / name);
    }
    static std::vector<Column> Read(const fs::path& file) {
        const std::unique_ptr<AcDbDatabase> db = ReadDrawing(file);
        return db ? Columns(db.get()) : std::vector<Column>();
    }
    static void ExpectPlan(const std::vector<Column>& made, bool firstRun) {
        ASSERT_EQ(made.size(), std::size(kPlan));
        struct Want {
            std::wstring name;
            double x, y, width, height;
            int code;
        };
        std::vector<Want> want;
        for (const Expected& e : kPlan) {
            std::wstring name = e.name;
            // The unlabelled ones take the stored default type's identifier.
            if (!firstRun && name.rfind(L"Z(", 0) == 0)
                name = L"K" + name;
            want.push_back({name, e.x, e.y, e.width, e.height, e.code});
        }
        std::sort(want.begin(), want.end(), [](const Want& a, const Want& b) {
            return std::tie(a.name, a.x, a.y) < std::tie(b.name, b.x, b.y);
        });
        std::vector<Column> got = made;
        for (Column& c : got) {
            c.x -= kOriginX;
            c.y -= kOriginY;
        }
        std::sort(got.begin(), got.end(), [](const Column& a, const Column& b) {
            return std::tie(a.name, a.x, a.y) < std::tie(b.name, b.x, b.y);
        });
        std::map<std::wstring, std::set<int>> typesByName;
        std::set<int> allTypes;
        for (std::size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE(kx::ToUtf8(want[k].name));
            EXPECT_EQ(got[k].name, want[k].name);
            EXPECT_NEAR(got[k].x, want[k].x, 1e-6);
            EXPECT_NEAR(got[k].y, want[k].y, 1e-6);
            EXPECT_NEAR(got[k].width, want[k].width, 1e-6);
            EXPECT_NEAR(got[k].height, want[k].height, 1e-6);
            EXPECT_EQ(got[k].code, want[k].code);
            typesByName[got[k].name].insert(got[k].comId);
            allTypes.insert(got[k].comId);
        }
        // One catalogue type per name and shape: turned and mirrored copies share theirs.
        for (const auto& [name, types] : typesByName)
            EXPECT_EQ(types.size(), 1u) << kx::ToUtf8(name);
        EXPECT_EQ(allTypes.size(), typesByName.size());
        EXPECT_EQ(allTypes.count(0), 0u);
    }
    static const Column* Find(const std::vector<Column>& made, const wchar_t* name, double x) {
        for (const Column& c : made)
            if (c.name == name && std::fabs(c.x - kOriginX - x) < 1)
                return &c;
        return nullptr;
    }
    static AcGePoint3d At(double x, double y) { return AcGePoint3d(kOriginX + x, kOriginY + y, 0); }

    Kxcad kx;
};

TEST_F(ColumnsKxcad, ConvertsEveryColumnOnceWithItsLabelAndSection) {
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script("plan.dxf", kScript);
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_FALSE(Has(r.out, "不能注册")) << r.out;
    const std::vector<Column> made = Read(r.saved);
    ExpectPlan(made, true);

    // Outlines as drawn: the turned KZ2, and the L turned and mirrored.
    const Column* kz2 = Find(made, L"KZ2", 9200);
    ASSERT_TRUE(kz2);
    const double a = std::numbers::pi / 6;
    std::vector<AcGePoint3d> turned;
    for (const auto& [su, sv] : std::vector<std::pair<int, int>>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        turned.push_back(At(9200 + su * 200 * std::cos(a) - sv * 300 * std::sin(a),
                            300 + su * 200 * std::sin(a) + sv * 300 * std::cos(a)));
    EXPECT_TRUE(SameCorners(kz2->outline, turned, 1e-6));
    EXPECT_NEAR(std::fmod(kz2->rotation + 2 * std::numbers::pi, std::numbers::pi), a, 1e-9);
    const std::vector<std::pair<double, double>> l = {{0, 0},     {600, 0},   {600, 200},
                                                      {200, 200}, {200, 600}, {0, 600}};
    struct Placed {
        double x;
        std::vector<AcGePoint3d> corners;
    };
    std::vector<Placed> ls = {{6220, {}}, {9380, {}}, {12380, {}}};
    for (const auto& [x, y] : l) {
        ls[0].corners.push_back(At(6000 + x, 4000 + y));
        ls[1].corners.push_back(At(9600 - y, 4000 + x));
        ls[2].corners.push_back(At(12600 - x, 4000 + y));
    }
    for (const Placed& p : ls) {
        const Column* az = Find(made, L"AZ1", p.x);
        ASSERT_TRUE(az) << p.x;
        EXPECT_TRUE(SameCorners(az->outline, p.corners, 1e-6)) << p.x;
    }
    // The round ones are drawn round.
    const Column* yz = Find(made, L"YZ1(1)", 3350);
    ASSERT_TRUE(yz);
    ASSERT_EQ(yz->outline.size(), 2u);
    EXPECT_NEAR(yz->outline[0].distanceTo(yz->outline[1]), 700, 1e-6);
}

TEST_F(ColumnsKxcad, ASecondRunOnTheProjectRestoresEveryChoice) {
    const Outcome first = kx.Project("proj").SaveTo("out.dxf").Script("plan.dxf", kScript);
    ASSERT_EQ(first.status, 0) << first;
    const Outcome again = kx.Project("proj").SaveTo("again.dxf").Script("out.dxf", "SBZ\nshow\nok\n");
    ASSERT_EQ(again.status, 0) << again;
    for (const char* shown :
         {"\"暗柱: @AZ\"", "\"构造柱: TZ\"", "\"柱标注\"", "0   \"柱\"", "309 radio \"转化\" on",
          "313 combo \"砼柱\"", "322 check \"是否使用周长过滤\" off", "1 button \"转化\" default"})
        EXPECT_TRUE(Has(again.out, shown)) << shown << "\n" << again.out;
    // The same columns, each replacing the one the first run made; the
    // default type the first run stored now names the unlabelled ones.
    ExpectPlan(Read(again.saved), false);
}

TEST_F(ColumnsKxcad, TheGbkCopyConvertsAlike) {
    const Outcome r = kx.Project("gbk").SaveTo("gbk_out.dxf").Script("plan_gbk.dxf", kScript);
    ASSERT_EQ(r.status, 0) << r;
    ExpectPlan(Read(r.saved), true);
}

TEST_F(ColumnsKxcad, CancelConvertsNothingAndAnEmptyRangeMakesNoColumn) {
    const Outcome cancelled = kx.Project("proj").SaveTo("out.dxf").Script("plan.dxf", "SBZ\ncancel\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled;
    EXPECT_TRUE(Read(cancelled.saved).empty());
    // Edges on a layer that holds nothing.
    const Outcome empty =
        kx.Project("proj").SaveTo("out.dxf").Script("plan.dxf", "SBZ\nclick 204\nlayer 文字\n\nok\n");
    ASSERT_EQ(empty.status, 0) << empty;
    EXPECT_TRUE(Read(empty.saved).empty());
}

// The pavilion's eight cross-shaped columns (drawn in metres, scaled here to
// millimetres) are smaller than the default least area; with the limits
// scaled from a picked column they are one type.
TEST_F(ColumnsKxcad, ThePavilionsColumnsComeOutAsOneTypeWithScaledLimits) {
    KX_REQUIRE_SHARED();
    const fs::path source = SharedDir() / "drawings" / "barcelona_pabellon.dxf";
    if (!fs::exists(source))
        GTEST_SKIP() << source;
    std::string handle; // of one column line, the sample
    {
        std::unique_ptr<AcDbDatabase> db = ReadDrawing(source);
        ASSERT_TRUE(db);
        for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
            e->transformBy(AcGeMatrix3d::scaling(1000.0));
            ACHAR* layer = e->layer();
            if (handle.empty() && std::wstring(layer) == L"Columns")
                handle = kx::ToUtf8(id.handle().text());
            acutDelString(layer);
            e->close();
        }
        Drawing scaled(std::move(db));
        ASSERT_TRUE(scaled.Save(kx.Folder() / "pavilion.dxf"));
    }
    ASSERT_FALSE(handle.empty());
    const std::string pick = "SBZ\nclick 204\nlayer Columns\n\nok\n";
    const Outcome absolute = kx.Project("proj").SaveTo("absolute.dxf").Script("pavilion.dxf", pick);
    ASSERT_EQ(absolute.status, 0) << absolute;
    EXPECT_TRUE(Read(absolute.saved).empty());

    // A module of its own, so that its tolerance file is this test's.
    const fs::path module = kx.Folder() / "module";
    fs::create_directories(module);
    fs::create_symlink(BuildDir() / "lib" / "libkestrane.so", module / "libkestrane.so");
    fs::create_directory_symlink(BuildDir() / "lib" / "resources", module / "resources");
    WriteFile(module / "Kx_Recognise.ini", "[pillar]\nPillarUseAbsolute=0\n");
    const Outcome scaled = kx.Module(module / "libkestrane.so")
                               .Project("proj2")
                               .SaveTo("scaled.dxf")
                               .Script("pavilion.dxf", "SBZ\nclick 204\nhandle " + handle + "\n\nok\n");
    ASSERT_EQ(scaled.status, 0) << scaled;
    const std::vector<Column> made = Read(scaled.saved);
    ASSERT_EQ(made.size(), 8u) << scaled;
    for (const Column& c : made) {
        EXPECT_EQ(c.name, L"YXZ");
        EXPECT_EQ(c.comId, made[0].comId);
    }
}

} // namespace
} // namespace kxtest::columns
