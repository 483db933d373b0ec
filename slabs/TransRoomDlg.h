#pragma once
// The room conversion dialog (template 242, "识别房间装饰"): the layers of
// the room-name texts (picked from the drawing), the range, the name filter
// and how floor and ceiling finishes are drawn. Its settings live for the
// whole session in one process-wide record and in the project's
// "PublicGJ.ini" under "SBFJ", so a later run, or a later session, starts
// from them.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class CTransRoomDlg : public CAcUiDialog {
public:
    enum { IDD = 242 };
    static constexpr const wchar_t* kSettingsName = L"SBFJ";
    static constexpr const wchar_t* kDefaultMatch = L"*室;*厅;*卧;*房;*间;*库";

    // What outlives a run.
    struct Settings {
        int onlyDefined = 0; // only room types the floor has already
        int filterOn = 0;    // the match and exclude texts apply
        CString match = kDefaultMatch;
        CString exclude;
        CPickUpManage layers;  // the room-text layers
        int otherWallsOff = 0; // the last answer of check 368 in dialog 244
    };
    static const Settings& GetSettings();
    static void SetOtherWallsOff(int off);
    // Back to the settings of a session that has run nothing yet.
    static void ResetSettings();

    explicit CTransRoomDlg(CWnd* parent = nullptr);
    ~CTransRoomDlg() override = default;

    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    // Bit 0: floors by the walls' centre lines; bit 1: ceilings.
    int GetGenerationMode() const { return m_nMode; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickLayers();
    afx_msg void OnDeleteLayers();
    afx_msg void OnLayerSelChanged();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnOnlyDefined();
    afx_msg void OnFilterOn();
    DECLARE_MESSAGE_MAP()

private:
    static Settings& MutableSettings();
    // The saved records of "SBFJ": the filter, then the layers and combos.
    static void ReadFilter();
    void ReadLayersAndCombos();
    void Save() const;
    void EnableFilter();
    void EnableOk();

    CListBox m_listLayers;
    CButton m_btnOk;
    CButton m_btnDelete;
    CComboBox m_comboRange;
    CAcUiPickButton m_btnSel;
    CComboBox m_comboFloor;
    CComboBox m_comboCeiling;
    CRecogniseSelSet m_selSet;
    int m_nMode = 0;
};
