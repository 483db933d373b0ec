#pragma once
// Single-line texts, attribute definitions and attributes. Geometry follows
// db/TextMetrics.h. Points are world points; the rotation is about the
// normal from its arbitrary-axis X. For left-baseline texts the position is
// the reference point and the alignment point is not used; for the other
// modes the alignment point is (aligned and fit texts run from position to
// alignment point). Generation flags: 2 backward (mirrored in X), 4 upside
// down (mirrored in Y).

#include "db/AcDbEntity.h"

class AcDbText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbText);
    AcDbText() = default;
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId(),
             double height = 0.0, double rotation = 0.0);
    AcRxObject* clone() const override { return new AcDbText(*this); }

    AcGePoint3d position() const { return mPosition; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d alignmentPoint() const { return mAlignment; }
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
    bool isDefaultAlignment() const { return mHorizontal == AcDb::kTextLeft && mVertical == AcDb::kTextBase; }
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);
    double oblique() const { return mOblique; }
    Acad::ErrorStatus setOblique(double angle);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double angle);
    double height() const { return mHeight; }
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const { return mWidthFactor; }
    Acad::ErrorStatus setWidthFactor(double factor);
    // The string as a new buffer (free it with acutDelString), or as it is kept.
    ACHAR* textString() const;
    const ACHAR* textStringConst() const { return mText.c_str(); }
    Acad::ErrorStatus setTextString(const ACHAR* text);
    // The string whole: a NUL that a drawing holds inside it does not end it here.
    std::wstring_view textStringView() const { return mText; }
    Acad::ErrorStatus setTextString(std::wstring_view text);
    AcDbObjectId textStyle() const { return mStyle; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    bool isMirroredInX() const { return (mGeneration & 2) != 0; }
    Acad::ErrorStatus mirrorInX(bool mirror);
    bool isMirroredInY() const { return (mGeneration & 4) != 0; }
    Acad::ErrorStatus mirrorInY(bool mirror);
    // DXF 71.
    Adesk::Int16 generationFlags() const { return mGeneration; }
    Acad::ErrorStatus setGenerationFlags(Adesk::Int16 flags);
    AcDb::TextHorzMode horizontalMode() const { return mHorizontal; }
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const { return mVertical; }
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    // Moves the position to the lower left of the baseline that the
    // alignment point gives (the host does this on close); left-baseline
    // texts are left as they are.
    Acad::ErrorStatus adjustAlignment(AcDbDatabase* db = nullptr);
    // The four corners of the text's box (lower left, lower right, upper
    // right, upper left of the upright text); eInvalidExtents for an empty string.
    Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // The box outline.
    Acad::ErrorStatus getCurvePieces(kx::CurvePieces& pieces) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    void addedToDatabase() override;
    // The text's own fields (not the object's or entity's).
    void copyTextFields(const AcDbText& other);
    // The reference point and the text's axes (unit vectors).
    void frame(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const;

private:
    AcGePoint3d mPosition;
    AcGePoint3d mAlignment;
    AcGeVector3d mNormal{0, 0, 1};
    double mThickness = 0.0;
    double mOblique = 0.0;
    double mRotation = 0.0;
    double mHeight = 0.0;
    double mWidthFactor = 1.0;
    std::wstring mText;
    AcDbObjectId mStyle;
    Adesk::Int16 mGeneration = 0;
    AcDb::TextHorzMode mHorizontal = AcDb::kTextLeft;
    AcDb::TextVertMode mVertical = AcDb::kTextBase;
};

// Attribute flags (DXF 70): 1 invisible, 2 constant, 4 verify, 8 preset.
class AcDbAttributeDefinition : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
    AcDbAttributeDefinition() = default;
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                            const ACHAR* prompt, AcDbObjectId style = AcDbObjectId());
    AcRxObject* clone() const override { return new AcDbAttributeDefinition(*this); }

    ACHAR* tag() const;
    const ACHAR* tagConst() const { return mTag.c_str(); }
    // Tags hold no spaces; eInvalidInput for an empty tag or one with a space.
    Acad::ErrorStatus setTag(const ACHAR* tag);
    ACHAR* prompt() const;
    const ACHAR* promptConst() const { return mPrompt.c_str(); }
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    bool isInvisible() const { return (mFlags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const { return (mFlags & 2) != 0; }
    Acad::ErrorStatus setConstant(bool constant);
    bool isVerifiable() const { return (mFlags & 4) != 0; }
    Acad::ErrorStatus setVerifiable(bool verify);
    bool isPreset() const { return (mFlags & 8) != 0; }
    Acad::ErrorStatus setPreset(bool preset);
    Adesk::UInt16 fieldLength() const { return mFieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
    Adesk::Int16 attributeFlags() const { return mFlags; }
    Acad::ErrorStatus setAttributeFlags(Adesk::Int16 flags);

private:
    std::wstring mTag;
    std::wstring mPrompt;
    Adesk::Int16 mFlags = 0;
    Adesk::UInt16 mFieldLength = 0;
};

class AcDbAttribute : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttribute);
    AcDbAttribute() = default;
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId());
    AcRxObject* clone() const override { return new AcDbAttribute(*this); }

    ACHAR* tag() const;
    const ACHAR* tagConst() const { return mTag.c_str(); }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    bool isInvisible() const { return (mFlags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const { return (mFlags & 2) != 0; }
    bool isVerifiable() const { return (mFlags & 4) != 0; }
    bool isPreset() const { return (mFlags & 8) != 0; }
    Adesk::UInt16 fieldLength() const { return mFieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
    Adesk::Int16 attributeFlags() const { return mFlags; }
    Acad::ErrorStatus setAttributeFlags(Adesk::Int16 flags);
    // Takes the definition's text properties, tag and flags, placed by the
    // block transform of the reference.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                            const AcGeMatrix3d& blockTransform);

private:
    std::wstring mTag;
    Adesk::Int16 mFlags = 0;
    Adesk::UInt16 mFieldLength = 0;
};
