#include "db/AcDbText.h"

#include "db/AcDbDatabase.h"
#include "db/DbGeom.h"
#include "db/DbInternal.h"
#include "db/TextMetrics.h"

#include <cwchar>

using namespace kx::geom;

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, L"TEXT", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, L"ATTDEF", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, L"ATTRIB", L"KxDb");

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height,
                   double rotation)
    : mPosition(position), mAlignment(position), mRotation(rotation), mHeight(height),
      mText(text ? text : L""), mStyle(style) {}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
    KX_SET(mPosition, position);
}
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
    KX_SET(mAlignment, point);
}
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
    if (normal.length() == 0)
        return Acad::eInvalidInput;
    KX_SET(mNormal, Unit(normal));
}
Acad::ErrorStatus AcDbText::setThickness(double thickness) {
    KX_SET(mThickness, thickness);
}
Acad::ErrorStatus AcDbText::setOblique(double angle) {
    // The host allows slants within 85 degrees either way.
    const double a = std::remainder(angle, kTwoPi);
    if (std::fabs(a) > 85.0 * kPi / 180.0 + 1e-12)
        return Acad::eInvalidInput;
    KX_SET(mOblique, angle);
}
Acad::ErrorStatus AcDbText::setRotation(double angle) {
    KX_SET(mRotation, angle);
}
Acad::ErrorStatus AcDbText::setHeight(double height) {
    if (!(height >= 0))
        return Acad::eInvalidInput;
    KX_SET(mHeight, height);
}
Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
    if (!(factor > 0))
        return Acad::eInvalidInput;
    KX_SET(mWidthFactor, factor);
}
ACHAR* AcDbText::textString() const {
    return acutNewString(mText.c_str());
}
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
    KX_SET(mText, text ? text : L"");
}
Acad::ErrorStatus AcDbText::setTextString(std::wstring_view text) {
    KX_SET(mText, std::wstring(text));
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
    KX_SET(mStyle, style);
}
Acad::ErrorStatus AcDbText::mirrorInX(bool mirror) {
    KX_SET(mGeneration, static_cast<Adesk::Int16>(mirror ? (mGeneration | 2) : (mGeneration & ~2)));
}
Acad::ErrorStatus AcDbText::mirrorInY(bool mirror) {
    KX_SET(mGeneration, static_cast<Adesk::Int16>(mirror ? (mGeneration | 4) : (mGeneration & ~4)));
}
Acad::ErrorStatus AcDbText::setGenerationFlags(Adesk::Int16 flags) {
    KX_SET(mGeneration, flags);
}
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit)
        return Acad::eInvalidInput;
    KX_SET(mHorizontal, mode);
}
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop)
        return Acad::eInvalidInput;
    KX_SET(mVertical, mode);
}

void AcDbText::copyTextFields(const AcDbText& o) {
    mPosition = o.mPosition;
    mAlignment = o.mAlignment;
    mNormal = o.mNormal;
    mThickness = o.mThickness;
    mOblique = o.mOblique;
    mRotation = o.mRotation;
    mHeight = o.mHeight;
    mWidthFactor = o.mWidthFactor;
    mText = o.mText;
    mStyle = o.mStyle;
    mGeneration = o.mGeneration;
    mHorizontal = o.mHorizontal;
    mVertical = o.mVertical;
}

void AcDbText::frame(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const {
    const bool fitted = mHorizontal == AcDb::kTextAlign || mHorizontal == AcDb::kTextFit;
    origin = kx::text::UsesPosition(mHorizontal, mVertical) ? mPosition : mAlignment;
    xAxis = OcsDirection(mNormal, mRotation);
    if (fitted) {
        AcGeVector3d d = mAlignment - mPosition;
        d -= mNormal * d.dotProduct(mNormal);
        if (d.length() > 0)
            xAxis = d / d.length();
    }
    yAxis = mNormal.crossProduct(xAxis);
}

namespace {
double alignLength(const AcGePoint3d& p, const AcGePoint3d& a, const AcGeVector3d& n) {
    AcGeVector3d d = a - p;
    d -= n * d.dotProduct(n);
    return d.length();
}
} // namespace

Acad::ErrorStatus AcDbText::getBoundingPoints(AcGePoint3dArray& points) const {
    const std::wstring shown = kx::text::DisplayedText(mText);
    if (shown.empty())
        return Acad::eInvalidExtents;
    kx::text::TextLayoutInput in;
    in.displayed = shown;
    in.height = mHeight;
    in.widthFactor = mWidthFactor;
    in.oblique = mOblique;
    in.horizontalMode = mHorizontal;
    in.verticalMode = mVertical;
    in.mirrorX = isMirroredInX();
    in.mirrorY = isMirroredInY();
    in.alignLength = alignLength(mPosition, mAlignment, mNormal);
    const kx::text::TextBox box = kx::text::LayoutText(in);
    AcGePoint3d o;
    AcGeVector3d x, y;
    frame(o, x, y);
    for (int k = 0; k < 4; ++k)
        points.append(o + x * box.x[k] + y * box.y[k]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
    AcGePoint3dArray pts;
    if (Acad::ErrorStatus es = getBoundingPoints(pts); es != Acad::eOk)
        return es;
    extents = AcDbExtents();
    for (const AcGePoint3d& p : pts) {
        extents.addPoint(p);
        if (mThickness != 0)
            extents.addPoint(p + mNormal * mThickness);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getCurvePieces(kx::CurvePieces& pieces) const {
    AcGePoint3dArray pts;
    if (Acad::ErrorStatus es = getBoundingPoints(pts); es != Acad::eOk)
        return es;
    for (int k = 0; k < 4; ++k)
        pieces.push_back(kx::CurvePiece::segment(pts[k], pts[(k + 1) % 4]));
    return Acad::eOk;
}

void AcDbText::getEcs(AcGeMatrix3d& retVal) const {
    retVal = AcGeMatrix3d::planeToWorld(mNormal);
}

Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform) {
    const AcGeVector3d x = OcsDirection(mNormal, mRotation);
    const AcGeVector3d y = mNormal.crossProduct(x);
    const AcGeVector3d x2 = xform * x, y2 = xform * y;
    const AcGeVector3d n2 = TransformNormal(xform, mNormal);
    AcGeVector3d d = Unit(x2, AcGeVector3d(1, 0, 0));
    if (IsMirroring(xform)) {
        // A mirrored text reads backwards along the mirrored baseline.
        mGeneration = static_cast<Adesk::Int16>(mGeneration ^ 2);
        d = -d;
    }
    const double thicknessScale = (xform * mNormal).length();
    const double sx = x2.length();
    const double sy = (y2 - Unit(x2) * y2.dotProduct(Unit(x2))).length();
    mPosition = xform * mPosition;
    mAlignment = xform * mAlignment;
    mNormal = n2;
    mRotation = OcsAngle(n2, d - n2 * d.dotProduct(n2));
    if (sy > 0) {
        mHeight *= sy;
        mWidthFactor *= sx / sy;
    }
    mThickness *= thicknessScale;
    return Acad::eOk;
}

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db) {
    mStyle = db->textstyle();
    if (mHeight <= 0)
        mHeight = db->textsize();
}

void AcDbText::addedToDatabase() {
    AcDbEntity::addedToDatabase();
    if (mStyle.isNull() || mStyle.database() != database())
        mStyle = database()->textstyle();
}

Acad::ErrorStatus AcDbText::adjustAlignment(AcDbDatabase*) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    if (isDefaultAlignment() || mHorizontal == AcDb::kTextAlign || mHorizontal == AcDb::kTextFit)
        return Acad::eOk;
    const std::wstring shown = kx::text::DisplayedText(mText);
    kx::text::TextLayoutInput in;
    in.displayed = shown;
    in.height = mHeight;
    in.widthFactor = mWidthFactor;
    in.horizontalMode = mHorizontal;
    in.verticalMode = mVertical;
    const kx::text::TextBox box = kx::text::LayoutText(in);
    // The start of the baseline: the box's lower left before slant and mirroring.
    double lx = box.x[0], ly = box.y[0];
    if (isMirroredInX())
        lx = -lx;
    if (isMirroredInY())
        ly = -ly;
    AcGePoint3d o;
    AcGeVector3d x, y;
    frame(o, x, y);
    mPosition = o + x * lx + y * ly;
    return Acad::eOk;
}

void AcDbText::collectReferences(kx::ReferenceCollector& refs) const {
    AcDbEntity::collectReferences(refs);
    refs.add(mStyle);
}

void AcDbText::remapReferences(const kx::IdRemap& map) {
    AcDbEntity::remapReferences(map);
    mStyle = map(mStyle);
}

// Attribute definitions and attributes -------------------------------------------

namespace {
bool validTag(const ACHAR* tag) {
    return tag && *tag && !std::wcschr(tag, L' ');
}
} // namespace

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text,
                                                 const ACHAR* tag, const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), mTag(tag ? tag : L""), mPrompt(prompt ? prompt : L"") {}

ACHAR* AcDbAttributeDefinition::tag() const {
    return acutNewString(mTag.c_str());
}
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
    if (!validTag(tag))
        return Acad::eInvalidInput;
    KX_SET(mTag, tag);
}
ACHAR* AcDbAttributeDefinition::prompt() const {
    return acutNewString(mPrompt.c_str());
}
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
    KX_SET(mPrompt, prompt ? prompt : L"");
}

#define KX_SET_FLAG(bit, on)                                                                                 \
    KX_SET(mFlags, static_cast<Adesk::Int16>((on) ? (mFlags | (bit)) : (mFlags & ~(bit))))

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool invisible) {
    KX_SET_FLAG(1, invisible);
}
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool constant) {
    KX_SET_FLAG(2, constant);
}
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool verify) {
    KX_SET_FLAG(4, verify);
}
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool preset) {
    KX_SET_FLAG(8, preset);
}
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
    KX_SET(mFieldLength, length);
}
Acad::ErrorStatus AcDbAttributeDefinition::setAttributeFlags(Adesk::Int16 flags) {
    KX_SET(mFlags, flags);
}

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                             AcDbObjectId style)
    : AcDbText(position, text, style), mTag(tag ? tag : L"") {}

ACHAR* AcDbAttribute::tag() const {
    return acutNewString(mTag.c_str());
}
Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
    if (!validTag(tag))
        return Acad::eInvalidInput;
    KX_SET(mTag, tag);
}
Acad::ErrorStatus AcDbAttribute::setInvisible(bool invisible) {
    KX_SET_FLAG(1, invisible);
}
Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length) {
    KX_SET(mFieldLength, length);
}
Acad::ErrorStatus AcDbAttribute::setAttributeFlags(Adesk::Int16 flags) {
    KX_SET(mFlags, flags);
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform) {
    if (!definition)
        return Acad::eNullObjectPointer;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    copyTextFields(*definition);
    setPropertiesFrom(definition);
    mTag = definition->tagConst();
    mFlags = definition->attributeFlags();
    mFieldLength = definition->fieldLength();
    return AcDbText::subTransformBy(blockTransform);
}
