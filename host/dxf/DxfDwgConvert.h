#pragma once
// DWG drawings read through a converter program. The database's readDwgFile
// (and dxfIn) come here for a file with a DWG signature: the converter runs
// as `PROGRAM IN.dwg OUT.dxf`, without a shell, with standard input closed,
// in a folder of its own that only the user can enter, and is stopped when
// it runs past its time; its DXF is then read as any other. Opening a
// drawing in kxcad does not convert: a DWG given there is refused.
//
// Settings (environment):
// - KX_DWG_CONVERTER: the program. Empty: no conversion. Unset: kx-dwg2dxf
//   in the host's bin folder (beside kxcad), when it is there.
// - KX_DWG_CONVERTER_TIMEOUT: seconds it may run (default 120).

#include "base/AcadErrorStatus.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::dxf {

// The converter the settings name; empty when there is none.
std::filesystem::path DwgConverter();

// The version a DWG file's signature names, as users know it:
// "AutoCAD 2004/2005/2006 (AC1018)"; the signature itself when unknown.
std::wstring DwgVersionName(std::string_view bytes);

// Converts the DWG file into DXF bytes. On failure `message` says, in the
// host's language, why (no converter, the converter failed or ran too long)
// and what the user can do.
Acad::ErrorStatus ConvertDwg(const std::filesystem::path& dwg, std::string_view signature, std::string& dxf,
                             std::wstring& message);

} // namespace kx::dxf
