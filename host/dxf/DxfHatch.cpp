// HATCH: boundary loops (polylines or chains of lines, arcs, elliptical arcs
// and splines, with the handles of their source objects), the pattern and its
// definition lines, and seed points. Every list is preceded by its count;
// the groups after the seed points (gradients) are kept as read.
#include "db/AcDbHatch.h"
#include "dxf/DxfReadState.h"

#include <numbers>

namespace kx::dxf {
namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

// Reads the record's groups in order; the hatch's lists need their position.
class Cursor {
public:
    explicit Cursor(ObjectIn& in) : in_(in) {}
    bool more() const { return i_ < in_.size(); }
    bool at(int code) const { return i_ < in_.size() && in_.code(i_) == code; }
    int code() const { return in_.code(i_); }
    std::size_t index() const { return i_; }
    void skip() { ++i_; }
    double D(int code) {
        need(code);
        return in_.D(i_++);
    }
    int I(int code) {
        need(code);
        return in_.I(i_++);
    }
    std::size_t Count(int code, std::size_t perItem, const char* what) {
        need(code);
        return in_.Count(i_++, perItem, what);
    }
    double opt(int code, double fallback) { return at(code) ? in_.D(i_++) : fallback; }
    int optI(int code, int fallback) { return at(code) ? in_.I(i_++) : fallback; }
    AcGePoint2d P2(int code) {
        need(code);
        AcGePoint2d p = in_.P2(i_);
        ++i_;
        return p;
    }
    std::uint64_t H(int code) {
        need(code);
        return in_.H(i_++);
    }
    [[noreturn]] void fail(const std::string& what) const { in_.Fail(i_ ? i_ - 1 : 0, what); }

private:
    void need(int code) {
        if (!at(code))
            in_.Fail(i_, "填充图案此处缺少组码 " + std::to_string(code));
    }
    ObjectIn& in_;
    std::size_t i_ = 0;
};

kx::HatchEdge readEdge(Cursor& c) {
    kx::HatchEdge e;
    const int type = c.I(72);
    switch (type) {
    case 1:
        e.type = kx::HatchEdge::kLine;
        e.start = c.P2(10);
        e.end = c.P2(11);
        break;
    case 2:
        e.type = kx::HatchEdge::kCirArc;
        e.center = c.P2(10);
        e.radius = c.D(40);
        e.startAngle = c.D(50) * kDegree;
        e.endAngle = c.D(51) * kDegree;
        e.ccw = c.optI(73, 1) != 0;
        break;
    case 3: {
        e.type = kx::HatchEdge::kEllArc;
        e.center = c.P2(10);
        const AcGePoint2d m = c.P2(11);
        e.majorAxis = AcGeVector2d(m.x, m.y);
        e.ratio = c.D(40);
        e.startAngle = c.D(50) * kDegree;
        e.endAngle = c.D(51) * kDegree;
        e.ccw = c.optI(73, 1) != 0;
        break;
    }
    case 4: {
        e.type = kx::HatchEdge::kSpline;
        e.degree = c.I(94);
        e.rational = c.optI(73, 0) != 0;
        e.periodic = c.optI(74, 0) != 0;
        const std::size_t knots = c.Count(95, 1, "节点数");
        const std::size_t controls = c.Count(96, 2, "控制点数");
        for (std::size_t k = 0; k < knots; ++k)
            e.knots.push_back(c.D(40));
        for (std::size_t k = 0; k < controls; ++k) {
            e.controlPoints.push_back(c.P2(10));
            if (c.at(42))
                e.weights.push_back(c.D(42));
        }
        if (c.at(97)) {
            const std::size_t fits = c.Count(97, 2, "拟合点数");
            for (std::size_t k = 0; k < fits; ++k)
                e.fitPoints.push_back(c.P2(11));
            if (c.at(12)) {
                const AcGePoint2d t = c.P2(12);
                e.startTangent = AcGeVector2d(t.x, t.y);
            }
            if (c.at(13)) {
                const AcGePoint2d t = c.P2(13);
                e.endTangent = AcGeVector2d(t.x, t.y);
            }
        }
        break;
    }
    default:
        c.fail("填充边界的边类型 " + std::to_string(type) + " 未知");
    }
    return e;
}

kx::HatchLoop readLoop(Cursor& c, std::vector<std::uint64_t>& sources) {
    kx::HatchLoop loop;
    loop.type = c.I(92);
    if (loop.isPolyline()) {
        const bool bulges = c.optI(72, 0) != 0;
        loop.closed = c.optI(73, 1) != 0;
        const std::size_t n = c.Count(93, 2, "顶点数");
        for (std::size_t k = 0; k < n; ++k) {
            loop.vertices.push_back(c.P2(10));
            if (bulges)
                loop.bulges.push_back(c.opt(42, 0.0));
        }
    } else {
        const std::size_t n = c.Count(93, 3, "边数");
        for (std::size_t k = 0; k < n; ++k)
            loop.edges.push_back(readEdge(c));
    }
    if (c.at(97)) {
        const std::size_t n = c.Count(97, 1, "源对象数");
        for (std::size_t k = 0; k < n; ++k)
            sources.push_back(c.H(330));
    }
    return loop;
}

AcDbEntity* read(ObjectIn& in) {
    auto* e = in.Make<AcDbHatch>();
    Cursor c(in);
    std::vector<std::vector<std::uint64_t>> sources;
    std::wstring pattern;
    bool solid = false;
    int patternType = AcDbHatch::kPreDefined;
    std::vector<kx::HatchPatternLine> lines;
    AcGePoint2dArray seeds;
    {
        while (c.more()) {
            const std::size_t i = c.index();
            switch (c.code()) {
            case 10: {
                std::size_t k = i;
                e->setElevation(in.P(k).z);
                while (c.index() <= k)
                    c.skip();
                continue;
            }
            case 210: {
                std::size_t k = i;
                e->setNormal(UnitNormal(in.V(k)));
                while (c.index() <= k)
                    c.skip();
                continue;
            }
            case 2:
                pattern = in.S(i);
                break;
            case 70:
                solid = in.I(i) != 0;
                break;
            case 71:
                e->setAssociative(in.I(i) != 0);
                break;
            case 91: {
                const std::size_t n = c.Count(91, 2, "边界环数");
                for (std::size_t k = 0; k < n; ++k) {
                    sources.emplace_back();
                    e->appendLoop(readLoop(c, sources.back()));
                }
                continue;
            }
            case 75:
                e->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(std::clamp(in.I(i), 0, 2)));
                break;
            case 76:
                patternType = std::clamp(in.I(i), 0, 2);
                break;
            case 52:
                e->setPatternAngle(in.D(i) * kDegree);
                break;
            case 41:
                e->setPatternScale(in.D(i));
                break;
            case 77:
                e->setPatternDouble(in.I(i) != 0);
                break;
            case 78: {
                const std::size_t n = c.Count(78, 5, "图案线数");
                for (std::size_t k = 0; k < n; ++k) {
                    kx::HatchPatternLine l;
                    l.angle = c.D(53) * kDegree;
                    l.base.x = c.D(43); // one by one: the groups come in this order
                    l.base.y = c.D(44);
                    l.offset.x = c.D(45);
                    l.offset.y = c.D(46);
                    const std::size_t dashes = c.Count(79, 1, "线段数");
                    for (std::size_t d = 0; d < dashes; ++d)
                        l.dashes.push_back(c.D(49));
                    lines.push_back(std::move(l));
                }
                continue;
            }
            case 47:
                e->setPixelSize(in.D(i));
                break;
            case 98: {
                const std::size_t n = c.Count(98, 2, "种子点数");
                for (std::size_t k = 0; k < n; ++k)
                    seeds.append(c.P2(10));
                continue;
            }
            case 450:
                e->setHatchObjectType(in.I(i) ? AcDbHatch::kGradientObject : AcDbHatch::kHatchObject);
                in.Keep(i);
                break;
            default:
                in.Keep(i);
            }
            c.skip();
        }
    }
    e->setPattern(static_cast<AcDbHatch::HatchPatternType>(patternType),
                  solid && pattern.empty() ? L"SOLID" : pattern.c_str());
    e->setPatternDefinitions(std::move(lines));
    e->setSeedPoints(seeds);
    // Source objects may come later in the file.
    bool anySource = false;
    for (const auto& s : sources)
        anySource |= !s.empty();
    if (anySource) {
        in.state.Later([sources](AcDbObject* obj, ReadState& st) {
            auto* h = AcDbHatch::cast(obj);
            for (int k = 0; h && k < h->numLoops() && k < static_cast<int>(sources.size()); ++k) {
                if (sources[k].empty())
                    continue;
                kx::HatchLoop loop = h->loopAt(k);
                for (std::uint64_t handle : sources[k])
                    loop.sourceIds.push_back(st.IdOf(handle));
                h->removeLoopAt(k);
                h->insertLoopAt(k, loop);
            }
        });
    }
    return e;
}

void writeEdge(TagWriter& w, const kx::HatchEdge& e) {
    w.Int(72, e.type);
    switch (e.type) {
    case kx::HatchEdge::kLine:
        w.Pt2(10, e.start.x, e.start.y);
        w.Pt2(11, e.end.x, e.end.y);
        break;
    case kx::HatchEdge::kCirArc:
        w.Pt2(10, e.center.x, e.center.y);
        w.Dbl(40, e.radius);
        w.Deg(50, e.startAngle);
        w.Deg(51, e.endAngle);
        w.Int(73, e.ccw ? 1 : 0);
        break;
    case kx::HatchEdge::kEllArc:
        w.Pt2(10, e.center.x, e.center.y);
        w.Pt2(11, e.majorAxis.x, e.majorAxis.y);
        w.Dbl(40, e.ratio);
        w.Deg(50, e.startAngle);
        w.Deg(51, e.endAngle);
        w.Int(73, e.ccw ? 1 : 0);
        break;
    case kx::HatchEdge::kSpline:
        w.Int(94, e.degree);
        w.Int(73, e.rational ? 1 : 0);
        w.Int(74, e.periodic ? 1 : 0);
        w.Int(95, static_cast<std::int64_t>(e.knots.size()));
        w.Int(96, static_cast<std::int64_t>(e.controlPoints.size()));
        for (double k : e.knots)
            w.Dbl(40, k);
        for (std::size_t k = 0; k < e.controlPoints.size(); ++k) {
            w.Pt2(10, e.controlPoints[k].x, e.controlPoints[k].y);
            if (k < e.weights.size())
                w.Dbl(42, e.weights[k]);
        }
        w.Int(97, static_cast<std::int64_t>(e.fitPoints.size()));
        for (const AcGePoint2d& p : e.fitPoints)
            w.Pt2(11, p.x, p.y);
        if (!e.fitPoints.empty()) {
            w.Pt2(12, e.startTangent.x, e.startTangent.y);
            w.Pt2(13, e.endTangent.x, e.endTangent.y);
        }
        break;
    }
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbHatch&>(ent);
    TagWriter& w = out.w;
    out.Sub("AcDbHatch");
    w.Pt(10, 0.0, 0.0, e.elevation());
    const AcGeVector3d n = e.normal();
    w.Pt(210, n.x, n.y, n.z);
    w.Str(2, std::wstring_view(e.patternName()));
    w.Int(70, e.isSolidFill() ? 1 : 0);
    w.Int(71, e.associative() ? 1 : 0);
    w.Int(91, e.numLoops());
    for (int k = 0; k < e.numLoops(); ++k) {
        const kx::HatchLoop& loop = e.loopAt(k);
        w.Int(92, loop.type);
        if (loop.isPolyline()) {
            bool bulges = false;
            for (double b : loop.bulges)
                bulges |= b != 0.0;
            w.Int(72, bulges ? 1 : 0);
            w.Int(73, loop.closed ? 1 : 0);
            w.Int(93, static_cast<std::int64_t>(loop.vertices.size()));
            for (std::size_t v = 0; v < loop.vertices.size(); ++v) {
                w.Pt2(10, loop.vertices[v].x, loop.vertices[v].y);
                if (bulges)
                    w.Dbl(42, v < loop.bulges.size() ? loop.bulges[v] : 0.0);
            }
        } else {
            w.Int(93, static_cast<std::int64_t>(loop.edges.size()));
            for (const kx::HatchEdge& edge : loop.edges)
                writeEdge(w, edge);
        }
        w.Int(97, static_cast<std::int64_t>(loop.sourceIds.size()));
        for (AcDbObjectId id : loop.sourceIds)
            w.Hex(330, HandleOf(id));
    }
    w.Int(75, e.hatchStyle());
    w.Int(76, e.patternType());
    if (!e.isSolidFill()) {
        w.Deg(52, e.patternAngle());
        w.Dbl(41, e.patternScale());
        w.Int(77, e.patternDouble() ? 1 : 0);
    }
    const auto& lines = e.patternDefinitions();
    if (!e.isSolidFill() || !lines.empty()) {
        w.Int(78, static_cast<std::int64_t>(lines.size()));
        for (const kx::HatchPatternLine& l : lines) {
            w.Deg(53, l.angle);
            w.Dbl(43, l.base.x);
            w.Dbl(44, l.base.y);
            w.Dbl(45, l.offset.x);
            w.Dbl(46, l.offset.y);
            w.Int(79, static_cast<std::int64_t>(l.dashes.size()));
            for (double d : l.dashes)
                w.Dbl(49, d);
        }
    }
    if (e.pixelSize() != 0.0)
        w.Dbl(47, e.pixelSize());
    w.Int(98, e.numSeedPoints());
    for (int k = 0; k < e.numSeedPoints(); ++k)
        w.Pt2(10, e.getSeedPointAt(k).x, e.getSeedPointAt(k).y);
}

const RegisterEntity kReg({"HATCH", &AcDbHatch::desc, read, write});
} // namespace
} // namespace kx::dxf
