#pragma once
// "SBFJ": rooms from the room-name texts of a floor plan. The closed areas
// the model's walls and columns enclose come from the model gateway; each
// area takes its name from a room-name text whose position lies inside it.
// A name that is a room type (701) of the current floor already is used as it
// is; a new name becomes a room type with its finish types once the user has
// confirmed it in the room definition dialog (244). The rooms are then made
// through the gateway.
//
// The steps are public so that the tests and the benchmark reach them; a
// run calls them in the order they are declared.

#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "suite/BaseClassLib/KxArray.h"

class CGeLoopArea;
class CTextAndLinkLine;

// One room name of a run.
struct RoomRecord {
    // The room type's id: above 0 for a type of the current floor, 0 for a
    // new name until it is registered.
    int nComId = 0;
    // The finishes a new room gets.
    bool bWall = true;
    bool bFloor = true;
    bool bCeiling = true;
    bool bSkirting = true;
    bool bDado = true;
    // Ticked in the "删除" column of dialog 244: the new room is not made.
    bool bDeleted = false;
    CString strName;
    // The texts of this name and the areas they took; the run's lists own both.
    KxArray<CTextAndLinkLine*> arrTexts;
    KxArray<CGeLoopArea*> arrAreas;

    bool IsNew() const { return nComId <= 0; }
};

// The records of a run, owned.
class RoomRecordList : public KxArray<RoomRecord*> {
public:
    RoomRecordList() = default;
    ~RoomRecordList() { DeleteAll(); }
    RoomRecordList(const RoomRecordList&) = delete;
    RoomRecordList& operator=(const RoomRecordList&) = delete;
};

// The texts of a run, owned.
class RoomTextList : public KxArray<CTextAndLinkLine*> {
public:
    RoomTextList() = default;
    ~RoomTextList();
    RoomTextList(const RoomTextList&) = delete;
    RoomTextList& operator=(const RoomTextList&) = delete;
};

class CTransRoomManage {
public:
    virtual ~CTransRoomManage() = default;

    // The command: dialog 242, then the steps below.
    static void DoTrans();

    // A filter text of dialog 242 as a pattern: "*" any text, ";" between
    // alternatives; every other character stands for itself.
    static CString MakeFilterPattern(const CString& filter);
    // Keeps the texts that match a non-empty match text, then removes those
    // that match a non-empty exclude text (whole texts). The texts left out
    // are deleted.
    static void FilterTexts(KxArray<CTextAndLinkLine*>& texts, const CString& match, const CString& exclude);

    // The records of the run: one per room type of the floor (ids and names
    // in the project's order) that has texts of its exact name, then, unless
    // only defined rooms are asked for, one per new name in the order the
    // names first occur. The texts that go to no record are deleted and leave
    // the list; the others stay the list's.
    static void MakeRecords(RoomRecordList& records, KxArray<CTextAndLinkLine*>& texts, bool onlyDefined,
                            const CUIntArray& typeIds, const CStringArray& typeNames);

    // Gives each area to the first text, from the last record's last text
    // backwards, whose position it contains (a text's leader widens the box
    // that is tested first, never the position). Texts that took no area
    // leave their record, and records left without texts are deleted.
    static void AssignAreas(RoomRecordList& records, const KxArray<CGeLoopArea*>& areas);

    // Registers every new record that is not deleted (finish types, then the
    // room type with them), then ends the batch. otherWallsOff: the third
    // wall face ("内墙面(其他)") is not made.
    static void RegisterRooms(RoomRecordList& records, bool otherWallsOff);
    // One record; its id is left 0 when the room type cannot be registered.
    static void RegisterRoom(RoomRecord& record, bool otherWallsOff);

    // One room per area of every record with a room type, through the
    // gateway, with the generation mode of dialog 242; the number of pairs
    // handed over.
    static int CreateRooms(const RoomRecordList& records, int mode);
};
