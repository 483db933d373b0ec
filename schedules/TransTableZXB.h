#pragma once
// The decoration (room finish) schedule, command "ZHZXB": rooms with their
// floor, wall, ceiling, skirting and dado finishes. CTransTableZXB is the
// table type (meanings of menu 224), CTransZXTable its row reader, which
// drops the mostly empty columns a merged-cell layout leaves at the left and
// the wholly empty ones after them. Saving registers each finish once a
// save (codes 702, 704, 710, 703, 706) and each named room with its finishes.

#include "schedules/TableRecognise.h"
#include "schedules/TransTableType.h"

class CTransTableZXB : public ITransTableType {
public:
    enum { IDM_MEANINGS = 224 };
    // Command ids of menu 224, in menu order.
    enum Meaning : int {
        kNone = 32768,
        kRoomName = 32769,
        kFloor = 32770,
        kWall = 32771,
        kCeiling = 32789,
        kSkirting = 32790,
        kDado = 32791,
    };

    CTransTableZXB() = default;
    ~CTransTableZXB() override = default;

    // Reads through CTransZXTable; true whatever it gave (a cancelled pick
    // leaves the dialog's table as it was).
    bool GetTableDatas(KxArray<CStringArray*>& rows, bool fromExcel) override;
    bool CreateTableParams(TableParams& params) override;
    // Rows of six cells: room, floor, wall, ceiling, skirting, dado. A row of
    // fewer cells is skipped with a message that names it; false when there
    // are no rows or none could be saved.
    bool SaveTableDatas(const KxArray<CStringArray*>& rows) override;
    bool CreateRegrexParams() override;

    // The room count of the last save.
    int LastRoomCount() const { return m_nLastRooms; }

private:
    int m_nLastRooms = 0;
};

class CTransZXTable : public CTableRecognise {
public:
    // Appends the rows without the dropped columns; the row count, 0 when
    // nothing was read or every column was dropped.
    int GetZXTableDatas(KxArray<CStringArray*>& out, bool fromExcel);
    // The column removal alone, on rows already read (deleted when every
    // column goes).
    static int RemoveEmptyColumns(KxArray<CStringArray*>& rows, KxArray<CStringArray*>& out);
};
