#pragma once
// The slab conversion dialog (template 249): the layers that hold the slab
// annotations (picked from the drawing), the range (the whole drawing or the
// objects the user selects) and the thickness of slabs whose annotation
// gives none. The layers and the thickness are kept in the project's
// "CADPickLayer.ini" for the next run.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class CTransBoardDlg : public CAcUiDialog {
public:
    enum { IDD = 249 };
    // The thickness before anything is saved, and the range a thickness may take.
    static constexpr int kDefaultThickness = 120;
    static constexpr int kMinThickness = 10;
    static constexpr int kMaxThickness = 10000;

    explicit CTransBoardDlg(CWnd* parent = nullptr);
    ~CTransBoardDlg() override = default;

    // The thickness of slabs without one of their own.
    int GetThickness() const { return m_nThickness; }
    CPickUpManage& GetPickUp() { return m_pickUp; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnPickLayers();
    afx_msg void OnDeleteLayers();
    afx_msg void OnLayerSelChanged();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_listLayers;
    CButton m_btnDelete;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
    CPickUpManage m_pickUp;
    CRecogniseSelSet m_selSet;
    int m_nThickness = kDefaultThickness;
};
