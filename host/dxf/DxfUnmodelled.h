#pragma once
// What the reader makes of an entity kind that no codec reads:
// - a built-in kind (LEADER, WIPEOUT, a POLYLINE mesh, ...) is an
//   AcDbUnmodelledEntity of its own class name ("AcDbLeader");
// - a kind whose class a loaded module registered with that DXF name is an
//   object of that class;
// - anything else (a custom class no loaded module registers, a proxy) is an
//   AcDbZombieEntity, an entity of a missing application.
// All three keep their groups and are written back as they came.

#include <string_view>

class AcRxClass;

namespace kx::dxf {

// The host class name of a built-in kind the database does not model; null
// for any other DXF name. `polylineFlags` are a POLYLINE's group 70.
const wchar_t* UnmodelledClassName(std::string_view dxfName, int polylineFlags);
// The class a loaded module registered for the DXF name (one that makes
// entities); null when there is none.
AcRxClass* ModuleClassFor(std::string_view dxfName);

// The note that marks an entity of a module's class kept whole as read.
inline constexpr std::string_view kKeptWholeNote = "kx:kept whole";

} // namespace kx::dxf
