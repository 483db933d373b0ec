// The registration service beyond plain types: rooms with their finishes,
// the sides of outline types, and the listing of every registered type.
#include "gateway/RegMemberInfo.h"

#include "tests/gateway/CatalogueFixture.h"

#include "base/Utf.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

using kx::suite::RoomFinishes;

namespace {

// The catalogue's project, with types of the kinds a room or an outline needs.
class Registration : public kxtest::Catalogue {
protected:
    // A finish (or any) type of the code, registered by the parameter form.
    int Type(const wchar_t* name, int code) const {
        int id = 0;
        EXPECT_TRUE(
            CRegMemberInfo::Instance()->RegGJ_GJInfo(name, code, 1, CArray<CRegMemberInfo::ParmInfo>(), id));
        return id;
    }
    int Outline(const wchar_t* name, int code, int corners) const {
        AcArray<AcGePoint3d> points;
        AcArray<double> bulges;
        const double xs[] = {0, 3000, 3000, 1500, 0}, ys[] = {0, 0, 1200, 1800, 1200};
        for (int i = 0; i < corners; ++i) {
            points.append(AcGePoint3d(xs[i], ys[i], 0));
            bulges.append(0.0);
        }
        int id = 0;
        EXPECT_TRUE(CRegMemberInfo::Instance()->RegGJ_GJInfo(name, code, 1, points, bulges, 1, id, -1000));
        return id;
    }
    static CUIntArray Kinds(std::initializer_list<UINT> kinds) {
        CUIntArray a;
        for (UINT k : kinds)
            a.Add(k);
        return a;
    }
};

bool operator==(const RoomFinishes& a, const RoomFinishes& b) {
    return a.wallConcrete == b.wallConcrete && a.wallBrick == b.wallBrick && a.wallOther == b.wallOther &&
           a.floorFinish == b.floorFinish && a.ceiling == b.ceiling && a.dado == b.dado &&
           a.skirting == b.skirting;
}

TEST_F(Registration, RoomsKeepTheirFinishesInEitherFormAndRefuseFinishesOfAnotherKind) {
    const int concrete = Type(L"内墙面(砼)", 704), brick = Type(L"内墙面(砖)", 704),
              other = Type(L"内墙面(其他)", 704);
    const int floor = Type(L"楼地面", 702), ceiling = Type(L"天棚", 710), dado = Type(L"墙裙", 706);
    const int skirting = Type(L"踢脚", 703), column = Type(L"KZ1", 201);
    CRegMemberInfo* reg = CRegMemberInfo::Instance();

    int room = 0;
    ASSERT_TRUE(reg->RegGJ_FJ(L"客厅", concrete, brick, other, floor, ceiling, dado, skirting, room));
    RoomFinishes stored;
    ASSERT_TRUE(CComponentStore::GetRoomFinishes(room, stored));
    EXPECT_TRUE((stored == RoomFinishes{concrete, brick, other, floor, ceiling, dado, skirting}));
    int again = 0;
    EXPECT_TRUE(reg->RegGJ_FJ(L"客厅", 0, 0, 0, 0, 0, 0, 0, again));
    EXPECT_EQ(again, room); // the floor's type of that name

    // The short form puts its one wall finish in the slot it names.
    struct Case {
        const wchar_t* name;
        int slot;
        bool registered;
        RoomFinishes finishes;
    };
    const Case cases[] = {
        {L"卧室", CRegMemberInfo::kWallConcrete, true, {concrete, 0, 0, floor, ceiling, 0, 0}},
        {L"书房", CRegMemberInfo::kWallBrick, true, {0, concrete, 0, floor, ceiling, 0, 0}},
        {L"库房", CRegMemberInfo::kWallOther, true, {0, 0, concrete, floor, ceiling, 0, 0}},
        {L"车库", 3, false, {}},
        {L"门厅", -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.name));
        int id = 0;
        EXPECT_EQ(reg->RegGJ_FJ(c.name, c.slot, concrete, floor, ceiling, 0, 0, id) != 0, c.registered);
        EXPECT_EQ(id > 0, c.registered);
        if (c.registered && CComponentStore::GetRoomFinishes(id, stored)) {
            EXPECT_TRUE(stored == c.finishes);
        }
    }

    // A finish that is no finish of its kind, or no type at all, would leave a
    // room pointing at nothing: the room is not registered.
    for (const auto& [name, wall, flooring] :
         {std::tuple{L"阳光房", column, floor}, std::tuple{L"储藏间", concrete, ceiling},
          std::tuple{L"走廊", 99999, floor}, std::tuple{L"楼梯间", -4, floor}}) {
        SCOPED_TRACE(kx::ToUtf8(name));
        int id = 0;
        EXPECT_FALSE(reg->RegGJ_FJ(name, wall, 0, 0, flooring, 0, 0, 0, id));
        EXPECT_EQ(id, 0);
        EXPECT_FALSE(Store().FindComponent(Store().CurrentFloor(), 701, name));
    }
    int blank = 0;
    EXPECT_FALSE(reg->RegGJ_FJ(L"  ", 0, 0, 0, 0, 0, 0, 0, blank));
}

TEST_F(Registration, SidesOfAnOutlineTypeAreOnePerVertexAndOnlyWallOrFree) {
    const int balcony = Outline(L"YT1", 801, 4), canopy = Outline(L"YP1", 802, 5);
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    struct Case {
        const char* what;
        int id;
        CUIntArray kinds;
        bool stored;
    };
    const Case cases[] = {
        {"one wall side", balcony, Kinds({1, 2, 2, 2}), true},
        {"five sides", canopy, Kinds({2, 2, 1, 1, 2}), true},
        {"a side too few", balcony, Kinds({1, 2, 2}), false},
        {"a side too many", balcony, Kinds({1, 2, 2, 2, 2}), false},
        {"a kind that is neither", balcony, Kinds({1, 2, 3, 2}), false},
        {"no sides", balcony, Kinds({}), false},
        {"no such type", 99999, Kinds({1, 2, 2, 2}), false},
        {"a type without an outline", Type(L"客厅楼地面", 702), Kinds({1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reg->SetYTYP_BianInfo(c.id, c.kinds) != 0, c.stored);
    }
    // What a refused call left is what was stored before.
    EXPECT_EQ(Store().EdgeKinds(balcony), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(Store().EdgeKinds(canopy), (std::vector<int>{2, 2, 1, 1, 2}));
}

TEST_F(Registration, RoomsAndSidesGoWithTheBatchTheyWereMadeIn) {
    int room = 0, balcony = 0;
    {
        CProjectDbTransaction run;
        ASSERT_TRUE(CRegMemberInfo::Instance()->RegGJ_FJ(L"客厅", 0, 0, 0, 0, 0, 0, 0, room));
        balcony = Outline(L"YT1", 801, 4);
        ASSERT_TRUE(CRegMemberInfo::Instance()->SetYTYP_BianInfo(balcony, Kinds({1, 2, 2, 2})));
        EXPECT_TRUE(CRegMemberInfo::Instance()->IsBatchOpen());
        // No FinishReg: the run keeps nothing.
    }
    Reopen();
    EXPECT_FALSE(Store().Component(room));
    EXPECT_FALSE(Store().Component(balcony));
    {
        CProjectDbTransaction run;
        ASSERT_TRUE(CRegMemberInfo::Instance()->RegGJ_FJ(L"客厅", 0, 0, 0, 0, 0, 0, 0, room));
        balcony = Outline(L"YT1", 801, 4);
        ASSERT_TRUE(CRegMemberInfo::Instance()->SetYTYP_BianInfo(balcony, Kinds({2, 1, 2, 2})));
        CRegMemberInfo::Instance()->FinishReg();
    }
    Reopen();
    EXPECT_TRUE(Store().Component(room));
    EXPECT_EQ(Store().EdgeKinds(balcony), (std::vector<int>{2, 1, 2, 2}));
}

TEST_F(Registration, TheCatalogueListsEveryTypeOfEveryFloorWithItsSize) {
    const int door = [&] {
        AcArray<AcGePoint3d> points;
        AcArray<double> bulges;
        for (const auto& [x, y] : {std::pair{-450.0, 0.0}, {-450.0, 2100.0}, {450.0, 2100.0}, {450.0, 0.0}}) {
            points.append(AcGePoint3d(x, y, 0));
            bulges.append(0.0);
        }
        int id = 0;
        CRegMemberInfo::Instance()->RegGJ_GJInfo(L"M0921", 601, 1, points, bulges, 1, id, -1000);
        return id;
    }();
    int wall = 0;
    CArray<CRegMemberInfo::ParmInfo> thickness;
    thickness.Add({CComParmSet_Name::Width, L"240"});
    ASSERT_TRUE(CRegMemberInfo::Instance()->RegGJ_GJInfo(L"Q240", 302, 1, thickness, wall));
    const int upper = Store().AddFloor({0, L"2F", 3000, 3000, 1, 0, L""});
    ASSERT_GT(upper, 0);
    ASSERT_TRUE(CVNComponentManager::Instance()->SetCurFloorID(upper));
    const int room = Type(L"客厅", 701);

    CArray<CRegMemberInfo::GJInfo> infos;
    infos.Add({12345, 1, L"left over", 1, 1});
    CRegMemberInfo::Instance()->GetMCInfoArray(infos);
    ASSERT_EQ(infos.GetSize(), 3);
    EXPECT_EQ(infos[0].m_nComId, door);
    EXPECT_EQ(infos[0].m_nComType, 601);
    EXPECT_EQ(infos[0].m_strName, CString(L"M0921"));
    EXPECT_DOUBLE_EQ(infos[0].m_dWidth, 900);
    EXPECT_DOUBLE_EQ(infos[0].m_dHeight, 2100);
    EXPECT_EQ(infos[1].m_nComId, wall);
    EXPECT_DOUBLE_EQ(infos[1].m_dWidth, 240);
    EXPECT_DOUBLE_EQ(infos[1].m_dHeight, 0);
    EXPECT_EQ(infos[2].m_nComId, room); // on the other floor
    EXPECT_DOUBLE_EQ(infos[2].m_dWidth, 0);

    kx::suite::CloseProject();
    CRegMemberInfo::Instance()->GetMCInfoArray(infos);
    EXPECT_EQ(infos.GetSize(), 0); // no project, no types
    Open();
}

} // namespace
