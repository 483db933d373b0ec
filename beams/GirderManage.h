#pragma once
// The beam wizard: beam conversion in four pages (caption "识别梁").
//   212 CGirderDlg              how beams are sized: by label and edges (0),
//                               by label (1), or by listed widths (2)
//   210 CTransMainGirderDlg     labelled beams: layers, distances, range
//   213 CGirderSymbolParamsDlg  the identifiers that type the labels
//   208 CTransNoSymbolGirderDlg beams without labels: layers, widths, range
// Each page ends with a result code (Result) on which CGirderManage loops:
// 212 -> 210 -> 213 -> labelled conversion, or 212 -> 208 -> width-list
// conversion, "< 上一步" going back a page. The pages keep their values as
// long as the CGirderManage lives (the command singleton holds one).

#include "beams/GirderRecognise.h"
#include "beams/GirderSymbol.h"
#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/LayerListsDlg.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/BaseClassLib/KxArray.h"

namespace kx::beams {
// What a wizard page ends with.
enum WizardResult : int { kPageCancel = 0, kPageNext = 1, kPageBack = 2, kPageConvert = 3, kPageOpen = 4 };
} // namespace kx::beams

// A page of the wizard: its result code, kPageOpen while it is shown.
class CGirderWizardPage : public CAcUiDialog {
public:
    CGirderWizardPage(UINT id, CWnd* parent) : CAcUiDialog(id, parent) {}
    int m_nResult = kx::beams::kPageOpen;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Ends the page with the result code.
    void EndPage(int result);
};

class CGirderDlg : public CGirderWizardPage {
public:
    enum { IDD = 212 };
    explicit CGirderDlg(CWnd* parent = nullptr) : CGirderWizardPage(IDD, parent) {}
    int m_nMode = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnNext();
    afx_msg void OnQuit();
    DECLARE_MESSAGE_MAP()
};

// Its label and edge layer lists are those of the other conversion dialogs.
class CTransMainGirderDlg : public CLayerListsDlg {
public:
    enum { IDD = 210 };
    explicit CTransMainGirderDlg(CWnd* parent = nullptr);

    int m_nResult = kx::beams::kPageOpen;
    int m_nMergeDist = 1000;
    int m_nMaxWidth = 1200;
    int m_nMinWidth = 100;
    int m_nUnlabelled = 0; // radio index: 0 converts the beams without labels
    bool m_bConvertUnlabelled = false;
    CPickUpManage m_labelPicker;
    CPickUpManage m_edgePicker;
    CRecogniseSelSet m_selSet;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // "下一步 >" needs label and edge layers.
    void UpdateControls() override;
    afx_msg void OnNext();
    afx_msg void OnBack();
    afx_msg void OnQuit();
    afx_msg void OnNothing();
    afx_msg void OnPickDistance();
    afx_msg void OnSelRange();
    afx_msg void OnRangeChanged();
    DECLARE_MESSAGE_MAP()

private:
    void EndPage(int result);
    CButton m_btnNext;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};

class CGirderSymbolParamsDlg : public CGirderWizardPage {
public:
    enum { IDD = 213 };
    explicit CGirderSymbolParamsDlg(CWnd* parent = nullptr) : CGirderWizardPage(IDD, parent) {}

    CString m_strFrame = L"KL";
    CString m_strSecondary = L"L";
    CString m_strFoundation;
    CString m_strIndependent;
    // One rule per identifier given, in recognition priority.
    KxArray<GJSymbolTypeParam> m_patterns;

    // The rules of the identifiers (frame, secondary, foundation,
    // independent beams), empty ones left out.
    static void MakePatterns(const CString& frame, const CString& secondary, const CString& foundation,
                             const CString& independent, KxArray<GJSymbolTypeParam>& out);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnConvert();
    afx_msg void OnBack();
    afx_msg void OnQuit();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_comboFrame, m_comboSecondary, m_comboFoundation, m_comboIndependent;
};

class CTransNoSymbolGirderDlg : public CGirderWizardPage {
public:
    enum { IDD = 208 };
    explicit CTransNoSymbolGirderDlg(CWnd* parent = nullptr);

    int m_nMergeDist = 2000;
    int m_nAddWidth = 300;
    int m_nDefaultHeight = 0;
    CPickUpManage m_edgePicker;
    CRecogniseSelSet m_selSet;
    // The widths chosen at the last "转化" (list 246 keeps its texts).
    KxArray<int> m_nWidths;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnConvert();
    afx_msg void OnBack();
    afx_msg void OnQuit();
    afx_msg void OnPickDistance();
    afx_msg void OnPickWidth();
    afx_msg void OnSelRange();
    afx_msg void OnRangeChanged();
    afx_msg void OnPickEdges();
    afx_msg void OnDeleteEdges();
    afx_msg void OnEdgeSelChanged();
    afx_msg void OnChoose();
    afx_msg void OnUnchoose();
    afx_msg void OnAdd();
    afx_msg void OnWidthsSelChanged();
    afx_msg void OnChosenSelChanged();
    DECLARE_MESSAGE_MAP()

private:
    // A width text joins list 246 once; an empty one never.
    void AddChosen(const CString& text);
    void UpdateButtons();
    CListBox m_listEdges, m_listWidths, m_listChosen;
    CButton m_btnDeleteEdges, m_btnConvert, m_btnChoose, m_btnUnchoose;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
    CStringArray m_chosenTexts;
};

class CGirderManage {
public:
    CGirderManage() = default;
    virtual ~CGirderManage() = default;
    CGirderManage(const CGirderManage&) = delete;
    CGirderManage& operator=(const CGirderManage&) = delete;

    // Runs the wizard from page 212; true when a conversion ran.
    bool DoModal();

    CTransMainGirderDlg& MainPage() { return m_mainDlg; }
    CTransNoSymbolGirderDlg& NoSymbolPage() { return m_noSymbolDlg; }
    CGirderDlg& ModePage() { return m_girderDlg; }
    CGirderSymbolParamsDlg& SymbolPage() { return m_symbolDlg; }

private:
    void ConvertLabelled();
    void ConvertWidths();

    CTransMainGirderDlg m_mainDlg;
    CTransNoSymbolGirderDlg m_noSymbolDlg;
    CGirderDlg m_girderDlg;
    CGirderSymbolParamsDlg m_symbolDlg;
    CGirderRecognise m_recognise;
};
