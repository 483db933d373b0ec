#pragma once
// The identifier table dialog (template 229): one row per identifier rule,
// its number, its component type (chosen from the type list) and its
// identifier, edited in the suite's grid with New, Delete, Up and Down. The
// column settings dialog shows it with a check box for toothed construction
// columns; the beam dialogs show it with the deviation angle instead.
//
// The dialog edits copies; on OK the caller's table is replaced by the valid
// rows (a type, a name and an identifier) in grid order. An identifier or a
// name with "," or "|" in it is refused: the settings files keep the rows in
// one text separated by them.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "mfc/Gdi.h"
#include "services/SymbolTypeParam.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/BaseClassLib/KxControls.h"
#include "suite/GridCtrlLib/GridCtrl.h"

class CPillarSblSetDlg : public CAcUiDialog {
public:
    enum { IDD = 229 };

    explicit CPillarSblSetDlg(CWnd* parent = nullptr);
    ~CPillarSblSetDlg() override;

    void SetCaption(const CString& caption) { m_strCaption = caption; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    void SetColumnTitles(const CString& number, const CString& type, const CString& identifier);
    // The table the dialog replaces on OK (the caller owns its rows).
    void SetSymbolParams(KxArray<SymbolTypeParam*>* table) { m_pTable = table; }
    // The types offered in the type column.
    void SetTypeList(const KxArray<SymbolTypeParam*>* types) { m_pTypeList = types; }
    void SetJPAngle(double degrees) { m_dJPAngle = degrees; }
    double GetJPAngle() const { return m_dJPAngle; }
    void SetIsGirder(int girder) { m_nIsGirder = girder; }
    int GetIsGirder() const { return m_nIsGirder; }
    void SetToothedColumn(int toothed) { m_nToothed = toothed; }
    int GetToothedColumn() const { return m_nToothed; }

    // The rows being edited, in grid order.
    const KxArray<SymbolTypeParam*>& GetWorkingRows() const { return m_rows; }

    // Whether a text may stand in the saved table.
    static bool IsStorable(const CString& text);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnNew();
    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnToothed();
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpButtons();
    void ReleaseRows();
    void Swap(int row, int other);

    CString m_strCaption = L"柱识别设置";
    CString m_strTitle = L"柱类型识别符设置：";
    CString m_strColumns[3] = {L"序号", L"构件类型", L"构件识别符"};
    KxArray<SymbolTypeParam*>* m_pTable = nullptr;
    const KxArray<SymbolTypeParam*>* m_pTypeList = nullptr;
    KxArray<SymbolTypeParam*> m_rows; // owned copies
    double m_dJPAngle = 0.5;
    int m_nToothed = 1;
    int m_nIsGirder = 0;

    CVGridCtrl m_grid;
    CShadeButtonST m_btnNew;
    CShadeButtonST m_btnDelete;
    CShadeButtonST m_btnUp;
    CShadeButtonST m_btnDown;
    CImageList m_images;
};
