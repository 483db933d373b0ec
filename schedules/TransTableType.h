#pragma once
// Table types: one kind of schedule that the common schedule dialog
// (CTransTableCommonDlg) reads and saves. A type names the meanings its
// columns may carry (the items of a popup menu in its resources, item 0
// being "no meaning"), gives one regular expression per meaning that
// recognises it from a header cell (matched against the whole cell), may
// read the rows itself, and saves the converted rows into the project.
// Other modules add types of their own and run them with
// CTransTableExecute::Execute.
//
// The words for the top of the foundation ("基础顶面", "基础顶", "基础面")
// in an elevation cell are replaced by the project's lowest floor
// elevation (ReplaceJcBgString).

#include "base/AcArray.h"
#include "base/WinTypes.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

// The meanings of a table's columns, as a type's menu gives them, and which
// raw column carries each. Owned by the dialog that shows the table.
struct TableParams {
    int nMenuID = 0;             // menu resource of the meanings
    int nNoneID = 0;             // command id of item 0, "-- 无 --"
    CStringArray strItemNames;   // item texts in menu order
    CStringArray strItemRegexes; // the type's expression for each item
    AcArray<int> nItemIDs;       // command id of each item
    AcArray<int> nItemUsed;      // 1 when a raw column carries the meaning
    AcArray<int> nItemLinkCols;  // the raw column that carries it, -1 none
};

class ITransTableType {
public:
    ITransTableType();
    virtual ~ITransTableType() = default;

    // Reads the rows itself; false leaves the reading to the dialog.
    virtual bool GetTableDatas(KxArray<CStringArray*>& rows, bool fromExcel);
    // The dialog's "SET" button (shown when GetSetButtonText is not empty).
    virtual void OnSetMenuClick(const void* dialog);
    // Fills the meanings (a derived type calls SetMenuID with its menu).
    virtual bool CreateTableParams(TableParams& params) = 0;
    // Writes the converted rows (one cell per meaning, in menu order from 1).
    virtual bool SaveTableDatas(const KxArray<CStringArray*>& rows) = 0;
    // Appends one regular expression per menu item to m_strRegexArr.
    virtual bool CreateRegrexParams() = 0;

    CString TableName() const { return m_strTableName; }
    void SetTableName(const CString& name) { m_strTableName = name; }
    HINSTANCE MenuReource() const { return m_hMenuRes; }
    CString GetSetButtonText() const { return m_strSetButtonText; }
    // The elevation column of the converted table; -1 for none.
    void SetBgColumnPos(int column) { m_nBgColumnPos = column; }
    int GetBgColumnPos() const { return m_nBgColumnPos; }

    static void SetJcBgReplaceString();
    // Replaces, in a text without its spaces, the first foundation-top word
    // found (every occurrence) by the lowest floor's bottom elevation in
    // metres ("%.3f"). Without a project, or a project without floors, the
    // text stays as it is.
    static void ReplaceJcBgString(CString& text);

    static CStringArray m_sStrBgReplace;

protected:
    // The meanings of menu menuId of hRes (null: the module's resources):
    // the caption "转化<popup title>", and one item per entry of the first
    // popup. False, with params untouched, when the expressions cannot be
    // made, the menu cannot be loaded, its popup has fewer than two items
    // or there are fewer expressions than items.
    bool SetMenuID(HINSTANCE hRes, unsigned int menuId, TableParams& params);

    CString m_strTableName;
    CStringArray m_strRegexArr;
    CStringArray m_strReserveArr;
    CString m_strSetButtonText;
    HINSTANCE m_hMenuRes = nullptr;
    int m_nBgColumnPos = -1;
};

class CTransTableExecute {
public:
    // Shows the common schedule dialog on the type, which it takes over:
    // the pointer becomes null and the dialog deletes the type.
    static void Execute(ITransTableType*& type);

private:
    CTransTableExecute() = default;
    ~CTransTableExecute() = default;
};

namespace kx::schedules {
// Pushes a resource handle (null: the module's own) on the host's resource
// stack for the scope, popped also when an exception passes.
class ResourceScope {
public:
    explicit ResourceScope(HINSTANCE handle);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};
} // namespace kx::schedules
