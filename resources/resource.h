#pragma once
// Ids of the module's resources. A dialog template or menu is the file
// "<id>_<Name>.dlg" or "<id>_<Name>.menu" in this folder; a string is a line
// of strings.txt.
//
// Templates and menus keep the ids they were specified with (200-299), and
// so do the controls of a specified template (ids below 1000, 1221-1240,
// 1338-1345, 5326). Every other id a module folder adds, a control of its
// own, a string, a template of its own, comes from that folder's range
// below, so that dialogs and strings added by different folders never
// collide. Name each id here (strings) or at the top of the dialog's source
// (controls); a folder that fills its range takes the next free hundred
// after 2399 and says so here.
//
//   1000-1099  app/        the module frame
//   1100-1199  gateway/
//   1200-1399  (kept clear: the controls of specified templates)
//   1400-1499  services/
//   1500-1599  geometry/
//   1600-1699  pairs/
//   1700-1799  Axis/
//   1800-1899  columns/
//   1900-1999  walls/
//   2000-2099  beams/
//   2100-2199  slabs/
//   2200-2299  schedules/
//   2300-2399  tools/
//
// Tests use 9000 and up for templates of their own (tests/fixtures/*/resources).

#include "base/WinTypes.h"

namespace kx::res {

// The ranges above, for the tests that check the ids in use.
struct IdRange {
    const char* folder;
    UINT first, last;
};
inline constexpr IdRange kFolderIds[] = {
    {"app", 1000, 1099},   {"gateway", 1100, 1199}, {"services", 1400, 1499},  {"geometry", 1500, 1599},
    {"pairs", 1600, 1699}, {"Axis", 1700, 1799},    {"columns", 1800, 1899},   {"walls", 1900, 1999},
    {"beams", 2000, 2099}, {"slabs", 2100, 2199},   {"schedules", 2200, 2299}, {"tools", 2300, 2399},
};

} // namespace kx::res

// ------------------------------------------------------------------- app/

// "%s": the command's name.
constexpr UINT IDS_KX_COMMAND_NOT_AVAILABLE = 1001;
// "%s": the window class.
constexpr UINT IDS_KX_WINDOW_CLASS_FAILED = 1002;
