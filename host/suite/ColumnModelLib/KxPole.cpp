#include "suite/ColumnModelLib/KxPole.h"

#include "db/AcDbDatabase.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "suite/LogicDataLib/LogicData.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using kx::model::ComponentType;
using kx::model::ModelKind;

struct Section {
    std::vector<kx::suite::SectionVertex> outline;
    double width = 0, height = 0;
};

bool MakeSection(std::vector<kx::suite::SectionVertex> outline, Section& out) {
    if (outline.size() < 2)
        return false;
    double cx = 0, cy = 0, r = 0;
    if (kx::suite::IsRoundSection(outline, cx, cy, r)) {
        // Drawn as the circle it stands for: two half circles the same way round.
        outline[1].bulge = 1;
        out.outline = std::move(outline);
        out.width = 2 * r;
        out.height = 0;
        return true;
    }
    ComponentType shape;
    shape.section = outline;
    double x0, y0, x1, y1;
    shape.SectionBox(x0, y0, x1, y1);
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0))
        return false;
    const bool round = outline.size() == 2 && std::fabs(std::fabs(outline[0].bulge) - 1) < 1e-9 &&
                       std::fabs(std::fabs(outline[1].bulge) - 1) < 1e-9;
    out.outline = std::move(outline);
    out.width = round ? std::hypot(out.outline[1].x - out.outline[0].x, out.outline[1].y - out.outline[0].y)
                      : x1 - x0;
    out.height = round ? 0 : y1 - y0;
    return true;
}

// The type's section outline, or a rectangle of its width and length.
bool TypeSection(const ComponentType& type, Section& out) {
    if (!type.section.empty())
        return MakeSection(type.section, out);
    double b = 0, h = 0;
    if (!kx::model::ComponentNumber(type.id, CComParmSet_Name::Width, b) ||
        !kx::model::ComponentNumber(type.id, CComParmSet_Name::Length, h))
        return false;
    return MakeSection(
        {{-b / 2, -h / 2, 0, 0}, {b / 2, -h / 2, 0, 0}, {b / 2, h / 2, 0, 0}, {-b / 2, h / 2, 0, 0}}, out);
}

// One column of the section at the point, transformed by the matrix when given.
AcDbObjectId AddColumn(const ComponentType& type, const Section& section, const AcGePoint3d& at,
                       const AcGeMatrix3d* xform, int flag) {
    auto* pole = new CKxAcPole();
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (const auto& v : section.outline) {
        pts.append(AcGePoint3d(at.x + v.x, at.y + v.y, at.z));
        bulges.append(v.bulge);
    }
    pole->SetOutline(pts, bulges);
    pole->SetPlacement(at, 0);
    pole->SetSize(section.width, section.height);
    pole->SetFlag(flag);
    if (flag & KxPole::kMarked)
        pole->setColorIndex(1);
    if (xform && !xform->isEqualTo(AcGeMatrix3d::kIdentity) && pole->transformBy(*xform) != Acad::eOk) {
        delete pole;
        return AcDbObjectId();
    }
    AcDbObjectId id;
    kx::model::AddTypedEntity(kx::model::WorkingDatabase(), pole, type, id);
    return id;
}

// The size a column is compared by: the smaller side, or the diameter.
double SizeOf(double width, double height) {
    return height > 0 ? std::min(width, height) : width;
}

// A section given with the call, for a column type of the project.
bool GivenSection(int typeId, const AcArray<AcGePoint3d>& sectionPoints, const AcArray<double>& sectionBulges,
                  ComponentType& type, Section& section) {
    std::vector<kx::suite::SectionVertex> outline;
    for (int i = 0; i < sectionPoints.length(); ++i)
        outline.push_back(
            {sectionPoints[i].x, sectionPoints[i].y, 0, i < sectionBulges.length() ? sectionBulges[i] : 0});
    return sectionBulges.length() == sectionPoints.length() &&
           kx::model::FindComponentType(typeId, ModelKind::Column, type) &&
           MakeSection(std::move(outline), section);
}

// Places count columns through place(i), appending the ids of those created.
template <class Place>
int CreateAll(int count, AcArray<AcDbObjectId>& ids, Place place) {
    int created = 0;
    for (int i = 0; i < count; ++i) {
        const AcDbObjectId id = place(i);
        if (!id.isNull()) {
            ids.append(id);
            ++created;
        }
    }
    return created;
}

} // namespace

// ------------------------------------------------------------ CPoleBuilder

int CPoleBuilder::GetPoleDatas() {
    Release();
    kx::model::ForEachModelEntity(kx::model::WorkingDatabase(), [&](const AcDbEntity& ent, AcDbObjectId id) {
        if (const CKxAcPole* pole = CKxAcPole::cast(&ent)) {
            const double h = pole->GetDotHeight();
            m_existing.push_back(
                {id, pole->GetInsertPoint(), h > 0 ? std::min(pole->GetDotWidth(), h) : pole->GetDotWidth()});
        }
    });
    m_loaded = true;
    return static_cast<int>(m_existing.size());
}

void CPoleBuilder::Release() {
    m_existing.clear();
    m_loaded = false;
}

int CPoleBuilder::CreatePole(int typeId, const AcArray<AcGePoint3d>& points,
                             const AcArray<AcGeMatrix3d>& matrices, AcArray<AcDbObjectId>& ids, int flag) {
    ComponentType type;
    Section section;
    if (points.length() != matrices.length() ||
        !kx::model::FindComponentType(typeId, ModelKind::Column, type) || !TypeSection(type, section))
        return 0;
    return PlaceAll(points, SizeOf(section.width, section.height), ids,
                    [&](int i) { return AddColumn(type, section, points[i], &matrices[i], flag); });
}

int CPoleBuilder::CreatePole(int typeId, const AcArray<AcGePoint3d>& points,
                             const AcArray<AcGePoint3d>& sectionPoints, const AcArray<double>& sectionBulges,
                             AcArray<AcDbObjectId>& ids, int flag) {
    ComponentType type;
    Section section;
    if (!GivenSection(typeId, sectionPoints, sectionBulges, type, section))
        return 0;
    return PlaceAll(points, SizeOf(section.width, section.height), ids,
                    [&](int i) { return AddColumn(type, section, points[i], nullptr, flag); });
}

int CPoleBuilder::PlaceAll(const AcArray<AcGePoint3d>& points, double newSize, AcArray<AcDbObjectId>& ids,
                           const std::function<AcDbObjectId(int)>& make) {
    // The loaded columns by cells of the largest size, so that each new one looks at its neighbours only.
    double cell = 1;
    for (const Existing& e : m_existing)
        cell = std::max(cell, e.size);
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> cells;
    auto keyOf = [&](const AcGePoint3d& p) {
        return std::pair<long long, long long>(static_cast<long long>(std::floor(p.x / cell)),
                                               static_cast<long long>(std::floor(p.y / cell)));
    };
    for (std::size_t k = 0; k < m_existing.size(); ++k)
        cells[keyOf(m_existing[k].at)].push_back(k);

    return CreateAll(points.length(), ids, [&](int i) {
        const AcDbObjectId id = make(i);
        if (id.isNull() || !m_loaded)
            return id;
        const auto key = keyOf(points[i]);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells.find({key.first + dx, key.second + dy});
                if (it == cells.end())
                    continue;
                for (std::size_t k : it->second) {
                    Existing& e = m_existing[k];
                    if (e.id.isNull() || e.at.distanceTo(points[i]) >= std::min(e.size, newSize) / 2)
                        continue;
                    AcDbEntity* old = nullptr;
                    if (acdbOpenAcDbEntity(old, e.id, AcDb::kForWrite) == Acad::eOk) {
                        old->erase();
                        old->close();
                    }
                    e.id.setNull();
                }
            }
        return id;
    });
}

// ------------------------------------------------------------ KxPole

namespace KxPole {

int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& sectionPoints,
               const AcArray<double>& sectionBulges, AcArray<AcDbObjectId>& ids, int flag) {
    ComponentType type;
    Section section;
    if (!GivenSection(typeId, sectionPoints, sectionBulges, type, section))
        return 0;
    return CreateAll(points.length(), ids,
                     [&](int i) { return AddColumn(type, section, points[i], nullptr, flag); });
}

int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids, int flag) {
    ComponentType type;
    Section section;
    if (!kx::model::FindComponentType(typeId, ModelKind::Column, type) || !TypeSection(type, section))
        return 0;
    return CreateAll(points.length(), ids,
                     [&](int i) { return AddColumn(type, section, points[i], nullptr, flag); });
}

int CreatePole(int typeId, const AcGePoint3d& point, AcDbObjectId& id, int flag) {
    AcArray<AcGePoint3d> points;
    points.append(point);
    AcArray<AcDbObjectId> ids;
    id.setNull();
    if (CreatePole(typeId, points, ids, flag) != 1)
        return 0;
    id = ids[0];
    return 1;
}

int SelAllPole(AcArray<AcDbObjectId>& ids) {
    int count = 0;
    kx::model::ForEachModelEntity(kx::model::WorkingDatabase(), [&](const AcDbEntity& ent, AcDbObjectId id) {
        if (CKxAcPole::cast(&ent)) {
            ids.append(id);
            ++count;
        }
    });
    return count;
}

int GetMaxJm(AcDbObjectId id, AcArray<AcGePoint3d>& points, AcArray<double>& bulges) {
    CKxAcPole* pole = nullptr;
    if (acdbOpenObject(pole, id, AcDb::kForRead) != Acad::eOk)
        return 0;
    pole->GetSection(points, bulges);
    pole->close();
    return points.length() >= 2 ? 1 : 0;
}

} // namespace KxPole
