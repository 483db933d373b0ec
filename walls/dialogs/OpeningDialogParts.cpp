/*
 * Shared steps of the opening dialogs, written as statics that keep no state: the caller passes in
 * its own controls, selection set and pick-up, and the changes land in those.
 */
#include "walls/dialogs/OpeningDialogParts.h"

#include "services/RecogniseComFun.h"

namespace kx::walls {

void OpeningDialogParts::InitRange(CComboBox& combo, CRecogniseSelSet& sel) {
    if (combo.GetCount() == 0)
        combo.AddString(L"整个图形");
    combo.SetCurSel(0);
    sel.SetSelType(CRecogniseSelSet::kSelAll);
}

void OpeningDialogParts::ApplyRange(const CComboBox& combo, CRecogniseSelSet& sel) {
    CRecogniseComFun::SetRangeFromCombo(sel, combo);
}

void OpeningDialogParts::PickRange(CAcUiDialog& dialog, CComboBox& combo, CRecogniseSelSet& sel) {
    // Typed values go into the dialog's members first, because the UpdateData(FALSE) after a
    // successful selection rewrites the controls from them; if validation refuses the input, the
    // editor command is not started.
    if (!dialog.UpdateData(TRUE))
        return;
    dialog.BeginEditorCommand();
    if (CRecogniseComFun::SelRange(sel, combo))
        dialog.UpdateData(FALSE);
    dialog.CompleteEditorCommand();
}

void OpeningDialogParts::ShowLayers(CListBox& list, const CPickUpManage& pickUp) {
    list.ResetContent();
    CPickUpManage::SetPickLayers(list, pickUp);
}

void OpeningDialogParts::PickLayers(CAcUiDialog& dialog, CListBox& list, CPickUpManage& pickUp,
                                    const wchar_t* prompt) {
    dialog.BeginEditorCommand();
    CPickUpManage::PickEntity(list, pickUp, prompt);
    dialog.CompleteEditorCommand();
}

void OpeningDialogParts::DeleteLayers(CListBox& list, CPickUpManage& pickUp, CButton& del) {
    CPickUpManage::DeleteCurSelLayer(list, pickUp);
    CPickUpManage::SetDelButtonState(list, del);
}

} // namespace kx::walls
