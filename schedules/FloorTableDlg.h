#pragma once
// The floor table, command "SBLCB" (CTransFloorTableManage::DoTrans): the
// table read by CTransFloorTable and shown in dialog 240 "楼层表", where
// the user corrects cells, marks the first floor ("设为首层"), gives columns
// their meanings in the header, inserts and deletes rows and derives storey
// heights from elevations or the reverse. "确定" registers the floors with
// their elevations, storey heights (mm) and concrete grades per member kind
// in the project, then the suite's floor settings ("KXGLOBALSET_FLOOR") run.
//
// Rows run from the top storey to the lowest. Column 0 holds the names the
// dialog gives: from the first floor up 1, 2, …, below it -1, -2, …; the
// first floor's name is green, and with no first floor every name is "0" on
// red. A cell that does not read as its column's meaning is red, and "确定"
// refuses while one is. Registered: the names up from the first floor, the
// names below it and "0" under them, which takes the elevation and grade of
// the bottom row. A registration the project refuses changes nothing: the
// dialog says so and stays open.

#include "mfc/AdUi.h"
#include "schedules/EditTableListCtrl.h"
#include "schedules/TransFloorTable.h"
#include "suite/BaseClassLib/KxDialogs.h"

class CProject_FloorRegister;

class CFloorTableDlg : public CAcUiDialog {
public:
    enum { IDD = 240 };
    // Member kinds a grade is registered for.
    enum MemberKindCode : int {
        kBeam = 100,
        kSecondaryBeam = 102,
        kCouplingBeam = 111,
        kColumn = 200,
        kHiddenColumn = 203,
        kWall = 300,
        kSlab = 400,
    };

    explicit CFloorTableDlg(FloorTableData* data, CWnd* parent = nullptr);
    ~CFloorTableDlg() override = default;

    CEditTableListCtrl& List() { return m_list; }
    int FirstFloor() const { return m_nFirstFloor; }
    // The first-floor row (-1: none); the names follow.
    void SetFirstFloor(int row);
    // Registers the list's floors; false (the project unchanged) when the
    // project refused them or there was nothing to register.
    bool RegisterFloors();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSetFirstFloor();
    afx_msg void OnDeleteRow();
    afx_msg void OnInsertRow();
    afx_msg void OnReExtract();
    afx_msg void OnExtractExcel();
    afx_msg void OnHeightFromElevation();
    afx_msg void OnElevationFromHeight();
    afx_msg void OnDeleteColumn();
    afx_msg void OnAddColumn();
    afx_msg LRESULT OnEditEnd(WPARAM row, LPARAM column);
    afx_msg LRESULT OnHeadPosChanged(WPARAM column, LPARAM code);
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void RenumberFloors();
    void SetCellValid(int row, int column, bool valid, bool redraw);
    bool IsCellError(int row, int column) const;
    bool CheckCell(int row, int column, int code, CString text);
    bool CheckHeight(int heightColumn, int elevationColumn, int row, bool metres);
    void ApplyColumnMeaning(int column, int code);
    bool RegisterGrade(CProject_FloorRegister& reg, int column, int kind, const CUIntArray& up,
                       const CUIntArray& down);
    // The meaning of a list column (0: none) and the first column of a meaning (-1: none).
    int MeaningOf(int column) const;
    int ColumnOf(int code) const;
    // The storey-height column (metres preferred) and whether it is in metres.
    int HeightColumn(bool& metres) const;
    // The two columns the fill-in buttons need; false, having said which is
    // missing, without them.
    bool FillInColumns(int& elevation, int& height, bool& metres);
    CString Text(int row, int column) const { return m_list.GetItemText(row, column); }
    int RowCount() const { return m_list.GetItemCount(); }
    int ColumnCount() const;
    void Tell(const wchar_t* text);

    CEditTableListCtrl m_list;
    FloorTableData* m_pData;
    CTransFloorTableSave m_tableType;
    TableParams m_params;
    int m_nFirstFloor = -1;
    CWndResizer m_resizer;
    bool m_bColorsRead = false;
    COLORREF m_clrText;
    COLORREF m_clrBk;
    COLORREF m_clrName = RGB(196, 174, 219);
    COLORREF m_clrOddRow = RGB(230, 239, 215);
    COLORREF m_clrError = RGB(255, 0, 0);
};

class CTransFloorTableManage {
public:
    virtual ~CTransFloorTableManage() = default;
    // Reads the table, shows the dialog, and after "确定" runs the floor
    // settings; non-zero when the dialog was accepted.
    static int DoTrans();
};
