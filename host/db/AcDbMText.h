#pragma once
// Multiline text. Contents keep their formatting codes; layout, extents and
// explosion follow db/TextMetrics.h. The frame's x axis is the direction
// (projected into the plane of the normal); the attachment point (1-9)
// places the frame at the location.
//
// Explode gives one AcDbText per line and format run, in reading order,
// formatting codes removed, each with the run's height, width factor,
// slant and colour, the multiline text's style, rotation and normal, on the
// baseline the layout gives. Runs of spaces alone give nothing.
// Under a mirroring transform the text stays readable: the attachment
// mirrors instead (left and right, or top and bottom).

#include "db/AcDbEntity.h"

class AcDbText;

class AcDbMText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);
    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9,
    };
    enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
    enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };

    AcDbMText() = default;
    AcRxObject* clone() const override { return new AcDbMText(*this); }

    AcGePoint3d location() const { return mLocation; }
    Acad::ErrorStatus setLocation(const AcGePoint3d& point);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // The frame's x axis (unit, in the plane).
    AcGeVector3d direction() const;
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    // The reference width (DXF 41); 0 for no wrapping.
    double width() const { return mWidth; }
    Acad::ErrorStatus setWidth(double width);
    // The defined frame height (DXF 46), else the content's.
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    double textHeight() const { return mTextHeight; }
    Acad::ErrorStatus setTextHeight(double height);
    AttachmentPoint attachment() const { return mAttachment; }
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    // Changes the attachment and moves the location so that the text stays put.
    Acad::ErrorStatus setAttachmentMovingLocation(AttachmentPoint attachment);
    FlowDirection flowDirection() const { return mFlow; }
    Acad::ErrorStatus setFlowDirection(FlowDirection flow);
    // With the formatting codes (a new buffer: free it with acutDelString).
    ACHAR* contents() const;
    const ACHAR* contentsConst() const { return mContents.c_str(); }
    Acad::ErrorStatus setContents(const ACHAR* text);
    // The contents whole: a NUL that a drawing holds inside them does not end them here.
    std::wstring_view contentsView() const { return mContents; }
    Acad::ErrorStatus setContents(std::wstring_view text);
    // Without the formatting codes, lines joined by '\n' (a new buffer).
    ACHAR* text() const;
    AcDbObjectId textStyle() const { return mStyle; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    double lineSpacingFactor() const { return mLineSpacing; }
    Acad::ErrorStatus setLineSpacingFactor(double factor);
    LineSpacingStyle lineSpacingStyle() const { return mLineSpacingStyle; }
    Acad::ErrorStatus setLineSpacingStyle(LineSpacingStyle style);
    double actualHeight() const;
    double actualWidth() const;
    // The frame's corners: top left, top right, bottom left, bottom right.
    Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    void addedToDatabase() override;

private:
    void axes(AcGeVector3d& x, AcGeVector3d& y) const;

    AcGePoint3d mLocation;
    AcGeVector3d mNormal{0, 0, 1};
    AcGeVector3d mDirection{1, 0, 0};
    double mWidth = 0.0;
    double mDefinedHeight = 0.0;
    double mTextHeight = 2.5;
    AttachmentPoint mAttachment = kTopLeft;
    FlowDirection mFlow = kLtoR;
    std::wstring mContents;
    AcDbObjectId mStyle;
    double mLineSpacing = 1.0;
    LineSpacingStyle mLineSpacingStyle = kAtLeast;
};
