#pragma once
// The beam conversion dialog of the beam manager (template 232, "梁识别"):
// the layers of the beam labels and edges (picked from the drawing), the
// range, the merge distance, the range of beam widths, the identifier table
// (edited in dialog 229, with the deviation angle), and whether beams
// without labels are converted and with which default height.
//
// It works on its creator's objects and slots, handed over before it is
// shown, and keeps its choices in the project's "PublicGJ.ini": "VNZHL"
// (Text, Line, LenWin, TransNoSbl), saved on "转化", and "VNLiangSBSZ"
// (LIANGALL, LJPANGLE), saved when dialog 229 closes with OK. The records
// are read as earlier files hold them:
// - without any "VNZHL" record, unlabelled beams are converted;
// - "TransNoSbl" without fields: not converted, default height 650; with
//   fields the dialog shows the stored choice while its creator's slot is
//   set to 0 until "转化";
// - "LIANGALL" is read only when a record follows it, "LJPANGLE" only as
//   the last record.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/LayerListsDlg.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "suite/BaseClassLib/KxArray.h"

class CGirderTransDlg : public CLayerListsDlg {
public:
    enum { IDD = 232 };
    static constexpr int kDefaultHeight = 650;
    static constexpr double kDefaultAngle = 0.5;
    // What a merge distance, a width and a height may be.
    static constexpr int kMaxLength = 100000;

    static constexpr const wchar_t* kSettingsName = L"VNZHL";
    static constexpr const wchar_t* kSymbolsName = L"VNLiangSBSZ";

    explicit CGirderTransDlg(CWnd* parent = nullptr);
    ~CGirderTransDlg() override = default;

    // The identifier table, edited in place, and the types dialog 229 offers.
    void SetSymbolParams(KxArray<SymbolTypeParam*>* table) { m_pTable = table; }
    void SetTypeList(const KxArray<SymbolTypeParam*>* types) { m_pTypeList = types; }
    // The creator's objects and slots; their values are taken now.
    void SetData(CPickUpManage* labelPicker, CPickUpManage* edgePicker, CRecogniseSelSet* selection,
                 int* convertUnlabelled, int* mergeDist, int* maxWidth, int* minWidth, int* defaultHeight);
    // The creator's deviation angle (only its settings call hands it over).
    void SetJPAngle(double* angle);

    int GetConvertUnlabelled() const { return m_nConvert; }
    int GetDefaultHeight() const { return m_nDefaultHeight; }
    double GetAngle() const { return m_dAngle; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickDistance();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnSetSymbol();
    afx_msg void OnConvertUnlabelled();
    DECLARE_MESSAGE_MAP()

private:
    // The "VNZHL" numbers; its "Text" and "Line" layers come back.
    void ReadSettings(CString& textLayers, CString& lineLayers);
    void ReadSymbols();
    void SaveSettings() const;
    void SaveSymbols() const;
    void FillSymbolList();
    void UpdateControls() override;

    KxArray<SymbolTypeParam*>* m_pTable = nullptr;
    const KxArray<SymbolTypeParam*>* m_pTypeList = nullptr;
    CRecogniseSelSet* m_pSelSet = nullptr;
    int* m_pConvertSlot = nullptr;
    int* m_pMergeSlot = nullptr;
    int* m_pMaxWidthSlot = nullptr;
    int* m_pMinWidthSlot = nullptr;
    int* m_pHeightSlot = nullptr;
    double* m_pAngleSlot = nullptr;

    int m_nMergeDist = 1000;
    int m_nMaxWidth = 1200;
    int m_nMinWidth = 100;
    int m_nConvert = 0;
    int m_nDefaultHeight = kDefaultHeight;
    double m_dAngle = kDefaultAngle;
    // The hidden radio pair: 0 when unlabelled beams were to be converted
    // as the dialog was handed its values, so that no label layer is needed.
    int m_nRadio = 1;

    CListBox m_listSymbols;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};
