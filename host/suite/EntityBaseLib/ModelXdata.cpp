#include "suite/EntityBaseLib/ModelXdata.h"

#include <array>
#include <cwchar>

namespace kx::model {

namespace {

using F = ModelField;

constexpr std::array kOneLine{F::Start, F::End, F::Bulge, F::Width, F::Height};
constexpr std::array kAxis{F::Start, F::End, F::Bulge, F::Width, F::Height, F::Group, F::Role, F::Name2};
constexpr std::array kAxisPart{F::Group, F::Role, F::Name2, F::LibInt};
constexpr std::array kBeam{F::Start, F::End, F::Bulge, F::Width, F::Height, F::ColorFlag, F::SectionFlag};
constexpr std::array kColumn{F::Insert, F::Rotation, F::Width, F::Height, F::Flag};
constexpr std::array kOpening{F::Insert,    F::Rotation,  F::Width,      F::Height, F::HostWall,
                              F::Direction, F::MoreWalls, F::WallValues, F::Values};
constexpr std::array kArea{F::Thickness};
constexpr std::array kFinish{F::Thickness, F::Owner};
constexpr std::array kOuter{F::Thickness, F::EdgeKinds};

constexpr std::array<int, 0> kNoCodes{};
constexpr std::array kColumnCodes{201, 202, 203, 204, 503, 504, 512};
constexpr std::array kWallCodes{301, 302, 303, 304, 305, 306, 307, 308, 309};
constexpr std::array kBeamCodes{101, 102, 103, 104, 105, 106, 107, 111, 113};
constexpr std::array kDoorCodes{601};
// Windows of the standard code, and registered window types of the codes
// the door and window recogniser also takes for windows.
constexpr std::array kWindowCodes{602, 604, 605, 606};
constexpr std::array kHoleCodes{603};
constexpr std::array kSlabCodes{401};
constexpr std::array kRoomCodes{701};
constexpr std::array kFinishCodes{702, 703, 704, 706, 710};
constexpr std::array kBalconyCodes{801};
constexpr std::array kCanopyCodes{802};

// THE table: keyword, model layer, fields and component type codes of every kind.
const KindRow kKinds[] = {
    {ModelKind::Axis, L"AXIS", L"KX_轴网", kAxis, kNoCodes},
    {ModelKind::AxisPart, L"AXIS_PART", L"KX_轴网Aid", kAxisPart, kNoCodes},
    {ModelKind::Column, L"COLUMN", L"KX_柱", kColumn, kColumnCodes},
    {ModelKind::Wall, L"WALL", L"KX_墙", kOneLine, kWallCodes},
    {ModelKind::Door, L"DOOR", L"KX_门窗", kOpening, kDoorCodes},
    {ModelKind::Window, L"WINDOW", L"KX_门窗", kOpening, kWindowCodes},
    {ModelKind::Hole, L"HOLE", L"KX_门窗", kOpening, kHoleCodes},
    {ModelKind::Beam, L"BEAM", L"KX_梁", kBeam, kBeamCodes},
    {ModelKind::Slab, L"SLAB", L"KX_板", kArea, kSlabCodes},
    {ModelKind::Room, L"ROOM", L"KX_房间", kArea, kRoomCodes},
    {ModelKind::Finish, L"FINISH", L"KX_装修", kFinish, kFinishCodes},
    {ModelKind::Balcony, L"BALCONY", L"KX_阳台", kOuter, kBalconyCodes},
    {ModelKind::Canopy, L"CANOPY", L"KX_雨篷", kOuter, kCanopyCodes},
};

// The accessors serve reading (ModelData) and writing (const ModelData).
template <class D>
auto PointField(D& d, ModelField f) -> decltype(&d.start) {
    switch (f) {
    case F::Start:
        return &d.start;
    case F::End:
        return &d.end;
    case F::Insert:
        return &d.insert;
    default:
        return nullptr;
    }
}

template <class D>
auto RealField(D& d, ModelField f) -> decltype(&d.bulge) {
    switch (f) {
    case F::Bulge:
        return &d.bulge;
    case F::Width:
        return &d.width;
    case F::Height:
        return &d.height;
    case F::Rotation:
        return &d.rotation;
    case F::Thickness:
        return &d.thickness;
    default:
        return nullptr;
    }
}

template <class D>
auto IntField(D& d, ModelField f) -> decltype(&d.role) {
    switch (f) {
    case F::Role:
        return &d.role;
    case F::LibInt:
        return &d.libInt;
    case F::ColorFlag:
        return &d.colorFlag;
    case F::SectionFlag:
        return &d.sectionFlag;
    case F::Flag:
        return &d.flag;
    default:
        return nullptr;
    }
}

template <class D>
auto TextField(D& d, ModelField f) -> decltype(&d.group) {
    switch (f) {
    case F::Group:
        return &d.group;
    case F::Name2:
        return &d.name2;
    default:
        return nullptr;
    }
}

template <class D>
auto RealList(D& d, ModelField f) -> decltype(&d.values) {
    if (f == F::WallValues)
        return &d.wallValues;
    if (f == F::Values)
        return &d.values;
    return nullptr;
}

void AddHandle(RbChainBuilder& b, const AcDbHandle& h) {
    b.addString(1005, h.text().c_str());
}

// Reads the record's values in order; every read checks the code it expects.
class Reader {
public:
    explicit Reader(const resbuf* rb) : mRb(rb) {}
    bool Next(int code) {
        if (!mRb || mRb->restype != code)
            return false;
        mCur = mRb;
        mRb = mRb->rbnext;
        return true;
    }
    const resbuf* Cur() const { return mCur; }
    bool Text(int code, std::wstring& out) {
        if (!Next(code))
            return false;
        out = mCur->resval.rstring ? mCur->resval.rstring : L"";
        return true;
    }
    bool Real(double& out) {
        if (!Next(1040))
            return false;
        out = mCur->resval.rreal;
        return true;
    }
    bool Short(int& out) {
        if (!Next(1070))
            return false;
        out = mCur->resval.rint;
        return true;
    }
    bool Long(int& out) {
        if (!Next(1071))
            return false;
        out = mCur->resval.rlong;
        return true;
    }
    bool Point(int code, double out[3]) {
        if (!Next(code))
            return false;
        for (int i = 0; i < 3; ++i)
            out[i] = mCur->resval.rpoint[i];
        return true;
    }
    bool Handle(AcDbHandle& out) {
        std::wstring text;
        if (!Text(1005, text))
            return false;
        out = text.empty() ? AcDbHandle() : AcDbHandle(text.c_str());
        return true;
    }

private:
    const resbuf* mRb;
    const resbuf* mCur = nullptr;
};

bool ReadField(Reader& r, ModelData& d, ModelField f) {
    if (AcGePoint3d* p = PointField(d, f)) {
        double v[3];
        if (!r.Point(1011, v))
            return false;
        p->set(v[0], v[1], v[2]);
        return true;
    }
    if (double* x = RealField(d, f))
        return r.Real(*x);
    if (int* i = IntField(d, f))
        return r.Short(*i);
    if (std::wstring* s = TextField(d, f))
        return r.Text(1000, *s);
    if (f == F::HostWall)
        return r.Handle(d.hostWall);
    if (f == F::Owner)
        return r.Handle(d.owner);
    if (f == F::Direction) {
        double v[3];
        if (!r.Point(1013, v))
            return false;
        d.direction.set(v[0], v[1], v[2]);
        return true;
    }
    int n = 0;
    if (!r.Short(n) || n < 0)
        return false;
    if (f == F::MoreWalls) {
        d.moreWalls.assign(static_cast<std::size_t>(n), AcDbHandle());
        for (AcDbHandle& h : d.moreWalls)
            if (!r.Handle(h))
                return false;
        return true;
    }
    if (f == F::EdgeKinds) {
        d.edgeKinds.assign(static_cast<std::size_t>(n), 0);
        for (int& k : d.edgeKinds)
            if (!r.Short(k))
                return false;
        return true;
    }
    std::vector<double>& list = *RealList(d, f);
    list.assign(static_cast<std::size_t>(n), 0.0);
    for (double& x : list)
        if (!r.Real(x))
            return false;
    return true;
}

void WriteField(RbChainBuilder& b, const ModelData& d, ModelField f) {
    if (const AcGePoint3d* p = PointField(d, f)) {
        b.addPoint(1011, p->x, p->y, p->z);
    } else if (const double* x = RealField(d, f)) {
        b.addReal(1040, *x);
    } else if (const int* i = IntField(d, f)) {
        b.addInt(1070, *i);
    } else if (const std::wstring* s = TextField(d, f)) {
        b.addString(1000, s->c_str());
    } else if (f == F::HostWall) {
        AddHandle(b, d.hostWall);
    } else if (f == F::Owner) {
        AddHandle(b, d.owner);
    } else if (f == F::Direction) {
        b.addPoint(1013, d.direction.x, d.direction.y, d.direction.z);
    } else if (f == F::MoreWalls) {
        b.addInt(1070, static_cast<int>(d.moreWalls.size()));
        for (const AcDbHandle& h : d.moreWalls)
            AddHandle(b, h);
    } else if (f == F::EdgeKinds) {
        b.addInt(1070, static_cast<int>(d.edgeKinds.size()));
        for (int k : d.edgeKinds)
            b.addInt(1070, k);
    } else {
        const std::vector<double>& list = *RealList(d, f);
        b.addInt(1070, static_cast<int>(list.size()));
        for (double x : list)
            b.addReal(1040, x);
    }
}

bool IsModelAppStart(const resbuf* rb) {
    return rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, kModelApp) == 0;
}

} // namespace

std::span<const KindRow> ModelKinds() {
    return kKinds;
}

const KindRow* FindKind(ModelKind kind) {
    for (const KindRow& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const KindRow* FindKind(const std::wstring& keyword) {
    for (const KindRow& k : kKinds)
        if (keyword == k.keyword)
            return &k;
    return nullptr;
}

bool AcceptsTypeCode(ModelKind kind, int typeCode) {
    const KindRow* row = FindKind(kind);
    if (!row)
        return false;
    for (int code : row->typeCodes)
        if (code == typeCode)
            return true;
    return false;
}

resbuf* EncodeModelXdata(const ModelData& data) {
    const KindRow* row = FindKind(data.kind);
    if (!row)
        return nullptr;
    RbChainBuilder b;
    b.addString(1001, kModelApp);
    b.addString(1000, row->keyword);
    b.add(1071)->resval.rlong = data.typeCode;
    b.add(1071)->resval.rlong = data.componentId;
    b.addString(1000, data.name.c_str());
    for (ModelField f : row->fields)
        WriteField(b, data, f);
    return b.release();
}

bool DecodeModelXdata(const resbuf* xdata, ModelData& out) {
    const resbuf* rb = xdata;
    while (rb && !IsModelAppStart(rb))
        rb = rb->rbnext;
    if (!rb)
        return false;
    Reader r(rb->rbnext);
    ModelData d;
    std::wstring keyword;
    if (!r.Text(1000, keyword))
        return false;
    const KindRow* row = FindKind(keyword);
    if (!row)
        return false;
    d.kind = row->kind;
    if (!r.Long(d.typeCode) || !r.Long(d.componentId) || !r.Text(1000, d.name))
        return false;
    for (ModelField f : row->fields)
        if (!ReadField(r, d, f))
            return false;
    out = std::move(d);
    return true;
}

resbuf* WithoutModelXdata(const resbuf* xdata) {
    RbChainBuilder b;
    bool skipping = false;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == 1001)
            skipping = IsModelAppStart(rb);
        if (!skipping)
            b.append(CopyRb(rb));
    }
    return b.release();
}

} // namespace kx::model
