#pragma once
// "ZHYT"/"SBYT" (balconies, 801) and "ZHYP"/"SBYP" (canopies, 802): the
// user selects the curves of an outline; the largest closed area they
// enclose becomes the component's outline, shown as red segments from which
// the user picks the sides that lie against a wall. The component type gets
// a new name of its kind, is registered with its outline and the kinds of
// its sides, and is placed at the outline's first vertex.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class AcDbPolyline;

class CScatterTrans {
public:
    virtual ~CScatterTrans() = default;

    // True when a component was placed.
    static bool DoTrans(int typeCode);
    // The largest closed area the curves enclose (the first of equal ones),
    // in its standard form: a new closed polyline the caller deletes, or null.
    static AcDbPolyline* GetOuterLoop(const AcDbObjectIdArray& ids);
};
