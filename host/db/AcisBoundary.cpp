#include "db/AcisBoundary.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kx {
namespace {

// From this version on every record carries an entity id after its
// attribute pointer.
constexpr long kIdFieldVersion = 700;

struct Token {
    std::string text;
    bool isString = false; // a counted string (@n text)
};

struct Record {
    std::string name;
    std::vector<Token> fields; // between the name and the terminating "#"
};

// Why decoding stopped: malformed data or a kind that is not decoded.
struct Refusal {
    Acad::ErrorStatus status;
    std::wstring reason;
};

std::wstring Wide(std::string_view text) {
    std::wstring out;
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x80) ? static_cast<wchar_t>(c) : L'?';
    return out;
}

Refusal Malformed(const std::wstring& what) {
    return {Acad::eInvalidInput, L"ACIS 数据无法读取：" + what};
}
Refusal NotDecoded(const std::wstring& what) {
    return {Acad::eNotApplicable, what};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The file's cipher: every character but the blank is written as 159 - c, and
// the caret that 'A' becomes is written "^ " (the file's escape of a caret).
std::string Decipher(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c >= 0x80 || c < 0x20) {
            out += static_cast<char>(c);
        } else if (c == '^') {
            out += 'A';
            if (i + 1 < line.size() && line[i + 1] == ' ')
                ++i;
        } else {
            out += static_cast<char>(159 - c);
        }
    }
    return out;
}

std::string Encipher(std::string_view line) {
    std::string out;
    for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c >= 0x80 || c < 0x20)
            out += ch;
        else if (c == 'A')
            out += "^ ";
        else
            out += static_cast<char>(159 - c);
    }
    return out;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool IsName(std::string_view word) {
    return !word.empty() && std::isalpha(static_cast<unsigned char>(word[0]));
}

bool ParseLong(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool IsSequenceNumber(std::string_view word) {
    long long v = 0;
    return word.size() > 1 && word[0] == '-' && ParseLong(word, v);
}

// A line on which the entity records begin: a record name, or a sequence
// number and a record name. Header lines begin with numbers or counted strings.
bool StartsRecords(std::string_view line) {
    const auto words = Words(line);
    if (words.empty())
        return false;
    if (IsName(words[0]))
        return true;
    return words.size() > 1 && IsSequenceNumber(words[0]) && IsName(words[1]);
}

bool IsEndMarker(std::string_view word) {
    return word == "End-of-ACIS-data" || word == "End-of-ASM-data" || word == "Begin-of-ACIS-History-Data";
}

class SatModel {
public:
    std::optional<Refusal> Read(const std::vector<std::string>& data) {
        std::vector<std::string> lines;
        bool enciphered = false;
        bool first = true;
        for (const std::string& raw : data) {
            if (first) {
                const auto words = Words(raw);
                if (words.empty())
                    continue;
                first = false;
                enciphered = !std::isdigit(static_cast<unsigned char>(words[0][0]));
            }
            lines.push_back(enciphered ? Decipher(raw) : raw);
        }
        if (lines.empty())
            return NotDecoded(L"面域中没有 ACIS 文本（较新版本的图形以二进制形式保存它）");
        const auto head = Words(lines[0]);
        long long version = 0;
        if (head.empty() || !ParseLong(head[0], version) || version <= 0)
            return Malformed(L"数据头中没有版本号");
        m_version = static_cast<long>(version);
        if (head.size() > 1)
            ParseLong(head[1], m_declaredRecords);
        std::size_t start = 1;
        while (start < lines.size() && !StartsRecords(lines[start]))
            ++start;
        std::string text;
        for (std::size_t i = start; i < lines.size(); ++i) {
            text += lines[i];
            text += '\n';
        }
        return ReadRecords(text);
    }

    long version() const { return m_version; }
    const std::vector<Record>& records() const { return m_records; }

    const Record* Ref(const Token& t) const {
        if (t.isString || t.text.size() < 2 || t.text[0] != '$')
            return nullptr;
        long long index = -1;
        if (!ParseLong(std::string_view(t.text).substr(1), index) || index < 0)
            return nullptr;
        const auto it = m_index.find(index);
        return it == m_index.end() ? nullptr : &m_records[it->second];
    }
    static bool IsPointer(const Token& t) { return !t.isString && !t.text.empty() && t.text[0] == '$'; }

    // The first field that points to a record of one of the names.
    template <class Match>
    const Record* FirstRef(const Record& r, Match match, std::size_t from = 0,
                           std::size_t to = std::string::npos) const {
        to = std::min(to, r.fields.size());
        for (std::size_t i = from; i < to; ++i)
            if (const Record* target = Ref(r.fields[i]); target && match(target->name))
                return target;
        return nullptr;
    }

    // The fields after the common head (attribute pointer, entity id, and the
    // pointers that follow them): where the numbers of a geometry record start.
    std::size_t DataStart(const Record& r) const {
        std::size_t i = 0;
        if (i < r.fields.size() && IsPointer(r.fields[i]))
            ++i;
        long long id = 0;
        if (m_version >= kIdFieldVersion && i == 1 && i < r.fields.size() && !r.fields[i].isString &&
            ParseLong(r.fields[i].text, id))
            ++i;
        while (i < r.fields.size() && IsPointer(r.fields[i]))
            ++i;
        return i;
    }

    bool Numbers(const Record& r, std::size_t count, double* out) const {
        const std::size_t start = DataStart(r);
        if (start + count > r.fields.size())
            return false;
        for (std::size_t k = 0; k < count; ++k) {
            const Token& t = r.fields[start + k];
            if (t.isString || !ParseDouble(t.text, out[k]))
                return false;
        }
        return true;
    }

    // The index of the sense keyword (forward or reversed) that coedges and
    // edges carry after their pointers.
    static std::optional<std::size_t> SenseAt(const Record& r) {
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            if (!r.fields[i].isString && (r.fields[i].text == "forward" || r.fields[i].text == "reversed"))
                return i;
        return std::nullopt;
    }

private:
    std::optional<Refusal> ReadRecords(const std::string& text) {
        std::vector<Token> tokens;
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            if (i >= text.size())
                break;
            if (text[i] == '@' && i + 1 < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                std::size_t j = i + 1;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    ++j;
                long long n = 0;
                if (!ParseLong(std::string_view(text).substr(i + 1, j - i - 1), n) || j >= text.size() ||
                    !IsBlank(text[j]) || j + 1 + static_cast<std::size_t>(n) > text.size())
                    return Malformed(L"计数字符串超出了数据末尾");
                tokens.push_back({text.substr(j + 1, static_cast<std::size_t>(n)), true});
                i = j + 1 + static_cast<std::size_t>(n);
                continue;
            }
            const std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i]))
                ++i;
            std::string word = text.substr(start, i - start);
            if (word.size() > 1 && word.back() == '#') {
                word.pop_back();
                tokens.push_back({word, false});
                tokens.push_back({"#", false});
            } else {
                tokens.push_back({word, false});
            }
        }

        long long next = 0;
        std::size_t k = 0;
        while (k < tokens.size()) {
            if (!tokens[k].isString && IsEndMarker(tokens[k].text))
                return std::nullopt;
            long long index = next;
            if (!tokens[k].isString && IsSequenceNumber(tokens[k].text) && k + 1 < tokens.size() &&
                IsName(tokens[k + 1].text)) {
                ParseLong(tokens[k].text, index);
                index = -index;
                ++k;
            }
            if (tokens[k].isString || !IsName(tokens[k].text))
                return Malformed(L"有记录不以其名称开头");
            Record r;
            r.name = tokens[k++].text;
            while (k < tokens.size() && (tokens[k].isString || tokens[k].text != "#"))
                r.fields.push_back(std::move(tokens[k++]));
            if (k >= tokens.size())
                return Malformed(L"记录 \"" + Wide(r.name) + L"\" 没有结尾");
            ++k;
            if (!m_index.emplace(index, m_records.size()).second)
                return Malformed(L"两条记录的编号相同");
            m_records.push_back(std::move(r));
            next = index + 1;
        }
        // Without an end marker the header's record count must vouch that
        // nothing was cut off.
        if (m_declaredRecords > 0 && static_cast<std::size_t>(m_declaredRecords) == m_records.size())
            return std::nullopt;
        return Malformed(L"没有结束标记");
    }

    long m_version = 0;
    long long m_declaredRecords = 0;
    std::vector<Record> m_records;
    std::unordered_map<long long, std::size_t> m_index;
};

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool Named(std::string_view name, std::string_view wanted) {
    return name == wanted;
}

// Walks the loops of the faces and turns their edges into curves.
class BoundaryReader {
public:
    explicit BoundaryReader(const SatModel& model) : m(model) {}
    ~BoundaryReader() {
        for (void* p : m_curves)
            delete static_cast<AcDbEntity*>(p);
    }

    std::optional<Refusal> Run() {
        if (auto r = ReadTransform())
            return r;
        std::vector<const Record*> loops;
        for (const Record& r : m.records())
            if (r.name == "loop")
                loops.push_back(&r);
        if (loops.empty())
            return NotDecoded(L"面域没有边界环");
        // Planes first: the orientation of every arc depends on the plane.
        for (const Record* loop : loops)
            if (auto r = ReadPlane(*loop))
                return r;
        for (const Record* loop : loops)
            if (auto r = ReadLoop(*loop))
                return r;
        if (m_curves.isEmpty())
            return NotDecoded(L"面域的边界没有边");
        return std::nullopt;
    }

    // Hands the curves over to the caller.
    void MoveTo(AcDbVoidPtrArray& out) {
        for (void* p : m_curves)
            out.append(p);
        m_curves.removeAll();
    }

private:
    std::optional<Refusal> ReadTransform() {
        for (const Record& r : m.records()) {
            if (r.name != "body")
                continue;
            const Record* t = m.FirstRef(r, [](std::string_view n) { return Named(n, "transform"); });
            if (!t)
                continue;
            double v[13];
            if (!m.Numbers(*t, 13, v))
                return Malformed(L"变换缺少数值");
            static constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (int i = 0; i < 9; ++i)
                if (std::fabs(v[i] - kIdentity[i]) > 1e-12)
                    return NotDecoded(L"面域的实体带有旋转、镜像或错切");
            if (std::fabs(v[12] - 1.0) > 1e-12)
                return NotDecoded(L"面域的实体带有缩放");
            m_shift = AcGeVector3d(v[9], v[10], v[11]);
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadPlane(const Record& loop) {
        const Record* face = m.FirstRef(loop, [](std::string_view n) { return Named(n, "face"); });
        if (!face)
            return Malformed(L"有环不属于任何面");
        const Record* surface = m.FirstRef(*face, [](std::string_view n) { return EndsWith(n, "-surface"); });
        if (!surface)
            return Malformed(L"有面没有曲面");
        if (surface->name != "plane-surface")
            return NotDecoded(L"有面位于 \"" + Wide(surface->name) + L"\" 类曲面上，不在平面上");
        double v[6];
        if (!m.Numbers(*surface, 6, v))
            return Malformed(L"平面缺少数值");
        const AcGePoint3d root = AcGePoint3d(v[0], v[1], v[2]) + m_shift;
        AcGeVector3d normal(v[3], v[4], v[5]);
        if (normal.length() < 1e-12)
            return Malformed(L"平面没有法向");
        normal = normal / normal.length();
        if (!m_havePlane) {
            m_havePlane = true;
            m_root = root;
            m_normal = Upward(normal);
            return std::nullopt;
        }
        if (normal.crossProduct(m_normal).length() > kParallel || !OnPlane(root))
            return NotDecoded(L"面域的各个面不在同一平面内");
        return std::nullopt;
    }

    // The normal turned towards +Z (towards +X, then +Y, when it lies flat).
    static AcGeVector3d Upward(const AcGeVector3d& n) {
        const double key = std::fabs(n.z) > 1e-12 ? n.z : (std::fabs(n.x) > 1e-12 ? n.x : n.y);
        return key < 0 ? -n : n;
    }

    double Tolerance(const AcGePoint3d& p) const {
        const double mag = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z), std::fabs(m_root.x),
                                     std::fabs(m_root.y), std::fabs(m_root.z)});
        return 1e-6 + 1e-9 * mag;
    }
    bool OnPlane(const AcGePoint3d& p) const {
        return std::fabs((p - m_root).dotProduct(m_normal)) <= Tolerance(p);
    }

    std::optional<Refusal> ReadLoop(const Record& loop) {
        const Record* first = m.FirstRef(loop, [](std::string_view n) { return Named(n, "coedge"); });
        if (!first)
            return Malformed(L"有环没有共边");
        const Record* coedge = first;
        const std::size_t limit = m.records().size() + 1;
        for (std::size_t steps = 0;; ++steps) {
            if (steps > limit)
                return Malformed(L"有环不闭合");
            const auto s = SatModel::SenseAt(*coedge);
            if (!s || *s < 4)
                return Malformed(L"有共边缺少指针");
            const Record* edge = m.Ref(coedge->fields[*s - 1]);
            if (!edge || edge->name != "edge")
                return Malformed(L"有共边没有对应的边");
            if (m_seenEdges.insert(edge).second)
                if (auto r = ReadEdge(*edge, coedge->fields[*s].text == "reversed"))
                    return r;
            const Record* next = m.Ref(coedge->fields[*s - 4]);
            if (!next || next->name != "coedge")
                return Malformed(L"有环不闭合");
            if (next == first)
                return std::nullopt;
            coedge = next;
        }
    }

    std::optional<Refusal> VertexPoint(const Record& vertex, AcGePoint3d& out) const {
        const Record* point = m.FirstRef(vertex, [](std::string_view n) { return Named(n, "point"); });
        double v[3];
        if (!point || !m.Numbers(*point, 3, v))
            return Malformed(L"有顶点没有坐标");
        out = AcGePoint3d(v[0], v[1], v[2]) + m_shift;
        if (!OnPlane(out))
            return NotDecoded(L"面域的各条边不在同一平面内");
        return std::nullopt;
    }

    std::optional<Refusal> ReadEdge(const Record& edge, bool coedgeReversed) {
        const auto s = SatModel::SenseAt(edge);
        if (!s || *s < 2)
            return Malformed(L"有边缺少指针");
        const bool edgeReversed = edge.fields[*s].text == "reversed";
        const Record* curve = m.Ref(edge.fields[*s - 1]);
        if (!curve)
            return Malformed(L"有边没有曲线");
        std::vector<const Record*> vertices;
        for (std::size_t i = 0; i + 2 < *s; ++i)
            if (const Record* v = m.Ref(edge.fields[i]); v && (v->name == "vertex" || v->name == "tvertex"))
                vertices.push_back(v);
        if (vertices.size() != 0 && vertices.size() != 2)
            return Malformed(L"有边没有两个顶点");
        AcGePoint3d start, end;
        bool closed = vertices.empty();
        if (!closed) {
            if (auto r = VertexPoint(*vertices[0], start))
                return r;
            if (auto r = VertexPoint(*vertices[1], end))
                return r;
            closed = vertices[0] == vertices[1] || start.distanceTo(end) <= Tolerance(start);
        }
        // The loop runs from `from` to `to` along this edge.
        AcGePoint3d from = coedgeReversed ? end : start, to = coedgeReversed ? start : end;

        if (curve->name == "straight-curve") {
            if (vertices.empty())
                return NotDecoded(L"有边是无界直线");
            if (!closed)
                m_curves.append(new AcDbLine(from, to));
            return std::nullopt;
        }
        if (curve->name != "ellipse-curve")
            return NotDecoded(L"有边位于 \"" + Wide(curve->name) +
                              L"\" 类曲线上，既不是直线，也不是圆或椭圆");
        double v[10];
        if (!m.Numbers(*curve, 10, v))
            return Malformed(L"椭圆缺少数值");
        const AcGePoint3d centre = AcGePoint3d(v[0], v[1], v[2]) + m_shift;
        AcGeVector3d axis(v[3], v[4], v[5]);
        const AcGeVector3d major(v[6], v[7], v[8]);
        const double ratio = v[9];
        const double radius = major.length();
        if (axis.length() < 1e-12 || radius < 1e-12 || !(ratio > 0.0 && ratio <= 1.0 + 1e-9))
            return Malformed(L"椭圆没有大小");
        axis = axis / axis.length();
        if (axis.crossProduct(m_normal).length() > kParallel || !OnPlane(centre))
            return NotDecoded(L"面域的各条边不在同一平面内");
        // The curve runs counter-clockwise about its axis; the edge runs with
        // it unless reversed. Seen from the plane's normal the sense may flip.
        bool ccw = !edgeReversed;
        if (axis.dotProduct(m_normal) < 0)
            ccw = !ccw;
        AcGePoint3d a = start, b = end; // counter-clockwise about the normal from a to b
        if (!ccw)
            std::swap(a, b);

        if (std::fabs(ratio - 1.0) <= 1e-9) {
            if (!closed && (std::fabs(centre.distanceTo(a) - radius) > Tolerance(a) ||
                            std::fabs(centre.distanceTo(b) - radius) > Tolerance(b)))
                return Malformed(L"圆弧的顶点不在其圆上");
            if (closed) {
                m_curves.append(new AcDbCircle(centre, m_normal, radius));
                return std::nullopt;
            }
            const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
            auto angleOf = [&](const AcGePoint3d& p) {
                const AcGeVector3d d = (p - centre).transformBy(toPlane);
                return std::atan2(d.y, d.x);
            };
            m_curves.append(
                new AcDbArc(centre, m_normal, radius, Normalised(angleOf(a)), Normalised(angleOf(b))));
            return std::nullopt;
        }
        const AcGeVector3d majorUnit = major / radius;
        const AcGeVector3d minorUnit = m_normal.crossProduct(majorUnit);
        auto angleOf = [&](const AcGePoint3d& p) {
            const AcGeVector3d d = p - centre;
            return Normalised(std::atan2(d.dotProduct(minorUnit), d.dotProduct(majorUnit)));
        };
        auto* ellipse = closed ? new AcDbEllipse(centre, m_normal, major, ratio)
                               : new AcDbEllipse(centre, m_normal, major, ratio, angleOf(a), angleOf(b));
        m_curves.append(ellipse);
        return std::nullopt;
    }

    static double Normalised(double angle) {
        constexpr double kTwoPi = 6.28318530717958647692;
        angle = std::fmod(angle, kTwoPi);
        return angle < 0 ? angle + kTwoPi : angle;
    }

    static constexpr double kParallel = 1e-9;

    const SatModel& m;
    AcDbVoidPtrArray m_curves;
    std::unordered_set<const Record*> m_seenEdges;
    AcGeVector3d m_shift{0, 0, 0};
    bool m_havePlane = false;
    AcGePoint3d m_root;
    AcGeVector3d m_normal{0, 0, 1};
};

} // namespace

Acad::ErrorStatus DecodeAcisBoundary(const std::vector<std::string>& data, AcDbVoidPtrArray& curves,
                                     std::wstring* reason) {
    SatModel model;
    std::optional<Refusal> refusal = model.Read(data);
    if (!refusal) {
        BoundaryReader reader(model);
        refusal = reader.Run();
        if (!refusal) {
            reader.MoveTo(curves);
            return Acad::eOk;
        }
    }
    if (reason)
        *reason = refusal->reason;
    return refusal->status;
}

Acad::ErrorStatus ExplodeRegionBoundary(const AcDbRegion& region, AcDbVoidPtrArray& curves,
                                        std::wstring* reason) {
    AcDbVoidPtrArray made;
    const Acad::ErrorStatus es = DecodeAcisBoundary(region.acisData(), made, reason);
    if (es != Acad::eOk)
        return es;
    for (void* p : made) {
        auto* curve = static_cast<AcDbEntity*>(p);
        curve->setPropertiesFrom(&region);
        curves.append(curve);
    }
    return Acad::eOk;
}

std::vector<std::string> EncipherAcisData(const std::vector<std::string>& plain) {
    std::vector<std::string> out;
    out.reserve(plain.size());
    for (const std::string& line : plain)
        out.push_back(Encipher(line));
    return out;
}

} // namespace kx
