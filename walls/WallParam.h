#pragma once
// WallParam: one wall parameter of a wall conversion, as the wall parameter
// dialog fills it and the wall recognition driver reads it: the wall type
// to give the walls found, the layers (and colours) of their edge lines and
// the admissible widths.

#include "base/AcArray.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "services/PickUpManage.h"
#include "suite/BaseClassLib/KxArray.h"

struct WallParam {
    // A wall type name of the component catalogue ("砼外墙").
    CString m_strTypeName;
    // The edge layers are its layers (GetLayers).
    CPickUpManage m_pickUp{CString()};
    // Colour indexes as decimal texts ("1"); empty: any colour.
    CStringArray m_arrColor;
    // Widths in millimetres as decimal texts ("200").
    CStringArray m_arrWidth;
};

using WallParamArray = KxArray<WallParam*>;

namespace kx::walls {

// A number text as the C runtime's _wtoi reads it: blanks, an optional
// sign, then the leading digits; 0 when there are none. Values beyond an
// int are clamped.
int ReadInt(const CString& text);
// The text of a positive whole number as typed ("240", " 0240 " gives 240);
// 0 for anything else ("", "0", "-5", "24a", "2.5").
int PositiveWidth(const CString& text);
// The widths of the parameter above 0, in list order (others are left out:
// a width of 0 would pair coincident duplicate edges as walls).
AcArray<int> UsableWidths(const WallParam& param);
// The parameter's edge layers without repeats, in order.
CStringArray DistinctLayers(const CPickUpManage& pickUp);
// Texts joined by the separator.
CString Join(const CStringArray& texts, const wchar_t* separator);

} // namespace kx::walls
