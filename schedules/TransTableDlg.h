#pragma once
// Dialog 206 "识别表" (commands "ZHB", "XVZHB"): a door/window or beam
// schedule read from a window picked on a drawn table or from a workbook,
// shown for correction, and converted: every row whose type name is known
// and whose size reads as width × height becomes a component type of the
// project's catalogue. No entity is made.
//
// Identifiers: a combo's text without spaces is the identifier; without a
// leading "@" a name containing it matches ("*KL*"), with one a name that
// begins with it ("KL*"). Frame, lintel, ring and foundation beams are tried
// before the secondary beam, whose "L" also lies in "KL1".

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "schedules/TableRecognise.h"
#include "suite/BaseClassLib/KxControls.h"

class CTransTableDlg : public CAcUiDialog {
public:
    enum { IDD = 206 };
    explicit CTransTableDlg(CWnd* parent = nullptr);
    ~CTransTableDlg() override;

    const KxArray<TableData*>& Records() const { return m_records; }
    // The rules the identifier combos give, in the order they are tried.
    void BuildRules(KxArray<TableTypeParam>& rules) const;
    // The wildcard pattern of an identifier combo's text; empty for none.
    static CString PatternOf(const CString& comboText);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnKindChanged();
    afx_msg void OnFurtherBeams();
    afx_msg void OnPickTable();
    afx_msg void OnExcelTable();
    afx_msg void OnDeleteSelected();
    afx_msg void OnConvert();
    afx_msg void OnClose();
    afx_msg LRESULT OnPreviewEditEnd(WPARAM row, LPARAM column);
    DECLARE_MESSAGE_MAP()

private:
    void ReadTable(bool fromExcel);
    void ShowKind();
    void ShowFurther(bool show);
    void ResetKind();
    void FillPreview();

    int m_nKind = 0;
    bool m_bFurther = false;
    CTableRecognise m_reader;
    KxArray<TableData*> m_records;
    CComboBox m_comboKind;
    CReportCtrl m_listPreview;
};
