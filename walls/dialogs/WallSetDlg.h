#pragma once
// The wall parameter dialog (template 216, "识别墙设置"): edits one
// WallParam that its caller owns: the wall type (from the catalogue, or the
// three concrete types of the shear-wall mode), the edge layers picked from
// the drawing, the colours (a panel kept hidden; its actions are refused,
// so colours come only from code) and the admissible widths. "确定" is
// enabled exactly when at least one edge layer and one width are chosen;
// it writes the record. "取消" leaves the record as it was.
//
// A width is added only as a positive whole number ("添加" says so for any
// other text), so that coincident duplicate edges never pair as walls of
// width 0.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "walls/WallParam.h"

class CWallSetDlg : public CAcUiDialog {
public:
    enum { IDD = 216 };
    // The type list: the catalogue's (mode 0) or the concrete types (mode 1).
    enum { kModeCatalogue = 0, kModeSteel = 1 };

    explicit CWallSetDlg(CWnd* parent = nullptr);
    ~CWallSetDlg() override = default;

    // The record to edit; before the dialog is shown.
    void SetWallParam(WallParam* param) { m_pParam = param; }
    void SetType(int mode) { m_nMode = mode; }
    void SetSteelType() { m_nMode = kModeSteel; }
    void SetSlType() { m_nMode = kModeCatalogue; }
    int GetType() const { return m_nMode; }

    // The common widths of list 243.
    static const CStringArray& CommonWidths();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnButtonSellayer();
    afx_msg void OnButtonDellayer();
    afx_msg void OnSelchangeListLayer();
    afx_msg void OnButtonSelcolor();
    afx_msg void OnButtonDelcolor();
    afx_msg void OnSelchangeListColor();
    afx_msg void OnButtonAddw();
    afx_msg void OnButtonDelw();
    afx_msg void OnButtonAddallw();
    afx_msg void OnButtonDelallw();
    afx_msg void OnButtonAddwidth();
    afx_msg void OnButtonPickwidth();
    afx_msg void OnSelchangeListConstwidth();
    afx_msg void OnSelchangeListSelwidth();
    afx_msg void OnDblclkListConstwidth();
    afx_msg void OnDblclkListSelwidth();
    DECLARE_MESSAGE_MAP()

    void SetTransButtonState();
    void InitConstWidth();
    bool AddWidth(const CString& text);
    bool AddColor(const CString& text);

private:
    void FillTypes();
    void SetMoveButtonStates();

    WallParam* m_pParam = nullptr;
    int m_nMode = kModeCatalogue;
    CPickUpManage m_pickUp{CString()};
    int m_nWidth = 240;

    CComboBox m_comboType;
    CListBox m_listLayer;
    CButton m_btnDelLayer;
    CListBox m_listColor;
    CButton m_btnDelColor;
    CListBox m_listConstWidth;
    CListBox m_listSelWidth;
    CButton m_btnAddW;
    CButton m_btnDelW;
};
