#pragma once
// The room definition dialog (template 244, "房间定义"): the room names a
// run found, in a grid. A new name shows which finishes its room type gets
// ("有"/"无" for the wall faces, floor, ceiling, skirting and dado) and can
// be dropped with "删除"; a room type the floor has already is shown grey
// and takes no change. The dialog edits the run's records in place.

#include "mfc/CDialog.h"
#include "mfc/Controls.h"
#include "slabs/TransRoomManage.h"
#include "suite/GridCtrlLib/GridCtrl.h"

class CRoomDefineDlg : public CDialog {
public:
    enum { IDD = 244 };

    explicit CRoomDefineDlg(CWnd* parent = nullptr);
    ~CRoomDefineDlg() override = default;

    // The records shown; set before DoModal, edited in place.
    void SetRecords(RoomRecordList* records) { m_records = records; }
    // Check 368 "其它墙面不生成" as it stood when the dialog closed.
    int GetOtherWallsOff() const { return m_nOtherWallsOff; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnCheckClick(NMHDR* header, LRESULT* result);
    afx_msg void OnOtherWallsOff();
    DECLARE_MESSAGE_MAP()

    CVGridCtrl m_grid;

private:
    // The record of a grid row; null for a row beyond the list.
    RoomRecord* RecordAt(int row) const;

    RoomRecordList* m_records = nullptr;
    int m_nOtherWallsOff = 0;
};
