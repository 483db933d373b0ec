#pragma once
// The dialog a module of the suite builds around the pick-up and range
// controls (template 9001 of tests/fixtures/pick_lists/resources): a single
// pick-up control "轴线", a double one "左"/"右" and a range control with a
// base-point prompt. It notes what the controls tell it.

#include "mfc/afx.h"
#include "services/PickUpCtrl.h"

#include <vector>

namespace kxtest {

// The statics of template 9001 that the controls are put in.
constexpr UINT kHostPickId = 300;
constexpr UINT kHostDoublePickId = 301;
constexpr UINT kHostRangeId = 302;

class CPickUpHostDlg : public CKxAcUiDailog {
public:
    enum { IDD = 9001 };
    CPickUpHostDlg() : CKxAcUiDailog(IDD) {}

    CPickUpCtrl m_pick;
    CDoublePickUpCtrl m_double;
    CTransRangeCtrl m_range;
    int m_showColor = 1;
    CString m_pointPrompt = L"\n基点:";
    // Whether the dialog was visible at each OnBeginPickUp, and how often
    // the controls said their entries changed.
    std::vector<bool> m_visibleAtPick;
    int m_commandEnables = 0;

    void OnBeginPickUp() override { m_visibleAtPick.push_back(IsWindowVisible() != FALSE); }
    void SetCommandEnable() override { ++m_commandEnables; }

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CKxAcUiDailog::DoDataExchange(dx);
        DDX_Control(dx, kHostPickId, m_pick);
        DDX_Control(dx, kHostDoublePickId, m_double);
        DDX_Control(dx, kHostRangeId, m_range);
    }
    BOOL OnInitDialog() override {
        CKxAcUiDailog::OnInitDialog();
        m_pick.SetParentAcUiDailog(L"QX", L"轴线", this, m_showColor);
        m_double.SetParentAcUiDailog(L"ZL", L"左", L"ZR", L"右", this);
        m_range.SetPtPrompt(m_pointPrompt);
        m_range.SetParentAcUiDailog(this);
        return TRUE;
    }
};

} // namespace kxtest
