#pragma once
// The grid conversion dialog (template 200, "识别轴网"): the layers of the
// bubbles and of the axis lines (picked from the drawing), the range (the
// whole drawing or the objects picked), and the floors the converted grid
// is copied to. "转化" converts, keeps the layers in the project's
// "PublicGJ.ini" under "ZHZW" and copies the current floor's grid into the
// chosen floors' drawings.
//
// The command singleton holds one dialog from the first "SBZW" to unload,
// so the pickers, the floors chosen and the recogniser keep their contents
// between commands; a list left empty at a showing is read back from
// "ZHZW". The first conversion clears the adjust flag of CAxisSet for good.

#include "Axis/AxisRecognise.h"

#include "mfc/AdUi.h"
#include "mfc/Collections.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class AcDbDatabase;

class CTransAxisDlg : public CAcUiDialog {
public:
    enum { IDD = 200 };

    explicit CTransAxisDlg(CWnd* parent = nullptr);
    // Its members, in reverse order, and the dialog.
    ~CTransAxisDlg() override = default;

    CPickUpManage& GetSymbolPicker() { return m_pickSymbol; }
    CPickUpManage& GetLinePicker() { return m_pickLine; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    CAxisRecognise& GetRecognise() { return m_recognise; }
    const CUIntArray& GetFloorIds() const { return m_floorIds; }
    void SetFloorIds(const CUIntArray& ids);
    int GetCurFloorId() const { return m_nCurFloorId; }

    // The "ZHZW" settings: the layers of each picker, each followed by "|"
    // (a "|" or "\" inside a name, as in "XREF|AXIS", escaped by "\").
    static CString JoinLayers(const CStringArray& layers);
    static CStringArray SplitLayers(const CString& value);

    // The copy of the current floor's grid into the chosen floors (after a
    // conversion).
    void CopyToFloors();
    // The grid's objects of the database (on its three layers), appended
    // unless the list holds them already.
    static void GetGridObjectIds(AcDbDatabase* db, AcDbObjectIdArray& ids);
    // Makes the extension dictionaries of the objects carry their contents
    // along when they are cloned.
    static void HardenExtensionDictionaries(const AcDbObjectIdArray& ids);
    // The target's grid replaced by clones of the grid ids of the source,
    // then saved; 1 on success. Nothing of the target's grid is erased
    // unless the clones are all in.
    int CopyToFloor(AcDbDatabase* source, const AcDbObjectIdArray& gridIds, int floorId,
                    AcDbDatabase* target);
    // 1 when the floor's drawing was saved: the working drawing in place,
    // any other to the file it was read from, the old one kept as ".bak".
    static int SaveFloorDrawing(int floorId, AcDbDatabase* db);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter closes nothing.
    void OnOK() override;

    afx_msg void OnPickSymbolLayers();
    afx_msg void OnDeleteSymbolLayers();
    afx_msg void OnPickLineLayers();
    afx_msg void OnDeleteLineLayers();
    afx_msg void OnConvert();
    afx_msg void OnCancelClicked();
    afx_msg void OnSymbolListSelChange();
    afx_msg void OnLineListSelChange();
    afx_msg void OnPartialConvert();
    afx_msg void OnSelectRange();
    afx_msg void OnRangeSelChange();
    afx_msg void OnApplyToFloors();
    DECLARE_MESSAGE_MAP()

    // "转化" and "局部转化" when both lists hold a layer.
    void UpdateConvertButtons();
    void RecogniseAxis();
    void SaveLayers();
    void ReadLayers();

private:
    // A pick button and a delete button of one of the two lists.
    void PickLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton, const ACHAR* prompt);
    void DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton);

    CAcUiSelectButton m_btnSelect;
    CComboBox m_comboRange;
    CButton m_btnPartial;
    CButton m_btnConvert;
    CButton m_btnDeleteLine;
    CButton m_btnDeleteSymbol;
    CListBox m_listLine;
    CListBox m_listSymbol;
    CPickUpManage m_pickLine;
    CPickUpManage m_pickSymbol;
    CRecogniseSelSet m_selSet;
    CAxisRecognise m_recognise;
    int m_nAdjust = 0;
    CUIntArray m_floorIds;
    int m_nCurFloorId = 0;
};
