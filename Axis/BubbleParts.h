#pragma once
// Pieces of bubbles that the circle-and-text search and the block bubble
// searches share: a text made from an attribute, a circle from a nearly
// round ellipse, and a block reference's attributes.

#include "base/Adesk.h"

class AcDbAttribute;
class AcDbBlockReference;
class AcDbCircle;
class AcDbEllipse;
class AcDbObject;
class AcDbText;

namespace kx::axis {

// An ellipse this round or rounder is not a bubble circle.
inline constexpr double kEllipseRatio = 0.8;

// A free-standing text showing `string` with the placement, style and
// properties of a text-like entity (an attribute or its definition).
AcDbText* TextLike(const AcDbText* source, const ACHAR* string);

// A circle drawn as a nearly round ellipse: its centre, and the length of
// its major axis as radius; null for a flatter one.
AcDbCircle* CircleOfEllipse(const AcDbEllipse* ellipse);

// How many attributes the reference holds (erased ones left out).
int CountAttributes(const AcDbBlockReference* reference);

// The reference's first attribute, open for read while this lives; null
// when it has none, or the first cannot be opened or is no attribute. A
// reference that is in no database holds its attributes itself.
class FirstAttribute {
public:
    explicit FirstAttribute(const AcDbBlockReference* reference);
    ~FirstAttribute();
    FirstAttribute(const FirstAttribute&) = delete;
    FirstAttribute& operator=(const FirstAttribute&) = delete;

    const AcDbAttribute* get() const { return m_attribute; }
    explicit operator bool() const { return m_attribute != nullptr; }

private:
    AcDbObject* m_opened = nullptr;
    const AcDbAttribute* m_attribute = nullptr;
};

} // namespace kx::axis
