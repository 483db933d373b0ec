#pragma once
// What the door and window dialogs share: their range combo and "sel"
// button, and the layer lists with their pick and delete buttons.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

namespace kx::walls {

class OpeningDialogParts {
public:
    // The combo on its whole-drawing item (added when the template has none).
    static void InitRange(CComboBox& combo, CRecogniseSelSet& sel);
    // Item 1 ("当前选择") selects the picked objects, any other the drawing.
    static void ApplyRange(const CComboBox& combo, CRecogniseSelSet& sel);
    // "sel": the objects of the range picked with the dialog suspended.
    static void PickRange(CAcUiDialog& dialog, CComboBox& combo, CRecogniseSelSet& sel);
    // The pick list's layers, listed afresh.
    static void ShowLayers(CListBox& list, const CPickUpManage& pickUp);
    // "提取": layers picked with the dialog suspended.
    static void PickLayers(CAcUiDialog& dialog, CListBox& list, CPickUpManage& pickUp, const wchar_t* prompt);
    // "删除": the selected layers go; the delete button follows the selection.
    static void DeleteLayers(CListBox& list, CPickUpManage& pickUp, CButton& del);
};

} // namespace kx::walls
