#pragma once
// The base of every drawable object: layer, colour, linetype, lineweight,
// visibility, and the geometry operations every entity kind answers.
//
// Defaults of the geometry operations, for kinds that do not override them:
// getGeomExtents gives the extents of the explode result (eInvalidExtents
// when there is none); explode fails with eNotApplicable; transformBy and
// getTransformedCopy fail with eNotApplicable; intersectWith intersects the
// curve pieces (getCurvePieces), which default to those of the explode result.
// Entities of other libraries derive from AcDbEntity and override what
// applies; transformBy is done by overriding subTransformBy, after which the
// entity's extended data is transformed as well.

#include "db/AcCmColor.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObject.h"
#include "db/CurvePieces.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

namespace Adesk {
using GsMarker = Adesk::IntPtr;
} // namespace Adesk

class AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    ~AcDbEntity() override = default;

    // The block record that holds this entity.
    AcDbObjectId blockId() const { return ownerId(); }

    // Layer: the name as a new string (free it with acutDelString), "0" when
    // none is set yet. Setting by name looks in the entity's database (or the
    // working one): eKeyNotFound for an unknown name.
    ACHAR* layer() const;
    AcDbObjectId layerId() const { return mLayer; }
    Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true, bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);

    AcCmColor color() const { return mColor; }
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    // 256 by layer, 0 by block, else the ACI index (the nearest for true colours).
    Adesk::UInt16 colorIndex() const { return mColor.colorIndex(); }
    // 0-256; eInvalidInput otherwise.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, bool doSubents = true);
    AcCmEntityColor entityColor() const { return mColor.entityColor(); }

    // Linetype: "ByLayer" when none is set yet.
    ACHAR* linetype() const;
    AcDbObjectId linetypeId() const { return mLinetype; }
    Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, bool doSubents = true);
    double linetypeScale() const { return mLinetypeScale; }
    Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
    AcDb::LineWeight lineWeight() const { return mLineWeight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
    AcDb::Visibility visibility() const { return mVisibility; }
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

    // Layer, colour, linetype, linetype scale, lineweight and visibility of another entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* entity, bool doSubents = true);
    // The current layer, colour, linetype, scale and lineweight of the database
    // (the working one when null).
    void setDatabaseDefaults(AcDbDatabase* db = nullptr);

    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // A transformed clone; kinds that cannot take the matrix as they are give
    // another kind (a circle under uneven scaling gives an ellipse).
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const;
    // New entities (the caller owns them) appended to entitySet.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Intersection points appended to points; eOk with no point when the
    // entities do not meet; eInvalidInput for a null entity.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    // The same after projecting both onto the plane.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    // The entity's geometry as pieces (see db/CurvePieces.h); eNotApplicable
    // when it has none.
    virtual Acad::ErrorStatus getCurvePieces(kx::CurvePieces& pieces) const;

    // The entity's coordinate system (the arbitrary-axis frame of its normal
    // for planar kinds); the identity for others.
    virtual void getEcs(AcGeMatrix3d& retVal) const;

    // Highlighting is only recorded here (nothing is displayed).
    Acad::ErrorStatus highlight();
    Acad::ErrorStatus unhighlight();
    bool isHighlighted() const { return mHighlighted; }

    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

protected:
    AcDbEntity() = default;
    AcDbEntity(const AcDbEntity&) = default;
    AcDbEntity& operator=(const AcDbEntity&) = default;

    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
    // Kind-specific defaults (text style and height of texts).
    virtual void subSetDatabaseDefaults(AcDbDatabase* db);
    // The owned entities that property changes with doSubents reach
    // (vertices, attributes), whether or not the owner is in a database.
    virtual void collectSubEntities(std::vector<AcDbEntity*>& subEntities) const;
    void addedToDatabase() override;

private:
    friend struct kx::DbAccess;
    AcDbObjectId mLayer;
    AcDbObjectId mLinetype;
    AcCmColor mColor;
    double mLinetypeScale = 1.0;
    AcDb::LineWeight mLineWeight = AcDb::kLnWtByLayer;
    AcDb::Visibility mVisibility = AcDb::kVisible;
    bool mHighlighted = false;
};

namespace kx {
// Helpers for explode results and piece lists.
// Deletes the entities of an explode result and empties it.
void DeleteEntities(AcDbVoidPtrArray& entities);
// The extents of a piece list (true arc extents).
void AddPieceExtents(const CurvePieces& pieces, AcDbExtents& extents);
void AddPieceExtents(const CurvePiece& piece, AcDbExtents& extents);
} // namespace kx
