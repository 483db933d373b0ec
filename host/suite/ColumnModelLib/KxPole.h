#pragma once
// Columns of the model: CKxAcPole entities in the working database on the
// column layer, each the outline of its section placed at an insertion point.
//
// The section comes from the column type in the project store (its section
// outline, relative to the insertion point; or, without one, a width by
// length rectangle from its parameters), or is given with the call. A round
// section is two vertices with bulges 1 and -1, the circle through both
// (IsRoundSection): the column is drawn as that circle and its size is the
// diameter and 0; otherwise the section's width and height. Types must be column types of the
// project (201-204, 503, 504, 512); an unknown type, a section without area or
// arrays of different lengths create nothing.
//
// Flag: bit 1 marks a column whose outline differs from its type's section
// (it is drawn in red, colour 1, for review); the flag is kept with the column.

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"

#include <functional>
#include <vector>

// Creates columns placed by a matrix each (the transformation of the section
// placed at its point), or of a section given with the call. Between
// GetPoleDatas and Release it knows the columns that were in the drawing
// before: a new column at the place of one of them (insertion points closer
// than half the smaller size) replaces it.
class CPoleBuilder {
public:
    CPoleBuilder() = default;
    ~CPoleBuilder() = default;
    CPoleBuilder(const CPoleBuilder&) = delete;
    CPoleBuilder& operator=(const CPoleBuilder&) = delete;

    // Loads the columns of the working database; returns their number.
    int GetPoleDatas();
    void Release();
    bool HasPoleDatas() const { return m_loaded; }

    // Returns the number created; their ids are appended.
    int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGeMatrix3d>& matrices,
                   AcArray<AcDbObjectId>& ids, int flag);
    // Columns of a section given here (as KxPole's section form), each
    // replacing a loaded one at its place as the matrix form does.
    int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& sectionPoints,
                   const AcArray<double>& sectionBulges, AcArray<AcDbObjectId>& ids, int flag);

private:
    int PlaceAll(const AcArray<AcGePoint3d>& points, double newSize, AcArray<AcDbObjectId>& ids,
                 const std::function<AcDbObjectId(int)>& make);

    struct Existing {
        AcDbObjectId id;
        AcGePoint3d at;
        double size = 0;
    };
    bool m_loaded = false;
    std::vector<Existing> m_existing;
};

namespace KxPole {

enum Flag { kMarked = 1 };

// Columns of a section given here (points relative to the insertion point, one bulge each).
int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& sectionPoints,
               const AcArray<double>& sectionBulges, AcArray<AcDbObjectId>& ids, int flag);
// Columns of the type's section.
int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids, int flag);
// One column; non-zero when created.
int CreatePole(int typeId, const AcGePoint3d& point, AcDbObjectId& id, int flag);
// Every column of the working database; returns their number.
int SelAllPole(AcArray<AcDbObjectId>& ids);
// The largest section outline of a column as drawn (world points, one bulge
// each); non-zero on success. A column here has one section.
int GetMaxJm(AcDbObjectId id, AcArray<AcGePoint3d>& points, AcArray<double>& bulges);

} // namespace KxPole
