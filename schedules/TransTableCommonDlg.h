#pragma once
// Dialog 228 "识别表": a table type's raw table above its converted table.
// The raw table's header offers the type's column meanings in each
// column's drop-down; a column whose header cell matches a meaning's
// expression is linked to it when the table is read. The converted table has
// one column per meaning and shows, for every raw row that is not ticked,
// the cells of the linked columns; its cells can be edited. "转化" hands
// its rows to the type's SaveTableDatas. "横竖转向" shows the raw rows as
// columns (and links them afresh).

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "schedules/TableHeadCtrl.h"
#include "schedules/TransTableType.h"
#include "suite/BaseClassLib/KxControls.h"

class CTransTableCommonDlg : public CAcUiDialog {
public:
    enum { IDD = 228 };
    explicit CTransTableCommonDlg(CWnd* parent = nullptr);
    ~CTransTableCommonDlg() override;

    // Takes the type over; it is deleted with the dialog.
    void SetTableType(ITransTableType* type);
    const TableParams& Params() const { return m_params; }
    CTableListCtrl& RawList() { return m_listRaw; }
    CReportCtrl& ResultList() { return m_listResult; }

    // The open dialog (the header's change callback has no context).
    static CTransTableCommonDlg* Current() { return s_pCurrent; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickTable();
    afx_msg void OnExcelTable();
    afx_msg void OnConvert();
    afx_msg void OnTranspose();
    afx_msg void OnSetButton();
    afx_msg void OnElevations();
    afx_msg void OnRawItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnResultEditEnd(WPARAM row, LPARAM column);
    DECLARE_MESSAGE_MAP()

private:
    static void OnHeadPosChanged(int column, int oldId, int newId);
    void ReadTable(bool fromExcel);
    void FillRawTable();
    void FillResultTable();
    // Links column (of the list) to the first free meaning whose
    // expression matches one of the texts wholly, scanning them in order.
    void LinkColumn(int column, const CStringArray& texts);
    int MeaningCount() const { return static_cast<int>(m_params.nItemIDs.length()); }
    bool TickedChanged();

    static CTransTableCommonDlg* s_pCurrent;

    ITransTableType* m_pTableType = nullptr;
    TableParams m_params;
    KxArray<CStringArray*> m_rows;
    AcArray<int> m_ticked;
    BOOL m_bTranspose = FALSE;
    CTableListCtrl m_listRaw;
    CReportCtrl m_listResult;
};
