#pragma once
// The text-merge window of "HBWZ" (template 237, "文字合并"): modeless, made
// once by the command singleton and shown at every call; closing it only
// hides it, so its conditions, layers and results stay until unload.
//
// "搜索" lists the merge candidates of the range on the picked layers (every
// layer when none is picked): the pieces joined with "+", then the merged
// text. "合并" merges the selected row, "全部合并" every row, "删除" drops a
// row; a double click selects and shows a row's texts. The results belong
// to the drawing they were found in and are dropped when it is closed.

#include "ed/Documents.h"
#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/BaseClassLib/KxControls.h"
#include "tools/UniteTextManage.h"

class CUniteTextDlg : public CAcUiDialog {
public:
    enum { IDD = 237 };
    static constexpr int kDefaultColour = 6;

    explicit CUniteTextDlg(CWnd* parent = nullptr);
    ~CUniteTextDlg() override;
    CUniteTextDlg(const CUniteTextDlg&) = delete;
    CUniteTextDlg& operator=(const CUniteTextDlg&) = delete;

    // The layer pick list every text-merge window shares (no name: it is
    // not saved).
    static CPickUpManage& LayerPickList();

    const UniteTextSettings& GetSettings() const { return m_settings; }
    int GetColourIndex() const { return m_nColourIndex; }
    bool GetChangeColour() const { return m_bChangeColour != 0; }
    const KxArray<UniteTextResult*>& GetResults() const { return m_results; }
    const CRecogniseSelSet& GetSelSet() const { return m_selSet; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape hide the window; nothing else ends it.
    void OnOK() override;

    afx_msg void OnSelRange();
    afx_msg void OnRangeChanged();
    afx_msg void OnPickLayers();
    afx_msg void OnDeleteLayers();
    afx_msg void OnLayerSelChanged();
    afx_msg void OnChangeColourClicked();
    afx_msg void OnColour();
    afx_msg void OnSearch();
    afx_msg void OnDeleteResult();
    afx_msg void OnMergeOne();
    afx_msg void OnMergeAll();
    afx_msg void OnDblClkResults(NMHDR* notify, LRESULT* result);
    afx_msg LRESULT OnKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Drops the results when their drawing is closed: their ids die with it.
    class DocumentWatch : public AcApDocManagerReactor {
    public:
        explicit DocumentWatch(CUniteTextDlg& owner) : m_owner(owner) {}
        void documentToBeDestroyed(AcApDocument* doc) override;

    private:
        CUniteTextDlg& m_owner;
    };

    void ClearResults();
    void RemoveResult(int row);
    int FirstSelectedRow() const;
    void PaintColourButton();
    void FlushAndUpdate();

    CShadeButtonST m_btnColour;
    CListCtrl m_listResults;
    CButton m_btnDeleteLayers;
    CListBox m_listLayers;
    CComboBox m_comboRange;
    CAcUiPickButton m_btnSel;
    UniteTextSettings m_settings;
    int m_nColourIndex = kDefaultColour;
    int m_bChangeColour = 1;
    int m_bSpaces = 0;
    CRecogniseSelSet m_selSet;
    // One result per row of the list, in the rows' order.
    KxArray<UniteTextResult*> m_results{0, 8};
    // The drawing the results were found in.
    AcDbDatabase* m_resultsDb = nullptr;
    DocumentWatch m_watch{*this};
    bool m_watching = false;
};
