#pragma once
// Operations on a whole drawing.

#include "ge/AcGeMatrix3d.h"

class AcDbDatabase;

class DwgAct {
public:
    virtual ~DwgAct() = default;

    // Applies the transformation to every entity of the database's model
    // space (null: the working database), those on locked layers too; the
    // layers are locked again afterwards. Returns the number of entities
    // moved; notMoved, when given, receives the number of those that cannot
    // be transformed (kinds kept only as read) or could not be opened.
    static int TransformDwg(const AcGeMatrix3d& xform, AcDbDatabase* db = nullptr, int* notMoved = nullptr);
};
