// The gateway: the fixed order of the interfaces' operations, forwarding of
// every method to its operation with its arguments, and the default
// implementations made once, on first use.
#include "gateway/TransDataManager.h"

#include "gateway/DefaultDraw.h"

#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

// The test's way in to the implementations in use.
struct TransDataManagerTestAccess {
    static const ITransDraw*& Draw() { return CTransDataManager::Instance()->m_pTransDraw; }
    static const ITransDataGet*& DataGet() { return CTransDataManager::Instance()->m_pTransDataGet; }
};

namespace {

// The vtable slot of a virtual member function. The Itanium C++ ABI (GCC and
// Clang on Linux) stores a pointer to a virtual member as 1 + its byte
// offset in the vtable; slots 0 and 1 are the two destructor entries.
template <class F>
std::ptrdiff_t SlotOf(F f) {
    static_assert(sizeof(F) == 2 * sizeof(void*));
    std::ptrdiff_t raw = 0;
    std::memcpy(&raw, &f, sizeof raw);
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) - 1;
}

using Ids = AcArray<AcDbObjectId>;
using Points = AcArray<AcGePoint3d>;

TEST(TransDataManager, OperationsKeepTheirExportedOrder) {
    // Numbered from 1, after the destructor.
    EXPECT_EQ(
        SlotOf(static_cast<int (ITransDraw::*)(const Points&, const Points&, const AcArray<double>&,
                                               const AcArray<int>&, Ids&) const>(&ITransDraw::CreateWall)),
        1);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(const Points&, const Points&, const AcArray<double>&,
                                                     int, Ids&) const>(&ITransDraw::CreateWall)),
              2);
    EXPECT_EQ(SlotOf(&ITransDraw::RecogniseRooms), 3);
    EXPECT_EQ(SlotOf(&ITransDraw::CreateRoom), 4);
    EXPECT_EQ(SlotOf(&ITransDraw::BuildOuterCom), 5);
    EXPECT_EQ(
        SlotOf(static_cast<int (ITransDraw::*)(int, const AcGePoint3d&, const AcGePoint3d&, double,
                                               const Ids&, AcDbObjectId&) const>(&ITransDraw::CreateLiang)),
        6);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(int, const AcGePoint3d&, const AcGePoint3d&, const Ids&,
                                                     AcDbObjectId&) const>(&ITransDraw::CreateLiang)),
              7);
    EXPECT_EQ(SlotOf(&ITransDraw::SetLiangClr), 8);
    EXPECT_EQ(
        SlotOf(static_cast<int (ITransDraw::*)(const Ids&, double, double, int) const>(&ITransDraw::SetJM)),
        9);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(const AcDbObjectId&, double, double, int) const>(
                  &ITransDraw::SetJM)),
              10);
    EXPECT_EQ(SlotOf(&ITransDraw::CreateDoor), 11);
    EXPECT_EQ(SlotOf(&ITransDraw::CreateWin), 12);
    EXPECT_EQ(SlotOf(&ITransDraw::CreateHole), 13);
    EXPECT_EQ(SlotOf(&ITransDraw::Creatediff_Win), 14);
    EXPECT_EQ(SlotOf(&ITransDraw::GetPoleDatas), 15);
    EXPECT_EQ(SlotOf(&ITransDraw::ReleasePoleDatas), 16);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(int, const Points&, const AcArray<AcGeMatrix3d>&, Ids&,
                                                     int) const>(&ITransDraw::CreatePole)),
              17);
    EXPECT_EQ(
        SlotOf(static_cast<int (ITransDraw::*)(int, const Points&, const Points&, const AcArray<double>&,
                                               Ids&, int) const>(&ITransDraw::CreatePole)),
        18);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(int, const Points&, Ids&, int) const>(
                  &ITransDraw::CreatePole)),
              19);
    EXPECT_EQ(SlotOf(static_cast<int (ITransDraw::*)(int, const AcGePoint3d&, AcDbObjectId&, int) const>(
                  &ITransDraw::CreatePole)),
              20);

    EXPECT_EQ(SlotOf(&ITransDataGet::GetAllPillar), 1);
    EXPECT_EQ(SlotOf(&ITransDataGet::GetWallCentLine), 2);
    EXPECT_EQ(SlotOf(&ITransDataGet::GetWallTypeData), 3);
}

// Records which operation ran and with which objects; each returns 100 + its number.
struct Call {
    int op = 0;
    std::vector<const void*> refs;
    std::vector<double> values;
};

class RecordingDraw : public ITransDraw {
public:
    mutable std::vector<Call> calls;

    int CreateWall(const Points& s, const Points& e, const AcArray<double>& b, const AcArray<int>& t,
                   Ids& ids) const override {
        return Record(1, {&s, &e, &b, &t, &ids});
    }
    int CreateWall(const Points& s, const Points& e, const AcArray<double>& b, int t,
                   Ids& ids) const override {
        return Record(2, {&s, &e, &b, &ids}, {double(t)});
    }
    void RecogniseRooms(CArray<CGeLoopArea>& a) const override { Record(3, {&a}); }
    int CreateRoom(const AcArray<int>& r, const CArray<CGeLoopArea>& a, Ids& ids, int mode) const override {
        return Record(4, {&r, &a, &ids}, {double(mode)});
    }
    void BuildOuterCom(const AcGePoint3d& p, int c) const override { Record(5, {&p}, {double(c)}); }
    int CreateLiang(int t, const AcGePoint3d& s, const AcGePoint3d& e, double b, const Ids& r,
                    AcDbObjectId& id) const override {
        return Record(6, {&s, &e, &r, &id}, {double(t), b});
    }
    int CreateLiang(int t, const AcGePoint3d& s, const AcGePoint3d& e, const Ids& r,
                    AcDbObjectId& id) const override {
        return Record(7, {&s, &e, &r, &id}, {double(t)});
    }
    int SetLiangClr(const AcDbObjectId& id, int f) const override { return Record(8, {&id}, {double(f)}); }
    int SetJM(const Ids& ids, double w, double h, int f) const override {
        return Record(9, {&ids}, {w, h, double(f)});
    }
    int SetJM(const AcDbObjectId& id, double w, double h, int f) const override {
        return Record(10, {&id}, {w, h, double(f)});
    }
    int CreateDoor(int t, const AcGePoint3d& p, const AcDbObjectId& w, int c, const AcGeVector3d& d,
                   AcDbObjectId& id) const override {
        return Record(11, {&p, &w, &d, &id}, {double(t), double(c)});
    }
    int CreateWin(int t, const AcGePoint3d& p, const AcDbObjectId& w, int c, const AcGeVector3d& d,
                  AcDbObjectId& id) const override {
        return Record(12, {&p, &w, &d, &id}, {double(t), double(c)});
    }
    int CreateHole(int t, const AcGePoint3d& p, const AcDbObjectId& w, int c, const AcGeVector3d& d,
                   AcDbObjectId& id) const override {
        return Record(13, {&p, &w, &d, &id}, {double(t), double(c)});
    }
    int Creatediff_Win(int t, const AcArray<AcGePoint2d>& p, const AcArray<double>& n, const Ids& w,
                       const AcArray<double>& nw, AcDbObjectId& id) const override {
        return Record(14, {&p, &n, &w, &nw, &id}, {double(t)});
    }
    void GetPoleDatas() const override { Record(15, {}); }
    void ReleasePoleDatas() const override { Record(16, {}); }
    int CreatePole(int t, const Points& p, const AcArray<AcGeMatrix3d>& m, Ids& ids, int f) const override {
        return Record(17, {&p, &m, &ids}, {double(t), double(f)});
    }
    int CreatePole(int t, const Points& p, const Points& sp, const AcArray<double>& sb, Ids& ids,
                   int f) const override {
        return Record(18, {&p, &sp, &sb, &ids}, {double(t), double(f)});
    }
    int CreatePole(int t, const Points& p, Ids& ids, int f) const override {
        return Record(19, {&p, &ids}, {double(t), double(f)});
    }
    int CreatePole(int t, const AcGePoint3d& p, AcDbObjectId& id, int f) const override {
        return Record(20, {&p, &id}, {double(t), double(f)});
    }

private:
    int Record(int op, std::vector<const void*> refs, std::vector<double> values = {}) const {
        calls.push_back({op, std::move(refs), std::move(values)});
        return 100 + op;
    }
};

class RecordingDataGet : public ITransDataGet {
public:
    mutable std::vector<Call> calls;
    int GetAllPillar(KxArray<AcDbPolyline*>& o) const override {
        calls.push_back({1, {&o}, {}});
        return 101;
    }
    void GetWallCentLine(KxArray<AcGeLineSeg3d*>& l, KxArray<AcGeCircArc3d*>& a, AcArray<double>* lw,
                         AcArray<double>* aw) const override {
        calls.push_back({2, {&l, &a, lw, aw}, {}});
    }
    int GetWallTypeData(KxArray<AcDbPolyline*>& o, KxArray<AcDbExtents*>& e,
                        const AcArray<int>& c) const override {
        calls.push_back({3, {&o, &e, &c}, {}});
        return 103;
    }
};

// Puts recorders in place of the implementations for the test's length.
class Forwarding : public ::testing::Test {
protected:
    void SetUp() override {
        savedDraw = std::exchange(TransDataManagerTestAccess::Draw(), &draw);
        savedGet = std::exchange(TransDataManagerTestAccess::DataGet(), &get);
    }
    void TearDown() override {
        TransDataManagerTestAccess::Draw() = savedDraw;
        TransDataManagerTestAccess::DataGet() = savedGet;
    }
    void ExpectCall(int result, int op, std::vector<const void*> refs, std::vector<double> values = {}) {
        SCOPED_TRACE("operation " + std::to_string(op));
        EXPECT_EQ(result, op == 3 || op == 5 || op == 15 || op == 16 ? 0 : 100 + op);
        ASSERT_EQ(draw.calls.size(), 1u);
        EXPECT_EQ(draw.calls[0].op, op);
        EXPECT_EQ(draw.calls[0].refs, refs);
        EXPECT_EQ(draw.calls[0].values, values);
        draw.calls.clear();
    }

    RecordingDraw draw;
    RecordingDataGet get;
    const ITransDraw* savedDraw = nullptr;
    const ITransDataGet* savedGet = nullptr;
};

TEST_F(Forwarding, EveryDrawingMethodReachesItsOperationWithItsOwnArguments) {
    CTransDataManager& m = *CTransDataManager::Instance();
    Points s, e, sp;
    AcArray<double> b, n, nw;
    AcArray<int> t;
    Ids ids;
    CArray<CGeLoopArea> areas;
    AcArray<AcGeMatrix3d> mats;
    AcArray<AcGePoint2d> p2;
    AcGePoint3d p, q;
    AcGeVector3d d;
    AcDbObjectId id, wall;

    ExpectCall(m.CreateWall(s, e, b, t, ids), 1, {&s, &e, &b, &t, &ids});
    ExpectCall(m.CreateWall(s, e, b, 7, ids), 2, {&s, &e, &b, &ids}, {7});
    m.RecogniseRooms(areas);
    ExpectCall(0, 3, {&areas});
    ExpectCall(m.CreateRoom(t, areas, ids, 2), 4, {&t, &areas, &ids}, {2});
    m.BuildOuterCom(p, 801);
    ExpectCall(0, 5, {&p}, {801});
    ExpectCall(m.CreateLiang(102, p, q, 0.25, ids, id), 6, {&p, &q, &ids, &id}, {102, 0.25});
    ExpectCall(m.CreateLiang(102, p, q, ids, id), 7, {&p, &q, &ids, &id}, {102});
    ExpectCall(m.SetLiangClr(id, 1), 8, {&id}, {1});
    ExpectCall(m.SetJM(ids, 300, 600, 1), 9, {&ids}, {300, 600, 1});
    ExpectCall(m.SetJM(id, 250, 500, 1), 10, {&id}, {250, 500, 1});
    // The four callbacks reach the gateway on their own.
    ExpectCall(CTransDataManager::CreateDoor(601, p, wall, 5, d, id), 11, {&p, &wall, &d, &id}, {601, 5});
    ExpectCall(CTransDataManager::CreateWin(602, p, wall, 5, d, id), 12, {&p, &wall, &d, &id}, {602, 5});
    ExpectCall(CTransDataManager::CreateHole(603, p, wall, 5, d, id), 13, {&p, &wall, &d, &id}, {603, 5});
    ExpectCall(CTransDataManager::Creatediff_Win(602, p2, n, ids, nw, id), 14, {&p2, &n, &ids, &nw, &id},
               {602});
    m.GetPoleDatas();
    ExpectCall(0, 15, {});
    m.ReleasePoleDatas();
    ExpectCall(0, 16, {});
    ExpectCall(m.CreatePole(201, s, mats, ids, 256), 17, {&s, &mats, &ids}, {201, 256});
    ExpectCall(m.CreatePole(203, s, sp, b, ids, 256), 18, {&s, &sp, &b, &ids}, {203, 256});
    ExpectCall(m.CreatePole(201, s, ids, 1), 19, {&s, &ids}, {201, 1});
    ExpectCall(m.CreatePole(201, p, id, 1), 20, {&p, &id}, {201, 1});
}

TEST_F(Forwarding, ReadingMethodsReachTheirOperations) {
    CTransDataManager& m = *CTransDataManager::Instance();
    KxArray<AcDbPolyline*> outlines;
    KxArray<AcDbExtents*> boxes;
    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    AcArray<double> lw, aw;
    AcArray<int> codes;
    EXPECT_EQ(m.GetAllPillar(outlines), 101);
    m.GetWallCentLine(lines, arcs); // the wall-to-wall step passes no width lists
    m.GetWallCentLine(lines, arcs, &lw, &aw);
    EXPECT_EQ(m.GetWallTypeData(outlines, boxes, codes), 103);
    ASSERT_EQ(get.calls.size(), 4u);
    EXPECT_EQ(get.calls[0].refs, (std::vector<const void*>{&outlines}));
    EXPECT_EQ(get.calls[1].refs, (std::vector<const void*>{&lines, &arcs, nullptr, nullptr}));
    EXPECT_EQ(get.calls[2].refs, (std::vector<const void*>{&lines, &arcs, &lw, &aw}));
    EXPECT_EQ(get.calls[3].refs, (std::vector<const void*>{&outlines, &boxes, &codes}));
    EXPECT_TRUE(draw.calls.empty());
}

// The defaults are made by the first call that needs each of them, once.
TEST(TransDataManager, MakesEachDefaultImplementationOnceOnFirstUse) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const ITransDraw* savedDraw = std::exchange(TransDataManagerTestAccess::Draw(), nullptr);
    const ITransDataGet* savedGet = std::exchange(TransDataManagerTestAccess::DataGet(), nullptr);
    const int draws = kx::gateway::DefaultDrawCount();
    const int gets = kx::gateway::DefaultSourceDataGetCount();

    AcDbObjectId id;
    EXPECT_EQ(CTransDataManager::CreateDoor(601, AcGePoint3d(), AcDbObjectId(), 0, AcGeVector3d(), id), 0);
    const ITransDraw* made = TransDataManagerTestAccess::Draw();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(kx::gateway::DefaultDrawCount(), draws + 1);
    EXPECT_EQ(kx::gateway::DefaultSourceDataGetCount(), gets); // reading not asked for yet
    CTransDataManager::Instance()->GetPoleDatas();
    CTransDataManager::Instance()->ReleasePoleDatas();
    EXPECT_EQ(TransDataManagerTestAccess::Draw(), made);
    EXPECT_EQ(kx::gateway::DefaultDrawCount(), draws + 1);

    KxArray<AcDbPolyline*> outlines;
    EXPECT_EQ(CTransDataManager::Instance()->GetAllPillar(outlines), 0); // an empty drawing
    const ITransDataGet* reader = TransDataManagerTestAccess::DataGet();
    EXPECT_NE(reader, nullptr);
    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    CTransDataManager::Instance()->GetWallCentLine(lines, arcs);
    EXPECT_EQ(TransDataManagerTestAccess::DataGet(), reader);
    EXPECT_EQ(kx::gateway::DefaultSourceDataGetCount(), gets + 1);
    EXPECT_EQ(kx::gateway::DefaultDrawCount(), draws + 1);

    delete made;
    delete reader;
    TransDataManagerTestAccess::Draw() = savedDraw;
    TransDataManagerTestAccess::DataGet() = savedGet;
}

} // namespace
