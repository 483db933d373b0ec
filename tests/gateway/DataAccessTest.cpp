// The component-type catalogue: what it reads from the project's categories,
// its lookups, and registrations in batches that are kept by the project or
// rolled back with the run that made them.
#include "gateway/DataAccess.h"
#include "gateway/RegMemberInfo.h"

#include "tests/gateway/CatalogueFixture.h"
#include "tests/support/Drawing.h"

#include "base/Utf.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using kx::suite::ProjectStore;
using kx::suite::SectionVertex;

namespace {

using kxtest::Catalogue;

TEST_F(Catalogue, ColumnsFoundationsAndWallsComeFromTheirCategories) {
    ASSERT_TRUE(Store().SetCategories({
        {L"柱", {{L"砼柱", 201}, {L"Kz-a", 202}}},
        {L"基础", {{L"承台", 504}, {L"独立基础", 503}}},
        {L"墙", {{L"砼外墙", 302}, {L"Q-a", 303}}},
        {L"柱基础", {{L"柱墩", 512}}}, // has 柱 first: a column category
        {L"梁", {{L"框架梁", 101}}},
    }));
    CDataAccess& c = *CDataAccess::Instance();

    CStringArray names;
    names.Add(L"kept");
    EXPECT_EQ(c.GetPillarNames(names), 4);
    ASSERT_EQ(names.GetSize(), 5);
    EXPECT_EQ(names[0], L"kept"); // appended to
    EXPECT_EQ(names[1], L"砼柱");
    EXPECT_EQ(names[2], L"Kz-a");
    EXPECT_EQ(names[3], L"柱墩");
    EXPECT_EQ(names[4], L"承台"); // 503 is no foundation column
    CStringArray walls;
    EXPECT_EQ(c.GetWallNames(walls), 2);
    EXPECT_EQ(walls[1], L"Q-a");

    const struct {
        const wchar_t* name;
        bool column; // GetPillarType, else GetWallType
        int code;    // 0: not found
    } cases[] = {
        {L"砼柱", true, 201},   {L"KZ-A", true, 202}, {L"承台", true, 504},
        {L"独立基础", true, 0}, {L"框架梁", true, 0}, {L"砼外墙", false, 302},
        {L"Q-a", false, 303},   {L"q-A", false, 0},   {L"砼柱", false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(kx::ToUtf8(k.name));
        int code = -1;
        CString text;
        const int found = k.column ? c.GetPillarType(code, k.name) : c.GetWallType(code, k.name);
        const int foundText = k.column ? c.GetPillarType(text, k.name) : c.GetWallType(text, k.name);
        EXPECT_EQ(found != 0, k.code != 0);
        EXPECT_EQ(foundText != 0, k.code != 0);
        if (k.code) {
            EXPECT_EQ(code, k.code);
            EXPECT_EQ(text, kxcommon::CStr(k.code));
        }
    }

    // Read once: a later change of the categories shows only after Release.
    ASSERT_TRUE(Store().SetCategories({{L"柱", {{L"砼柱", 201}}}}));
    CStringArray again;
    EXPECT_EQ(CDataAccess::Instance()->GetPillarNames(again), 4);
    CDataAccess::Release();
    EXPECT_EQ(CDataAccess::Instance()->GetPillarNames(again), 1);
}

// A width by height section: where it lies, and what is refused.
TEST_F(Catalogue, RectangularSectionsStandOrHangByTheirCode) {
    const struct {
        const wchar_t* name;
        int code, width, height;
        std::vector<SectionVertex> outline; // empty: refused
    } cases[] = {
        {L"L1", 102, 300, 600, {{-150, 0, 0, 0}, {-150, -600, 0, 0}, {150, -600, 0, 0}, {150, 0, 0, 0}}},
        {L"M1", 601, 300, 600, {{-150, 0, 0, 0}, {-150, 600, 0, 0}, {150, 600, 0, 0}, {150, 0, 0, 0}}},
        {L"JL1", 104, 400, 800, {{-200, 0, 0, 0}, {-200, 800, 0, 0}, {200, 800, 0, 0}, {200, 0, 0, 0}}},
        {L"L2", 102, 300, 0, {{-150, 0, 0, 0}, {-150, -1, 0, 0}, {150, -1, 0, 0}, {150, 0, 0, 0}}},
        {L"L3", 102, 0, 600, {}},
        {L"L4", 102, -300, 600, {}},
        {L"L5", 102, 300, -600, {}},
    };
    const auto& log = KxCls::oth::CErrorLog::Instance()->RecentLines();
    for (const auto& k : cases) {
        SCOPED_TRACE(kx::ToUtf8(k.name));
        int id = -1;
        const std::size_t logged = log.size();
        const int result = CDataAccess::Instance()->RegGJInfo(k.name, k.code, 1, k.width, k.height, id);
        if (k.outline.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(id, 0);
            EXPECT_EQ(Find(k.name, k.code), 0); // nothing registered
            // Refused by the catalogue itself, before any outline is made.
            ASSERT_GT(log.size(), logged);
            EXPECT_NE(log.back().find(L"CDataAccess::RegGJInfo: " + std::wstring(k.name) + L" "),
                      std::wstring::npos);
            continue;
        }
        ASSERT_NE(result, 0);
        ASSERT_GT(id, 0);
        const auto section = Store().Section(id);
        ASSERT_EQ(section.size(), k.outline.size());
        for (std::size_t i = 0; i < section.size(); ++i) {
            EXPECT_EQ(section[i].x, k.outline[i].x);
            EXPECT_EQ(section[i].y, k.outline[i].y);
            EXPECT_EQ(section[i].bulge, 0.0);
        }
        BOOL vector = FALSE;
        EXPECT_TRUE(CComponentStore::CheckVectorMode(id, vector) && vector);
    }
}

TEST_F(Catalogue, OutlinesWithoutAreaOrOddArraysAreRefused) {
    const AcArray<AcGePoint3d> square{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    const AcArray<AcGePoint3d> flat{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
    const struct {
        const char* what;
        AcArray<AcGePoint3d> points;
        AcArray<double> bulges;
        bool registered;
    } cases[] = {
        {"square", square, {0, 0, 0, 0}, true},
        {"circle of two half arcs", {{-50, 0, 0}, {50, 0, 0}}, {1, 1}, true},
        {"collinear points", flat, {0, 0, 0}, false},
        {"one bulge missing", square, {0, 0, 0}, false},
        {"one point", {{0, 0, 0}}, {0}, false},
    };
    int n = 0;
    for (auto k : cases) {
        SCOPED_TRACE(k.what);
        const CString name = kxcommon::CStr(++n);
        int id = 0;
        EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(name, 201, 1, k.points, k.bulges, id) != 0,
                  k.registered);
        EXPECT_EQ(id > 0, k.registered);
        EXPECT_EQ(Find(name, 201) > 0, k.registered);
    }
    // The box of the section is kept with it: the round one is 100 across.
    const int round = Find(L"2", 201);
    CString width, length;
    ASSERT_TRUE(CComponentStore::GetComAttribute(round, CComParmSet_Name::Vector_ParmType,
                                                 CComParmSet_Name::Width, width));
    ASSERT_TRUE(CComponentStore::GetComAttribute(round, CComParmSet_Name::Vector_ParmType,
                                                 CComParmSet_Name::Length, length));
    EXPECT_EQ(width, L"100");
    EXPECT_EQ(length, L"100");
}

TEST_F(Catalogue, WallTypesKeepTheirThicknessAndNamesAreReused) {
    int id = 0;
    ASSERT_TRUE(CDataAccess::Instance()->RegWall(id, L"TWQ240", 302, 240, 0));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Store().Attributes(id).size(), 1u);
    EXPECT_EQ(Attribute(id, CComParmSet_Name::Width), L"240");
    // The same name and code again is the same type; another code is another.
    int again = 0, other = 0;
    EXPECT_TRUE(CDataAccess::Instance()->RegWall(again, L"TWQ240", 302, 240, 0));
    EXPECT_EQ(again, id);
    EXPECT_TRUE(CDataAccess::Instance()->RegWall(other, L"TWQ240", 303, 240, 0));
    EXPECT_NE(other, id);
    // Names that read like SQL are only names.
    int odd = 0;
    const wchar_t* name = L"Q'); DROP TABLE component; --%_";
    ASSERT_TRUE(CDataAccess::Instance()->RegWall(odd, name, 302, 200, 0));
    EXPECT_EQ(Find(name, 302), odd);
    EXPECT_EQ(CountTypes(), 3);
    // No name, or no project: nothing.
    int none = -1;
    EXPECT_EQ(CDataAccess::Instance()->RegWall(none, L"  ", 302, 240, 0), 0);
    EXPECT_EQ(none, 0);
    kx::suite::CloseProject();
    EXPECT_EQ(CDataAccess::Instance()->RegWall(none, L"TWQ300", 302, 300, 0), 0);
}

// A name the floor has is that type only when asked for with the same
// definition; a wall or column of another size under it is refused and the
// type stays as it was.
TEST_F(Catalogue, ANameTakenByAnotherDefinitionRegistersNothing) {
    const AcArray<AcGePoint3d> square{{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}};
    const AcArray<AcGePoint3d> wide{{-250, -250, 0}, {250, -250, 0}, {250, 250, 0}, {-250, 250, 0}};
    const AcArray<double> flat{0, 0, 0, 0};
    auto wall = [](const wchar_t* name, int thickness, int& id) {
        return CDataAccess::Instance()->RegWall(id, name, 302, thickness, 0);
    };
    auto sized = [](const wchar_t* name, int code, int w, int h, int& id) {
        return CDataAccess::Instance()->RegGJInfo(name, code, 1, w, h, id);
    };
    auto outline = [&](const wchar_t* name, const AcArray<AcGePoint3d>& pts, int& id) {
        AcArray<AcGePoint3d> p = pts;
        AcArray<double> b = flat;
        return CDataAccess::Instance()->RegGJInfo(name, 201, 1, p, b, id);
    };
    int q1 = 0, kz1 = 0, z1 = 0;
    ASSERT_TRUE(wall(L"Q1", 240, q1));
    ASSERT_TRUE(sized(L"KZ1", 201, 400, 400, kz1));
    ASSERT_TRUE(outline(L"Z1", square, z1));
    const int types = CountTypes();
    const auto& log = KxCls::oth::CErrorLog::Instance()->RecentLines();

    const struct {
        const char* what;
        std::function<int(int&)> reg;
        int same; // the type handed back; 0: refused
    } cases[] = {
        {"the same wall again", [&](int& id) { return wall(L"Q1", 240, id); }, q1},
        {"a thicker wall", [&](int& id) { return wall(L"Q1", 300, id); }, 0},
        {"the same column again", [&](int& id) { return sized(L"KZ1", 201, 400, 400, id); }, kz1},
        {"a larger column", [&](int& id) { return sized(L"KZ1", 201, 500, 500, id); }, 0},
        {"the same outline again", [&](int& id) { return outline(L"Z1", square, id); }, z1},
        {"a larger outline", [&](int& id) { return outline(L"Z1", wide, id); }, 0},
        {"a section under the wall's name", [&](int& id) { return sized(L"Q1", 302, 240, 3000, id); }, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::size_t logged = log.size();
        int id = -1;
        EXPECT_EQ(k.reg(id) != 0, k.same != 0);
        EXPECT_EQ(id, k.same);
        EXPECT_EQ(log.size() > logged, k.same == 0) << "a refusal is logged";
    }
    EXPECT_EQ(CountTypes(), types);
    EXPECT_EQ(Attribute(q1, CComParmSet_Name::Width), L"240");
    const auto section = Store().Section(kz1);
    ASSERT_EQ(section.size(), 4u);
    EXPECT_EQ(section[2].x, 200.0);
    // Another code or a free name is a type of its own.
    int other = 0;
    EXPECT_TRUE(CDataAccess::Instance()->RegWall(other, L"Q1", 303, 300, 0));
    EXPECT_GT(other, 0);
    EXPECT_NE(other, q1);
}

// Beam types: an equal type under the name or a numbered name is reused,
// otherwise the first free name is registered.
TEST_F(Catalogue, BeamTypesReuseAnEqualTypeOrTakeTheNextNumberedName) {
    auto add = [&](const wchar_t* name, int w, int h, bool vector = true) {
        const int id = Store().AddComponent({0, Floor(), 102, name, vector});
        EXPECT_TRUE(CComponentStore::SetComAttribute(id, CComParmSet_Name::Vector_ParmType,
                                                     CComParmSet_Name::Width, kxcommon::CStr(w)));
        EXPECT_TRUE(CComponentStore::SetComAttribute(id, CComParmSet_Name::Vector_ParmType,
                                                     CComParmSet_Name::Length, kxcommon::CStr(h)));
        return id;
    };
    add(L"KL1", 250, 500);
    const int kl11 = add(L"KL1[1]", 300, 600);
    add(L"KL2", 300, 600, false); // not in section mode: never equal
    const int before = CountTypes();
    CParmList none;
    int id = 0;
    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"KL1", 102, 1, 300, 600, none, id), 1);
    EXPECT_EQ(id, kl11);
    EXPECT_EQ(CountTypes(), before); // nothing registered

    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"KL2", 102, 1, 300, 600, none, id), 1);
    EXPECT_EQ(id, Find(L"KL2[1]", 102));
    EXPECT_EQ(CountTypes(), before + 1);

    // The rebar of a new type is kept with it, so the same beam finds it
    // again; another rebar (letter case aside) is another type.
    CParmList rebar;
    rebar.Add(MemberParam::LiangParam::strstcj, L"2C20");
    rebar.Add(MemberParam::LiangParam::strkj, L"A8@100/200(2)");
    int first = 0, same = 0, changed = 0;
    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"KL3", 102, 1, 300, 700, rebar, first), 1);
    EXPECT_EQ(Attribute(first, MemberParam::LiangParam::strstcj), L"2C20");
    CParmList lower;
    lower.Add(MemberParam::LiangParam::strstcj, L"2c20");
    lower.Add(MemberParam::LiangParam::strkj, L"a8@100/200(2)");
    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"KL3", 102, 1, 300, 700, lower, same), 1);
    EXPECT_EQ(same, first);
    rebar.Add(MemberParam::LiangParam::strcmyj, L"G4C12");
    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"KL3", 102, 1, 300, 700, rebar, changed), 1);
    EXPECT_EQ(changed, Find(L"KL3[1]", 102));
}

// The numbered names end: when every one is taken by an unequal type the
// registration fails and says so in the error log.
TEST_F(Catalogue, TheNumberedNameSearchIsBounded) {
    {
        CProjectDbTransaction fill;
        Store().AddComponent({0, Floor(), 102, L"L9", false});
        for (int k = 1; k <= CDataAccess::kMaxNameSuffix; ++k)
            ASSERT_GT(Store().AddComponent({0, Floor(), 102, L"L9[" + std::to_wstring(k) + L"]", false}), 0);
    }
    const int before = CountTypes();
    int id = -1;
    EXPECT_EQ(CDataAccess::Instance()->RegGJInfo(L"L9", 102, 1, 300, 600, CParmList(), id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(CountTypes(), before);
    const auto& log = KxCls::oth::CErrorLog::Instance()->RecentLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(L"L9[10000]"), std::wstring::npos);
}

// A batch is kept by the run's transaction once FinishReg has ended it; a
// run that fails or never ends its batch keeps none of its registrations.
TEST_F(Catalogue, BatchesAreKeptOnlyWhenFinishedAndTheirRunSucceeds) {
    enum class End { Finished, NotFinished, Thrown, RolledBack };
    const struct {
        const char* what;
        End end;
        bool kept;
    } cases[] = {
        {"finished", End::Finished, true},
        {"not finished", End::NotFinished, false},
        {"an exception left the run", End::Thrown, false},
        {"the run rolled back", End::RolledBack, false},
        {"a later run after failed ones", End::Finished, true},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::wstring wall = L"Q" + std::to_wstring(++n), column = L"Z" + std::to_wstring(n);
        try {
            CProjectDbTransaction run;
            int a = 0, b = 0;
            ASSERT_TRUE(CDataAccess::Instance()->RegWall(a, wall.c_str(), 302, 240, 0));
            ASSERT_TRUE(CDataAccess::Instance()->RegGJInfo(column.c_str(), 201, 1, 400, 400, b));
            EXPECT_TRUE(CRegMemberInfo::Instance()->IsBatchOpen());
            if (k.end == End::Finished || k.end == End::RolledBack)
                CDataAccess::Instance()->FinishReg();
            if (k.end == End::Thrown)
                throw std::runtime_error("the run failed");
            if (k.end == End::RolledBack)
                run.Rollback();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Store().Depth(), 0);
        Reopen();
        EXPECT_EQ(Find(wall.c_str(), 302) > 0, k.kept);
        EXPECT_EQ(Find(column.c_str(), 201) > 0, k.kept);
        EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
    }
    // A run that ends its batch right after one that did not, on the same store.
    int lost = 0, kept = 0;
    {
        CProjectDbTransaction failed;
        ASSERT_TRUE(CDataAccess::Instance()->RegWall(lost, L"QX", 302, 240, 0));
    }
    {
        CProjectDbTransaction outer;
        CProjectDbTransaction inner;
        ASSERT_TRUE(CDataAccess::Instance()->RegWall(kept, L"QY", 302, 240, 0));
        CDataAccess::Instance()->FinishReg();
        EXPECT_TRUE(inner.Commit());
    }
    Reopen();
    EXPECT_EQ(Find(L"QX", 302), 0);
    EXPECT_GT(Find(L"QY", 302), 0);

    // Without a transaction a registration is kept at once.
    int id = 0;
    ASSERT_TRUE(CDataAccess::Instance()->RegWall(id, L"Q0", 302, 240, 0));
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
    Reopen();
    EXPECT_EQ(Find(L"Q0", 302), id);
}

} // namespace
