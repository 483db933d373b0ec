#pragma once
// The wall-and-opening dialog (template 221, "识别墙及门窗洞"), shown by
// "SBQ", "XVZHQT", "SBTQ" and "SBJLQ": the wall parameters, the wall label
// layers with the wall identifier, the merge distance and the deviation
// angle, the range, and the opening panel (door and window label layers and
// edge layers, what to do with openings without labels and with holes),
// which check 280 shows or folds away. "转化" (enabled while there is a
// wall parameter) saves the choices under "ZHQT" in the project's
// "PublicGJ.ini", closes the dialog and converts the walls.
//
// The command singleton holds one dialog, so its choices also live from one
// command to the next; at each opening the saved choices are read over
// them (the saved wall parameters replace the list, without colours).
//
// The wall identifier may not hold "*", "," or "|", nor a door or window
// identifier "|": they separate the saved fields. "转化" says so and keeps
// the dialog open.
// With "同时转化门窗洞" and opening edge layers, the doors, windows and holes
// in the new walls follow (walls/openings): their jambs from the wall edges.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "walls/WallParam.h"

class CTransWallAndDWHDlg : public CAcUiDialog {
public:
    enum { IDD = 221 };
    static constexpr const wchar_t* kSettingsName = L"ZHQT";

    explicit CTransWallAndDWHDlg(CWnd* parent = nullptr);
    ~CTransWallAndDWHDlg() override;

    const WallParamArray& GetWallParams() const { return m_arrParams; }
    WallParamArray& GetWallParams() { return m_arrParams; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    CPickUpManage& GetLabelPickUp() { return m_pickText; }
    CPickUpManage& GetEdgePickUp() { return m_pickLine; }
    CPickUpManage& GetNamePickUp() { return m_pickName; }
    bool IsTransOpenings() const { return m_nTransMCD != 0; }
    int GetMergeDistance() const { return m_nMergeDist; }
    const CString& GetWallIdentifier() const { return m_strWallId; }
    double GetJPAngle() const { return m_dJPAngle; }
    int GetUndefinedRadio() const { return m_nUndefRadio; }
    const CString& GetDoorIdentifier() const { return m_strDoorId; }
    const CString& GetWindowIdentifier() const { return m_strWinId; }
    int GetHoleRadio() const { return m_nHoleRadio; }
    int GetHoleHeight() const { return m_nHoleHeight; }

    // The choices to and from "ZHQT"; Save is false without the settings file.
    bool SaveSettings() const;
    void ReadSettings();

    // One wall parameter as "QT" holds it: "砼外墙*WALL*200,240|".
    static CString FormatWallParam(const WallParam& param);
    // The parameters of a "QT" value (appended; the caller owns them). Widths
    // that are no positive whole number are left out; returns how many were read.
    static int ParseWallParams(const CString& value, WallParamArray& params);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnPickMergeDistance();
    afx_msg void OnAddWall();
    afx_msg void OnDeleteWall();
    afx_msg void OnModifyWall();
    afx_msg void OnPickLabelLayers();
    afx_msg void OnDeleteLabelLayers();
    afx_msg void OnLabelSelChanged();
    afx_msg void OnPickEdgeLayers();
    afx_msg void OnDeleteEdgeLayers();
    afx_msg void OnEdgeSelChanged();
    afx_msg void OnPickNameLayers();
    afx_msg void OnDeleteNameLayers();
    afx_msg void OnNameSelChanged();
    afx_msg void OnTransOpenings();
    afx_msg void OnUndefinedRadio();
    afx_msg void OnHoleRadio();
    DECLARE_MESSAGE_MAP()

    // Shows the opening panel, or folds it away (check 280).
    void Layout();
    // Enables the identifiers and the hole height by their radio buttons.
    void ApplyRadioStates();
    // The wall conversion of the choices (the dialog is closed by then).
    void Convert();

private:
    // Where the controls the layout moves stood in the template.
    struct TemplateRects;
    void RecordTemplateRects();
    // A pick-list's pick and delete buttons.
    void PickLayers(CListBox& list, CPickUpManage& pickUp, CButton& del, const wchar_t* prompt);
    void DeleteLayers(CListBox& list, CPickUpManage& pickUp, CButton& del);

    CRecogniseSelSet m_selSet;
    WallParamArray m_arrParams;
    CPickUpManage m_pickText{CString()};
    CPickUpManage m_pickLine{CString()};
    CPickUpManage m_pickName{CString()};
    int m_nTransMCD = 1;
    int m_nUndefRadio = 0;
    int m_nHoleRadio = 1;
    int m_nHoleHeight = 2100;
    CString m_strDoorId = L"M";
    CString m_strWinId = L"C";
    int m_nMergeDist = 1000;
    CString m_strWallId = L"Q";
    double m_dJPAngle = 0.5;

    TemplateRects* m_pRects = nullptr;

    CListCtrl m_listWalls;
    CListBox m_listText;
    CListBox m_listLine;
    CListBox m_listName;
    CButton m_btnDelText;
    CButton m_btnDelLine;
    CButton m_btnDelName;
    CComboBox m_comboRange;
    CComboBox m_comboDoor;
    CComboBox m_comboWin;
    CAcUiSelectButton m_btnSel;
};
