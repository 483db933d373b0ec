#pragma once
// The floor table ("SBLCB"): storeys with their floor elevation, storey
// height and concrete grades, read from a table drawn with merged cells or
// from a workbook. CTransFloorTable asks for the table, finds its header
// row (at the top or at the bottom), gives every column a meaning from its
// header text (FloorColumnMeaning), unfolds tables drawn as several blocks
// side by side, drops a leading roof row without a storey height and tells a
// storey height in millimetres from one in metres. The floor table dialog
// (FloorTableDlg.h) shows the result and registers the floors.
//
// A merged title across the whole table ("楼层表", every cell the same
// text and no header word) at the top or the bottom is no storey: it is
// dropped before the header row is looked for.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "schedules/TransTableType.h"
#include "suite/BaseClassLib/KxArray.h"

// The command ids of menu 241 "楼层表": each is the meaning of a column.
enum FloorColumnMeaning : int {
    kFloorNone = 32774,          // "-- 无 --" (the header's; the data use 0)
    kFloorNumber = 32776,        // "层号"
    kFloorElevation = 32777,     // "楼地面标高(m)"
    kFloorHeightM = 32778,       // "层高(m)"
    kFloorGradeAll = 32779,      // "柱墙梁板砼标号"
    kFloorGradeColWall = 32780,  // "柱墙砼标号"
    kFloorGradeBeamSlab = 32781, // "梁板砼标号"
    kFloorGradeColumn = 32782,   // "柱砼标号"
    kFloorGradeWall = 32783,     // "墙砼标号"
    kFloorGradeBeam = 32784,     // "梁砼标号"
    kFloorGradeSlab = 32785,     // "板砼标号"
    kFloorHeightMm = 32786,      // "层高(mm)"
};

struct FloorTableData {
    FloorTableData() = default;
    ~FloorTableData() { ReleaseData(); }
    // The rows are owned: a copy would delete them twice.
    FloorTableData(const FloorTableData&) = delete;
    FloorTableData& operator=(const FloorTableData&) = delete;

    void ReleaseData() { m_arrTableData.DeleteAll(); }
    // One entry more than there are rows: the rows from the top down to the
    // first floor numbered down to 1, then from the first floor on 0, 1, 2 …
    // False without a first floor inside the rows.
    bool CreateAutoFloorName();

    KxArray<int> m_arrTitleType;           // meaning of each column; 0 none
    KxArray<CStringArray*> m_arrTableData; // the rows, top first, owned
    int m_nFirstFloor = -1;                // row of the first floor; -1 none
    KxArray<int> m_arrAutoFloorName;
};

// Kept for other modules of the suite; nothing here fills or reads it.
struct FloorTableSaveData {
    CString strText1, strText2;
    double dValue1 = 0, dValue2 = 0;
    CString strText3, strText4, strText5, strText6, strText7, strText8, strText9;
};

class CTransFloorTable {
public:
    virtual ~CTransFloorTable() = default;

    // Asks for the table: a window ("\n拾取第一点或[从Excel提取(E)]:", then
    // the opposite corner) or the keyword E for a workbook. Non-zero when a
    // table was read; otherwise "\n程序未能识别到表格!\n". The caller
    // releases earlier rows first.
    static int Trans(FloorTableData& data);
    // The rows of a workbook, without header analysis.
    static int TransExcel(FloorTableData& data);

    // Storey height, elevation and grade texts.
    static int IsCg(const CString& text);
    static int IsBg(const CString& text);
    static int IsTbh(const CString& text);
    // "1", "首层", "1F": a text holding one first-floor token and no token
    // of another floor.
    static int IsFirstFloor(const CString& text);
    // The meaning of a header text (spaces ignored); 0 when none.
    static int GetTitleType(const CString& text);

    // The header, unfolding, roof row and unit steps on rows already read.
    static void CheckData(FloorTableData& data);
    // The row with the first first-floor name of the column, from the
    // bottom up, becomes the first floor; a negative column does nothing.
    static void SetFirstFloor(int column, FloorTableData& data);

private:
    static int TransEnts(const AcArray<AcDbObjectId>& ids, FloorTableData& data);
    static int TransEntsByDim(const AcArray<AcDbObjectId>& ids, FloorTableData& data);
    // Whether the row is a header row (its meanings go to the data); width
    // is the width of one block of a table drawn as blocks side by side.
    static int CheckTitle(const CStringArray& row, FloorTableData& data, int& width);
    static void SetCgUnit(FloorTableData& data);
};

// The floor table's type: the meanings of menu 241 and their header
// expressions. It saves nothing: the dialog registers the floors.
class CTransFloorTableSave : public ITransTableType {
public:
    enum { IDM_MEANINGS = 241 };
    CTransFloorTableSave() = default;
    ~CTransFloorTableSave() override = default;
    bool CreateTableParams(TableParams& params) override;
    bool SaveTableDatas(const KxArray<CStringArray*>& rows) override;
    bool CreateRegrexParams() override;
    bool SaveData(const FloorTableData& data);
};
