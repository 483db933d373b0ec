#include "services/PickUpCtrl.h"

#include "app/ModuleResources.h"
#include "ed/Ads.h"
#include "ed/Prompts.h"
#include "services/RecogniseComFun.h"

namespace {

// The controls of template 267, the pick-up control's child dialog.
constexpr UINT kPickGroupId = 217; // the frame, captioned with the control's name
constexpr UINT kSameLayerId = 363;
constexpr UINT kSameColourId = 335;
constexpr UINT kSampleListId = 220;
constexpr UINT kPickId = 201;
constexpr UINT kDeleteId = 202;

// The controls of template 248, the range control's child dialog.
constexpr UINT kRangeGroupId = 360; // the frame, captioned with the control's name
constexpr UINT kRangeComboId = 210;
constexpr UINT kRangeSelectId = 211;

} // namespace

// ---- CKxAcUiDailog ----------------------------------------------------------------

CKxAcUiDailog::CKxAcUiDailog(UINT templateId, CWnd* parent) : CAcUiDialog(templateId, parent) {}

void CKxAcUiDailog::BeginEditorCommandEx() {
    BeginEditorCommand();
    ShowWindow(SW_HIDE);
}

void CKxAcUiDailog::CancelEditorCommandEx() {
    CancelEditorCommand();
    ShowWindow(SW_SHOWNORMAL);
}

void CKxAcUiDailog::CompleteEditorCommandEx(int restoreDialogs) {
    CompleteEditorCommand(restoreDialogs);
    ShowWindow(SW_SHOWNORMAL);
}

// ---- CPickUpDlg -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPickUpDlg, COkCancelDlgBase)
ON_BN_CLICKED(kPickId, &CPickUpDlg::OnPick)
ON_BN_CLICKED(kDeleteId, &CPickUpDlg::OnDelete)
ON_BN_CLICKED(kSameLayerId, &CPickUpDlg::OnSameLayer)
ON_BN_CLICKED(kSameColourId, &CPickUpDlg::OnSameColor)
ON_WM_SIZE()
END_MESSAGE_MAP()

CPickUpDlg::CPickUpDlg() : COkCancelDlgBase(IDD, nullptr) {}

void CPickUpDlg::DoDataExchange(CDataExchange* dx) {
    COkCancelDlgBase::DoDataExchange(dx);
    DDX_Control(dx, kSampleListId, m_listCtrl);
    DDX_Control(dx, kDeleteId, m_btnDelete);
    DDX_Check(dx, kSameLayerId, m_nSameLayer);
    DDX_Check(dx, kSameColourId, m_nSameColor);
}

BOOL CPickUpDlg::OnInitDialog() {
    COkCancelDlgBase::OnInitDialog();
    m_resizer.Hook(this);
    m_resizer.SetAnchor(kPickGroupId, CWndResizer::ANCHOR_ALL);
    m_resizer.SetAnchor(kSampleListId, CWndResizer::ANCHOR_ALL);
    m_resizer.SetAnchor(kSameLayerId, CWndResizer::ANCHOR_LEFT);
    m_resizer.SetAnchor(kSameColourId, CWndResizer::ANCHOR_RIGHT);
    m_resizer.SetAnchor(kPickId, CWndResizer::ANCHOR_LEFT | CWndResizer::ANCHOR_BOTTOM);
    m_resizer.SetAnchor(kDeleteId, CWndResizer::ANCHOR_RIGHT | CWndResizer::ANCHOR_BOTTOM);
    m_resizer.InvokeOnResized();

    m_listCtrl.SetExtendedStyle(m_listCtrl.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetDlgItemText(kPickGroupId, m_strCaption);
    // The dialog has no caption bar; its text names it among several.
    SetWindowText(m_strCaption);
    if (!m_nShowColor)
        if (CWnd* sameColor = GetDlgItem(kSameColourId))
            sameColor->ShowWindow(SW_HIDE);
    if (m_pPickUp) {
        m_pPickUp->ReadData();
        m_pPickUp->LinkCtrl(&m_listCtrl);
        m_nSameLayer = m_pPickUp->GetIsUseLayer();
        m_nSameColor = m_pPickUp->GetIsUseColor();
        UpdateData(FALSE);
    }
    m_nFirstSize = 1;
    return TRUE;
}

void CPickUpDlg::OnPick() {
    if (!m_pHostDlg || !m_pPickUp)
        return;
    m_pHostDlg->BeginEditorCommandEx();
    m_pHostDlg->OnBeginPickUp();
    // The samples' likes are searched in the whole drawing.
    const CRecogniseSelSet range;
    m_pPickUp->PickUpLayerColor(m_strPrompt, range, nullptr);
    m_pHostDlg->SetCommandEnable();
    m_pHostDlg->CompleteEditorCommandEx(1);
}

void CPickUpDlg::OnDelete() {
    if (!m_pHostDlg || !m_pPickUp)
        return;
    m_pPickUp->DeleteSelectedItem();
    m_pHostDlg->SetCommandEnable();
}

void CPickUpDlg::OnSameLayer() {
    if (!m_pPickUp)
        return;
    UpdateData(TRUE);
    m_pPickUp->SetIsUseLayer(m_nSameLayer);
}

void CPickUpDlg::OnSameColor() {
    if (!m_pPickUp)
        return;
    UpdateData(TRUE);
    m_pPickUp->SetIsUseColor(m_nSameColor);
}

void CPickUpDlg::OnSize(UINT type, int cx, int cy) {
    COkCancelDlgBase::OnSize(type, cx, cy);
    if (!m_nFirstSize)
        return;
    m_nFirstSize = 0;
    if (m_pPickUp) {
        // The controls take the new size first, so that the columns fit it.
        m_resizer.InvokeOnResized();
        m_pPickUp->ResetListCtrl();
    }
}

// ---- CPickUpCtrl ------------------------------------------------------------------

CPickUpCtrl::CPickUpCtrl() : m_pickUp(CString()) {}

CPickUpCtrl::~CPickUpCtrl() {
    // The child dialog points at the pick list: it goes first.
    SetDialog(nullptr);
}

void CPickUpCtrl::SetParentAcUiDailog(const CString& name, const CString& caption, CKxAcUiDailog* host,
                                      int showColor) {
    m_pickUp.SetName(name);
    if (!m_hWnd)
        return;
    const ModuleResourceScope resources;
    auto* dialog = new CPickUpDlg;
    dialog->m_strCaption = caption;
    dialog->m_strPrompt.Format(L"\n提取%s:", caption.GetString());
    dialog->m_pHostDlg = host;
    dialog->m_pPickUp = &m_pickUp;
    dialog->m_nShowColor = showColor;
    if (!dialog->Create(CPickUpDlg::IDD, this)) {
        delete dialog;
        return;
    }
    SetDialog(dialog);
    RecalLayout();
}

// ---- CDoublePickUpCtrl ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDoublePickUpCtrl, CStatic)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CDoublePickUpCtrl::SetParentAcUiDailog(const CString& leftName, const CString& leftCaption,
                                            const CString& rightName, const CString& rightCaption,
                                            CKxAcUiDailog* host) {
    RecalLayout();
    m_left.SetParentAcUiDailog(leftName, leftCaption, host, 1);
    m_right.SetParentAcUiDailog(rightName, rightCaption, host, 1);
}

void CDoublePickUpCtrl::SaveToIni() {
    m_left.SaveToIni();
    m_right.SaveToIni();
}

void CDoublePickUpCtrl::RecalLayout() {
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width < kGap)
        return;
    const int half = (width - kGap) / 2;
    const RECT places[2] = {{0, 0, half, height}, {half + kGap, 0, width, height}};
    CPickUpCtrl* controls[2] = {&m_left, &m_right};
    for (int i = 0; i < 2; ++i) {
        if (!controls[i]->m_hWnd)
            controls[i]->Create(L"", WS_CHILD | WS_VISIBLE, places[i], this, 0xFFFF);
        controls[i]->MoveWindow(&places[i], TRUE);
        controls[i]->ShowWindow(SW_SHOWNORMAL);
    }
}

void CDoublePickUpCtrl::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    RecalLayout();
}

// ---- CTransRangeSelectDlg ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CTransRangeSelectDlg, COkCancelDlgBase)
ON_BN_CLICKED(kRangeSelectId, &CTransRangeSelectDlg::OnSel)
ON_CBN_SELCHANGE(kRangeComboId, &CTransRangeSelectDlg::OnRangeChanged)
END_MESSAGE_MAP()

CTransRangeSelectDlg::CTransRangeSelectDlg() : COkCancelDlgBase(IDD, nullptr) {}

void CTransRangeSelectDlg::DoDataExchange(CDataExchange* dx) {
    COkCancelDlgBase::DoDataExchange(dx);
    DDX_Control(dx, kRangeComboId, m_combo);
    DDX_Control(dx, kRangeSelectId, m_btnSel);
    DDX_Text(dx, kRangeGroupId, m_strCaption);
}

BOOL CTransRangeSelectDlg::OnInitDialog() {
    COkCancelDlgBase::OnInitDialog();
    SetWindowText(m_strCaption);
    m_resizer.Hook(this);
    const UINT acrossTheTop = CWndResizer::ANCHOR_LEFT | CWndResizer::ANCHOR_TOP | CWndResizer::ANCHOR_RIGHT;
    m_resizer.SetAnchor(kRangeGroupId, acrossTheTop);
    m_resizer.SetAnchor(kRangeComboId, acrossTheTop);
    m_resizer.SetAnchor(kRangeSelectId, CWndResizer::ANCHOR_TOP | CWndResizer::ANCHOR_RIGHT);
    m_resizer.InvokeOnResized();
    m_btnSel.AutoLoad();
    // A template holds no list items: the one item is added here.
    if (m_combo.GetCount() == 0)
        m_combo.AddString(L"整个图形");
    m_combo.SetCurSel(0);
    if (m_pSelSet)
        m_pSelSet->SetSelType(CRecogniseSelSet::kSelAll);
    return TRUE;
}

void CTransRangeSelectDlg::OnSel() {
    if (!m_pHostDlg || !m_pSelSet)
        return;
    m_pHostDlg->BeginEditorCommandEx();
    if (CRecogniseComFun::SelRange(*m_pSelSet, m_combo)) {
        if (!m_strPtPrompt.IsEmpty()) {
            ads_point pt = {0, 0, 0};
            if (acedGetPoint(nullptr, m_strPtPrompt, pt) == RTNORM) {
                m_pSelSet->SetBasePt(AcGePoint3d(pt[0], pt[1], pt[2]));
                m_pSelSet->SetHaveBasePt(true);
            } else {
                m_pSelSet->SetBasePt(AcGePoint3d::kOrigin);
                m_pSelSet->SetHaveBasePt(false);
            }
        }
        UpdateData(FALSE);
    }
    m_pHostDlg->CompleteEditorCommandEx(1);
}

void CTransRangeSelectDlg::OnRangeChanged() {
    if (!m_pSelSet)
        return;
    m_pSelSet->SetSelType(m_combo.GetCurSel() == 1 ? CRecogniseSelSet::kSelObjects
                                                   : CRecogniseSelSet::kSelAll);
}

// ---- CTransRangeCtrl --------------------------------------------------------------

CTransRangeCtrl::~CTransRangeCtrl() {
    // The child dialog points at the range: it goes first.
    SetDialog(nullptr);
}

void CTransRangeCtrl::SetParentAcUiDailog(CKxAcUiDailog* host) {
    if (!m_hWnd)
        return;
    const ModuleResourceScope resources;
    auto* dialog = new CTransRangeSelectDlg;
    dialog->m_pHostDlg = host;
    dialog->m_pSelSet = &m_selSet;
    dialog->m_strCaption = m_strName.IsEmpty() ? CString(L"转化范围") : m_strName;
    if (!m_strPtPrompt.IsEmpty())
        dialog->m_strPtPrompt = m_strPtPrompt;
    if (!dialog->Create(CTransRangeSelectDlg::IDD, this)) {
        delete dialog;
        return;
    }
    SetDialog(dialog);
    RecalLayout();
}

void CTransRangeCtrl::DoSel() {
    if (CDialog* dialog = GetDialog())
        if (CWnd* button = dialog->GetDlgItem(kRangeSelectId))
            button->SendMessage(BM_CLICK);
}
