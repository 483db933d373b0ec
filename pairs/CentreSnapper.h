#pragma once
// The seam through which the line-pair search moves the centres it finds
// onto a corrected grid. The search asks the snapper in force once whether
// it has a grid to snap to, and then, record by record, to move the two
// ends of each centre; a centre is changed only when the snapper answers
// true. The snapper in force until one is installed has no grid, so centres
// stay where they were found.

#include "ge/AcGePoint3d.h"

namespace kx::pairs {

class ICentreSnapper {
public:
    virtual ~ICentreSnapper() = default;
    // Reads what it snaps to; false when there is no corrected grid (the
    // search then asks nothing more).
    virtual bool PrepareGrid() = 0;
    // Moves the ends in place; true when the moved ends are to be used.
    virtual bool SnapLine(AcGePoint3d& start, AcGePoint3d& end) = 0;
};

// The installed snapper, else the one without a grid.
ICentreSnapper& CentreSnapper();
// Puts a snapper in force (null: the one without a grid) and returns the one
// it replaces (null when that was the one without a grid). The caller keeps
// ownership and keeps the snapper alive while it is in force.
ICentreSnapper* InstallCentreSnapper(ICentreSnapper* snapper);

} // namespace kx::pairs
