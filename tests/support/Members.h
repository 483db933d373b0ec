#pragma once
// Members of the model made through the suite's model libraries in the
// working database, as an earlier conversion leaves them: walls, beams,
// columns and slabs of component types registered beforehand. Each gives
// the new entity's id, null when the library refused it.
//
//   kxtest::ScopedDrawing drawing;           // the working database
//   kxtest::Column(columnType, AcGePoint3d(0, 0, 0), 500);

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

#include <vector>

namespace kxtest {

// A wall along its centre (bulge 0 straight, else tan(sweep / 4)).
AcDbObjectId Wall(int type, const AcGePoint3d& begin, const AcGePoint3d& end, double bulge = 0.0);
AcDbObjectId Beam(int type, const AcGePoint3d& begin, const AcGePoint3d& end, double bulge = 0.0);
// A square column of the size centred on the point.
AcDbObjectId Column(int type, const AcGePoint3d& at, double size);
AcDbObjectId Slab(int type, const std::vector<AcGePoint3d>& corners);

} // namespace kxtest
