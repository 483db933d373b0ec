/*
 * Builds the loose parts of a bubble from drawing entities and reads a block reference's
 * attributes without changing the reference. Texts and circles made here are new entities that the
 * caller must delete. FirstAttribute instead lends an attribute that is valid only during its own
 * lifetime, so callers copy what they need before it goes.
 */
#include "Axis/BubbleParts.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbText.h"

#include <memory>

namespace kx::axis {

AcDbText* TextLike(const AcDbText* source, const ACHAR* string) {
    auto* text = new AcDbText;
    text->setTextString(string);
    text->setTextStyle(source->textStyle());
    text->setWidthFactor(source->widthFactor());
    text->setVerticalMode(source->verticalMode());
    text->setThickness(source->thickness());
    text->setOblique(source->oblique());
    text->setNormal(source->normal());
    text->setHorizontalMode(source->horizontalMode());
    text->setAlignmentPoint(source->alignmentPoint());
    text->mirrorInX(source->isMirroredInX());
    text->mirrorInY(source->isMirroredInY());
    text->setHeight(source->height());
    text->setPosition(source->position());
    text->setRotation(source->rotation());
    text->setPropertiesFrom(source, true);
    return text;
}

AcDbCircle* CircleOfEllipse(const AcDbEllipse* ellipse) {
    // The limit itself fails: ratio 0.8 gives null, while 0.81 with a major half-axis of 100 gives
    // a circle of radius 100.
    if (!(ellipse->radiusRatio() > kEllipseRatio))
        return nullptr;
    return new AcDbCircle(ellipse->center(), AcGeVector3d::kZAxis, ellipse->majorAxis().length());
}

int CountAttributes(const AcDbBlockReference* reference) {
    std::unique_ptr<AcDbObjectIterator> it(reference ? reference->attributeIterator() : nullptr);
    int count = 0;
    if (it)
        for (it->start(); !it->done(); it->step())
            ++count;
    return count;
}

FirstAttribute::FirstAttribute(const AcDbBlockReference* reference) {
    std::unique_ptr<AcDbObjectIterator> it(reference ? reference->attributeIterator() : nullptr);
    if (!it)
        return;
    it->start();
    if (it->done())
        return;
    // A null id marks an attribute still owned by its reference, so m_opened stays null and the
    // destructor closes nothing.
    if (it->objectId().isNull()) {
        m_attribute = AcDbAttribute::cast(it->entity());
        return;
    }
    if (acdbOpenObject(m_opened, it->objectId(), AcDb::kForRead) != Acad::eOk) {
        m_opened = nullptr;
        return;
    }
    // If the cast fails, m_attribute is null but m_opened is kept, so the object still gets
    // closed.
    m_attribute = AcDbAttribute::cast(m_opened);
}

FirstAttribute::~FirstAttribute() {
    if (m_opened)
        m_opened->close();
}

} // namespace kx::axis
