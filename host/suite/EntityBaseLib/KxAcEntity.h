#pragma once
// The suite's model entities. Each is a lightweight polyline (so that any
// DXF viewer draws it as ordinary geometry on its model layer) that knows its
// kind, its component type code, the id of its component type in the project
// store (0: none) and the component's name, and keeps the fields of its kind.
//
//   CKxAcEntity                    every model entity
//     CKxAcLineEnt                 members drawn along a line, with a width
//       CKxAcOneLineEnt            one straight or arc member: begin, end, bulge
//         CKxAcWall, CKxAcLiang    walls (width = thickness), beams (section)
//     CKxAcDotEnt                  members placed at a point: outline, insertion point, rotation
//       CKxAcPole                  columns
//       CKxAcDWH                   openings in a host wall: CKxAcDoor, CKxAcWindow, CKxAcHole
//     CKxAcAreaEnt                 closed outlines: CKxAcBan (slab), CKxAcRoom, CKxAcFinish,
//                                  CKxAcBalcony, CKxAcCanopy
//
// Geometry lives in the polyline: a one-line member is a two-vertex polyline
// whose constant width is the member's width; a placed member and an area are
// their closed outline. Extended data "KX_MODEL" (ModelXdata.h) is made from
// the fields whenever it is asked for, so it is never stale: editing the
// entity edits what is written. Writing that data (setXData) sets the fields,
// except those the geometry holds (a one-line member's ends, bulge and width
// always follow its polyline). transformBy moves placed members' insertion
// points and turns their rotation with the outline.

#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "suite/EntityBaseLib/ModelXdata.h"

class CKxAcEntity : public AcDbPolyline {
public:
    ACRX_DECLARE_MEMBERS(CKxAcEntity);
    ~CKxAcEntity() override = default;

    kx::model::ModelKind GetKind() const { return m_kind; }
    int GetComType() const { return m_typeCode; }
    Acad::ErrorStatus SetComType(int typeCode);
    int GetComId() const { return m_comId; }
    Acad::ErrorStatus SetComId(int comId);
    CString GetComName() const { return CString(m_name.c_str()); }
    Acad::ErrorStatus SetComName(const CString& name);

    // A new closed outline (in no database; the caller deletes it) of the
    // ground the entity covers: the band of a one-line member, the outline of
    // the others. eDegenerateGeometry when there is none.
    virtual Acad::ErrorStatus GetBound(AcDbPolyline*& outline) const;

    // The entity as one record of its kind, and back. SetModelData needs the
    // same kind (else eWrongObjectType) and the entity open for write.
    void GetModelData(kx::model::ModelData& data) const;
    Acad::ErrorStatus SetModelData(const kx::model::ModelData& data);

    resbuf* xData(const ACHAR* regappName = nullptr) const override;
    Acad::ErrorStatus setXData(const resbuf* xdata) override;

protected:
    explicit CKxAcEntity(kx::model::ModelKind kind) : m_kind(kind) {}
    CKxAcEntity(const CKxAcEntity&) = default;
    CKxAcEntity& operator=(const CKxAcEntity&) = default;

    // The kind's own fields into and out of a record. geometryToo says whether
    // the fields the polyline holds are taken as well.
    virtual void PutFields(kx::model::ModelData& data) const = 0;
    virtual void TakeFields(const kx::model::ModelData& data, bool geometryToo) = 0;
    void addedToDatabase() override;

private:
    Acad::ErrorStatus TakeRecord(const kx::model::ModelData& data, bool geometryToo);

    kx::model::ModelKind m_kind;
    int m_typeCode = 0;
    int m_comId = 0;
    std::wstring m_name;
};

// ------------------------------------------------------------ line members

class CKxAcLineEnt : public CKxAcEntity {
public:
    ACRX_DECLARE_MEMBERS(CKxAcLineEnt);
    // The member's width: the polyline's constant width.
    double GetWidth() const;
    Acad::ErrorStatus SetWidth(double width);

protected:
    using CKxAcEntity::CKxAcEntity;
};

class CKxAcOneLineEnt : public CKxAcLineEnt {
public:
    ACRX_DECLARE_MEMBERS(CKxAcOneLineEnt);
    AcGePoint3d GetBeginPoint() const;
    AcGePoint3d GetEndPoint() const;
    // 0 for a straight member, tan(sweep / 4) for an arc (positive counter-clockwise).
    double GetBulge() const;
    // Sets the centre curve; eDegenerateGeometry (nothing changed) when the ends coincide.
    Acad::ErrorStatus SetCenterLine(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge);
    double GetHeight() const { return m_height; }
    Acad::ErrorStatus SetHeight(double height);
    Acad::ErrorStatus GetBound(AcDbPolyline*& outline) const override;

protected:
    using CKxAcLineEnt::CKxAcLineEnt;
    void PutFields(kx::model::ModelData& data) const override;
    void TakeFields(const kx::model::ModelData& data, bool geometryToo) override;

private:
    double m_height = 0;
};

class CKxAcWall : public CKxAcOneLineEnt {
public:
    ACRX_DECLARE_MEMBERS(CKxAcWall);
    CKxAcWall() : CKxAcOneLineEnt(kx::model::ModelKind::Wall) {}
    AcRxObject* clone() const override { return new CKxAcWall(*this); }
    // The wall's thickness (its width).
    double GetQH() const { return GetWidth(); }
    Acad::ErrorStatus SetQH(double thickness) { return SetWidth(thickness); }
};

class CKxAcLiang : public CKxAcOneLineEnt {
public:
    ACRX_DECLARE_MEMBERS(CKxAcLiang);
    CKxAcLiang() : CKxAcOneLineEnt(kx::model::ModelKind::Beam) {}
    AcRxObject* clone() const override { return new CKxAcLiang(*this); }
    // The section: width (the drawn width) and height, and the flag it was set with.
    Acad::ErrorStatus SetJM(double width, double height, int flag);
    int GetJMFlag() const { return m_sectionFlag; }
    int GetColorFlag() const { return m_colorFlag; }
    Acad::ErrorStatus SetColorFlag(int flag);

protected:
    void PutFields(kx::model::ModelData& data) const override;
    void TakeFields(const kx::model::ModelData& data, bool geometryToo) override;

private:
    int m_colorFlag = 0;
    int m_sectionFlag = 0;
};

// ------------------------------------------------------------ placed members

class CKxAcDotEnt : public CKxAcEntity {
public:
    ACRX_DECLARE_MEMBERS(CKxAcDotEnt);
    AcGePoint3d GetInsertPoint() const { return m_insert; }
    double GetRotation() const { return m_rotation; }
    // Width and height of the section or opening (a round column: diameter and 0).
    double GetDotWidth() const { return m_width; }
    double GetDotHeight() const { return m_height; }
    Acad::ErrorStatus SetPlacement(const AcGePoint3d& insert, double rotation);
    Acad::ErrorStatus SetSize(double width, double height);
    // The flag the member was created with (columns: 1 marks one whose outline differs from its type's).
    int GetFlag() const { return m_flag; }
    Acad::ErrorStatus SetFlag(int flag);
    // Replaces the outline by the closed polygon of the points (world XY, one
    // bulge each); eInvalidInput for fewer than two points.
    Acad::ErrorStatus SetOutline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);

protected:
    using CKxAcEntity::CKxAcEntity;
    void PutFields(kx::model::ModelData& data) const override;
    void TakeFields(const kx::model::ModelData& data, bool geometryToo) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcGePoint3d m_insert;
    double m_rotation = 0;
    double m_width = 0;
    double m_height = 0;
    int m_flag = 0;
};

class CKxAcPole : public CKxAcDotEnt {
public:
    ACRX_DECLARE_MEMBERS(CKxAcPole);
    CKxAcPole() : CKxAcDotEnt(kx::model::ModelKind::Column) {}
    AcRxObject* clone() const override { return new CKxAcPole(*this); }
    // The section outline as drawn: points (world) and one bulge each.
    void GetSection(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const;
};

class CKxAcDWH : public CKxAcDotEnt {
public:
    ACRX_DECLARE_MEMBERS(CKxAcDWH);
    // The wall the opening sits in (null when it is not in the wall's database).
    AcDbObjectId GetHostWall() const;
    AcDbHandle GetHostWallHandle() const { return m_hostWall; }
    Acad::ErrorStatus SetHostWall(AcDbObjectId wallId);
    AcGeVector3d GetDirection() const { return m_direction; }
    Acad::ErrorStatus SetDirection(const AcGeVector3d& direction);
    // A shaped window: further host walls, the values per host wall and its own value list.
    const std::vector<AcDbHandle>& GetMoreWalls() const { return m_moreWalls; }
    const std::vector<double>& GetWallValues() const { return m_wallValues; }
    const std::vector<double>& GetValues() const { return m_values; }
    Acad::ErrorStatus SetShapeData(const AcDbObjectIdArray& moreWalls, const std::vector<double>& wallValues,
                                   const std::vector<double>& values);

protected:
    using CKxAcDotEnt::CKxAcDotEnt;
    void PutFields(kx::model::ModelData& data) const override;
    void TakeFields(const kx::model::ModelData& data, bool geometryToo) override;

private:
    AcDbHandle m_hostWall;
    AcGeVector3d m_direction;
    std::vector<AcDbHandle> m_moreWalls;
    std::vector<double> m_wallValues, m_values;
};

// ------------------------------------------------------------ areas

class CKxAcAreaEnt : public CKxAcEntity {
public:
    ACRX_DECLARE_MEMBERS(CKxAcAreaEnt);
    double GetThickness() const { return m_thickness; }
    Acad::ErrorStatus SetThickness(double thickness);
    // Replaces the outline (closed); eInvalidInput for fewer than two points.
    Acad::ErrorStatus SetOutline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);
    // A finish: the room it belongs to (null when that room is not in the finish's database).
    AcDbObjectId GetOwnerRoom() const;
    Acad::ErrorStatus SetOwnerRoom(AcDbObjectId roomId);
    // Balconies and canopies: per outline edge, 1 against a wall, 2 free.
    const std::vector<int>& GetEdgeKinds() const { return m_edgeKinds; }
    Acad::ErrorStatus SetEdgeKinds(const std::vector<int>& kinds);

protected:
    using CKxAcEntity::CKxAcEntity;
    void PutFields(kx::model::ModelData& data) const override;
    void TakeFields(const kx::model::ModelData& data, bool geometryToo) override;

private:
    double m_thickness = 0;
    AcDbHandle m_owner;
    std::vector<int> m_edgeKinds;
};

// The concrete kinds that add nothing to their family.
#define KX_MODEL_ENTITY_CLASS(CLASS, BASE, KIND)                                                             \
    class CLASS : public BASE {                                                                              \
    public:                                                                                                  \
        ACRX_DECLARE_MEMBERS(CLASS);                                                                         \
        CLASS() : BASE(kx::model::ModelKind::KIND) {}                                                        \
        AcRxObject* clone() const override { return new CLASS(*this); }                                      \
    }

KX_MODEL_ENTITY_CLASS(CKxAcDoor, CKxAcDWH, Door);
KX_MODEL_ENTITY_CLASS(CKxAcWindow, CKxAcDWH, Window);
KX_MODEL_ENTITY_CLASS(CKxAcHole, CKxAcDWH, Hole);
KX_MODEL_ENTITY_CLASS(CKxAcBan, CKxAcAreaEnt, Slab);
KX_MODEL_ENTITY_CLASS(CKxAcRoom, CKxAcAreaEnt, Room);
KX_MODEL_ENTITY_CLASS(CKxAcFinish, CKxAcAreaEnt, Finish);
KX_MODEL_ENTITY_CLASS(CKxAcBalcony, CKxAcAreaEnt, Balcony);
KX_MODEL_ENTITY_CLASS(CKxAcCanopy, CKxAcAreaEnt, Canopy);

#undef KX_MODEL_ENTITY_CLASS

namespace kx::model {

// A new, empty entity of the kind's class (null for the grid kinds, which
// are plain entities with extended data).
CKxAcEntity* NewModelEntity(ModelKind kind);
// The model entity an entity read from a drawing stands for: a new entity
// (the caller owns it) with every field of its record, or null when it
// carries no complete record of a member kind or cannot draw it. The record
// is the model and the geometry follows it:
// - a wall or beam may be drawn as any line, arc, lightweight or old-style 2D
//   polyline (with or without widths, as other programs write it); it is
//   drawn anew from its record: two vertices, the bulge, the member's width
//   as constant width, at its start's elevation;
// - a placed member or an area keeps the outline it is drawn as: a closed
//   lightweight or old-style 2D polyline (one whose last vertex repeats the
//   first counts as closed, the repeat dropped) or a circle.
// The extended data is the entity's own when none is given.
CKxAcEntity* ReviveModelEntity(const AcDbEntity& read, const resbuf* xdata = nullptr);
// Registers ReviveModelEntity with the DXF reader (once; the library does it
// when it is loaded, this is for callers that want to be sure).
void RegisterModelReviver();

} // namespace kx::model
