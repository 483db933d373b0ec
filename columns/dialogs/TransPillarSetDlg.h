#pragma once
// The column conversion settings dialog (template 230, "识别柱"): the column
// identifier rules (edited in dialog 229), whether unlabelled columns are
// converted and with which default type, the perimeter filter, the label and
// edge layers picked from the drawing, and the range. The dialog works on
// its caller's objects and keeps its choices in the project's "PublicGJ.ini"
// under "VNZHZZGJ" (layers, the unlabelled choice, the perimeter filter),
// "VNZHZZGJ_DefType" (the default type) and "VNZhuSBSZ" (the rules and the
// toothed-column option).
//
// "转化" is enabled while there are edge layers, and label layers too unless
// unlabelled columns are converted. On OK the unlabelled choice (1 convert),
// the perimeter (500 to 1000000000 mm) and the filter flag go to the
// caller's slots. The default type is the one the user chooses, or the one
// stored; without either the combo shows the first type, which is what is
// stored, while the run has no default type.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/LayerListsDlg.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "suite/BaseClassLib/KxArray.h"

class CTransPillarSetDlg : public CLayerListsDlg {
public:
    enum { IDD = 230 };
    static constexpr int kDefaultPerimeter = 4000;
    static constexpr int kMinPerimeter = 500;
    static constexpr int kMaxPerimeter = 1000000000;

    explicit CTransPillarSetDlg(CWnd* parent = nullptr);
    ~CTransPillarSetDlg() override = default;

    void SetSymbolTable(KxArray<SymbolTypeParam*>* table) { m_pTable = table; }
    void SetTypeList(const KxArray<SymbolTypeParam*>* types) { m_pTypeList = types; }
    // An entry of the type list, or null.
    void SetDefaultType(SymbolTypeParam* type) { m_pDefType = type; }
    SymbolTypeParam* GetDefaultType() const { return m_pDefType; }
    void SetToothedColumn(int toothed) { m_nToothed = toothed; }
    int GetToothedColumn() const { return m_nToothed; }
    // The caller's pickers, selection and slots, read and written while the
    // dialog runs; the radio shows "转化" when the unlabelled slot holds 1.
    void SetData(CPickUpManage* labelPicker, CPickUpManage* edgePicker, CRecogniseSelSet* selection,
                 int* convertUnlabelled, int* maxPerimeter, int* perimeterOn);

    // The settings, as the file holds them (without the closing "|").
    static constexpr const wchar_t* kLayersName = L"VNZHZZGJ";
    static constexpr const wchar_t* kDefTypeName = L"VNZHZZGJ_DefType";
    static constexpr const wchar_t* kRulesName = L"VNZhuSBSZ";
    // "201,砼柱,KZ|202,构造柱,GZ": the rows of a table and back.
    static CString FormatRules(const KxArray<SymbolTypeParam*>& table);
    static void ParseRules(const CString& text, KxArray<SymbolTypeParam*>& table);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSetSymbols();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnConvert();
    afx_msg void OnNotConvert();
    afx_msg void OnDefTypeChanged();
    afx_msg void OnPerimeterCheck();
    DECLARE_MESSAGE_MAP()

private:
    void ReadLayerSettings(CString& textLayers, CString& lineLayers);
    void ReadRuleSettings();
    void ReadDefTypeSettings();
    void SaveLayerSettings() const;
    void SaveRuleSettings() const;
    void SaveDefTypeSettings() const;
    void FillSymbolList();
    void UpdateControls() override;
    int DefTypeIndex() const;

    KxArray<SymbolTypeParam*>* m_pTable = nullptr;
    const KxArray<SymbolTypeParam*>* m_pTypeList = nullptr;
    SymbolTypeParam* m_pDefType = nullptr;
    int m_nToothed = 1;
    CRecogniseSelSet* m_pSelSet = nullptr;
    int* m_pConvertSlot = nullptr;
    int* m_pPerimeterSlot = nullptr;
    int* m_pPerimeterOnSlot = nullptr;
    int m_nNoLabel = 0; // the radio: 0 "转化", 1 "不转化"
    int m_nMaxPerimeter = kDefaultPerimeter;
    int m_nPerimeterOn = 0;

    CListBox m_listSymbols;
    CComboBox m_comboRange;
    CComboBox m_comboDefType;
    CAcUiSelectButton m_btnSel;
};
