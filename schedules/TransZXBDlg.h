#pragma once
// Dialog 223 "识别装修表", the earlier form of the decoration schedule: a
// drawn decoration table read into a source list whose columns the user
// gives the meanings room name, floor, wall and ceiling finish in their
// headers; the rooms this gives, one per unticked source row, in a second
// list. "转化" registers each finish once and each named room with its
// finishes, its wall finish in the slot of the wall-face choice.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "schedules/ListBoxHeadCtrl.h"
#include "suite/BaseClassLib/KxArray.h"

class CTransZXBDlg : public CAcUiDialog {
public:
    enum { IDD = 223 };
    explicit CTransZXBDlg(CWnd* parent = nullptr);
    ~CTransZXBDlg() override;

    // The wall-face choice (0 concrete, 1 brick, 2 other walls): the slot
    // the rooms' wall finish goes to. Its radio group is hidden.
    void SetWallFace(int face) { m_nWallFace = face; }
    int GetWallFace() const { return m_nWallFace; }
    int LastRoomCount() const { return m_nRooms; }
    CListBoxListCtrl& SourceList() { return m_listSource; }
    CListCtrl& ResultList() { return m_listResult; }

    // The open dialog (the header's change callback has no context).
    static CTransZXBDlg* Current() { return s_pCurrent; }

    // Registers the rows (room, floor, wall, ceiling) in one transaction;
    // the rooms registered.
    static int RegisterRooms(const KxArray<CStringArray*>& rows, int wallFace);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickTable();
    afx_msg void OnConvert();
    afx_msg void OnSourceItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    static void OnMeaningChanged(int column, int oldMeaning, int newMeaning);
    void FillSource(const KxArray<CStringArray*>& rows);
    void RebuildResult();
    void MoveMeaning(int column, int oldMeaning, int newMeaning);
    void RepaintHeadAfterMenu();

    static CTransZXBDlg* s_pCurrent;

    CListBoxListCtrl m_listSource;
    CListCtrl m_listResult;
    CListBoxHeadCtrl* m_pHead = nullptr;
    int m_nWallFace = 1;
    int m_nRooms = 0;
    AcArray<int> m_ticked;
    CSize m_lastSize;
};
