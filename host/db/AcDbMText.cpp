#include "db/AcDbMText.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "db/DbGeom.h"
#include "db/DbInternal.h"
#include "db/TextMetrics.h"

using namespace kx::geom;

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, L"MTEXT", L"KxDb");

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& point) {
    KX_SET(mLocation, point);
}
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
    if (normal.length() == 0)
        return Acad::eInvalidInput;
    KX_SET(mNormal, Unit(normal));
}

void AcDbMText::axes(AcGeVector3d& x, AcGeVector3d& y) const {
    AcGeVector3d d = mDirection - mNormal * mDirection.dotProduct(mNormal);
    if (d.length() == 0)
        d = OcsDirection(mNormal, 0.0);
    x = Unit(d);
    y = mNormal.crossProduct(x);
}

AcGeVector3d AcDbMText::direction() const {
    AcGeVector3d x, y;
    axes(x, y);
    return x;
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction) {
    if (direction.length() == 0)
        return Acad::eInvalidInput;
    KX_SET(mDirection, Unit(direction));
}

double AcDbMText::rotation() const {
    return OcsAngle(mNormal, direction());
}
Acad::ErrorStatus AcDbMText::setRotation(double angle) {
    KX_SET(mDirection, OcsDirection(mNormal, angle));
}
Acad::ErrorStatus AcDbMText::setWidth(double width) {
    if (!(width >= 0))
        return Acad::eInvalidInput;
    KX_SET(mWidth, width);
}
double AcDbMText::height() const {
    return mDefinedHeight > 0 ? mDefinedHeight : actualHeight();
}
Acad::ErrorStatus AcDbMText::setHeight(double height) {
    if (!(height >= 0))
        return Acad::eInvalidInput;
    KX_SET(mDefinedHeight, height);
}
Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
    if (!(height > 0))
        return Acad::eInvalidInput;
    KX_SET(mTextHeight, height);
}
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
    if (attachment < kTopLeft || attachment > kBottomRight)
        return Acad::eInvalidInput;
    KX_SET(mAttachment, attachment);
}
Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection flow) {
    KX_SET(mFlow, flow);
}
ACHAR* AcDbMText::contents() const {
    return acutNewString(mContents.c_str());
}
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
    KX_SET(mContents, text ? text : L"");
}
Acad::ErrorStatus AcDbMText::setContents(std::wstring_view text) {
    KX_SET(mContents, std::wstring(text));
}
ACHAR* AcDbMText::text() const {
    return acutNewString(kx::text::PlainMText(mContents).c_str());
}
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) {
    KX_SET(mStyle, style);
}
Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor) {
    if (!(factor >= 0.25 && factor <= 4.0))
        return Acad::eInvalidInput;
    KX_SET(mLineSpacing, factor);
}
Acad::ErrorStatus AcDbMText::setLineSpacingStyle(LineSpacingStyle style) {
    KX_SET(mLineSpacingStyle, style);
}

double AcDbMText::actualHeight() const {
    return kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing).frameHeight;
}

double AcDbMText::actualWidth() const {
    return kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing).contentWidth;
}

Acad::ErrorStatus AcDbMText::setAttachmentMovingLocation(AttachmentPoint attachment) {
    if (attachment < kTopLeft || attachment > kBottomRight)
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    const auto layout = kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing);
    double dx = 0, dy = 0;
    kx::text::AttachmentShift(layout, mAttachment, attachment, dx, dy);
    AcGeVector3d x, y;
    axes(x, y);
    mLocation += x * dx + y * dy;
    mAttachment = attachment;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getBoundingPoints(AcGePoint3dArray& points) const {
    const auto layout = kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing);
    AcGeVector3d x, y;
    axes(x, y);
    const AcGePoint3d tl = mLocation + x * layout.frameLeft + y * layout.frameTop;
    points.append(tl);
    points.append(tl + x * layout.frameWidth);
    points.append(tl - y * layout.frameHeight);
    points.append(tl + x * layout.frameWidth - y * layout.frameHeight);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const {
    const auto layout = kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing);
    AcGeVector3d x, y;
    axes(x, y);
    AcDbExtents ext;
    for (const kx::text::MTextLine& line : layout.lines) {
        if (line.runs.empty() || line.width <= 0)
            continue;
        for (double dx : {line.x, line.x + line.width})
            for (double dy : {line.baseline, line.baseline + line.height})
                ext.addPoint(mLocation + x * dx + y * dy);
    }
    if (!ext.isValidExtents())
        return Acad::eInvalidExtents;
    extents = ext;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::explode(AcDbVoidPtrArray& entitySet) const {
    const auto layout = kx::text::LayoutMText(mContents, mTextHeight, mWidth, mAttachment, mLineSpacing);
    AcGeVector3d x, y;
    axes(x, y);
    const double rot = rotation();
    for (const kx::text::MTextLine& line : layout.lines) {
        for (const kx::text::MTextRun& run : line.runs) {
            if (run.text.find_first_not_of(L' ') == std::wstring::npos)
                continue;
            auto* t = new AcDbText;
            t->setPropertiesFrom(this);
            t->setNormal(mNormal);
            t->setPosition(mLocation + x * (line.x + run.x) + y * line.baseline);
            t->setAlignmentPoint(t->position());
            t->setTextString(run.text.c_str());
            t->setHeight(run.format.height);
            t->setWidthFactor(run.format.widthFactor);
            t->setOblique(run.format.oblique);
            t->setRotation(rot);
            t->setTextStyle(mStyle);
            if (run.format.trueColor >= 0) {
                AcCmColor c;
                c.setRGB(static_cast<Adesk::UInt32>(run.format.trueColor));
                t->setColor(c);
            } else if (run.format.colorIndex >= 0) {
                t->setColorIndex(static_cast<Adesk::UInt16>(run.format.colorIndex));
            }
            entitySet.append(t);
        }
    }
    return Acad::eOk;
}

void AcDbMText::getEcs(AcGeMatrix3d& retVal) const {
    retVal = AcGeMatrix3d::planeToWorld(mNormal);
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform) {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d x2 = xform * x, y2 = xform * y;
    const double sx = x2.length();
    const double sy = (y2 - Unit(x2) * y2.dotProduct(Unit(x2))).length();
    int attachment = mAttachment;
    if (IsMirroring(xform)) {
        // Stay readable: turn back whichever axis keeps "up" nearer to before.
        const int col = (attachment - 1) % 3, row = (attachment - 1) / 3;
        if (y2.dotProduct(y) >= -y2.dotProduct(y)) {
            x2 = -x2;
            attachment = row * 3 + (2 - col) + 1;
        } else {
            attachment = (2 - row) * 3 + col + 1;
        }
    }
    mLocation = xform * mLocation;
    mNormal = TransformNormal(xform, mNormal);
    mDirection = Unit(x2);
    mAttachment = static_cast<AttachmentPoint>(attachment);
    if (sy > 0) {
        mTextHeight *= sy;
        mDefinedHeight *= sy;
    }
    mWidth *= sx;
    return Acad::eOk;
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db) {
    mStyle = db->textstyle();
    mTextHeight = db->textsize();
}

void AcDbMText::addedToDatabase() {
    AcDbEntity::addedToDatabase();
    if (mStyle.isNull() || mStyle.database() != database())
        mStyle = database()->textstyle();
}

void AcDbMText::collectReferences(kx::ReferenceCollector& refs) const {
    AcDbEntity::collectReferences(refs);
    refs.add(mStyle);
}

void AcDbMText::remapReferences(const kx::IdRemap& map) {
    AcDbEntity::remapReferences(map);
    mStyle = map(mStyle);
}
