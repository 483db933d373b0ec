#pragma once
// Column conversion from one run to the next. CPillarManage, one object
// from module load to unload, keeps the identifier table (which label prefix
// means which column type), the column types offered as defaults, the
// default type for unlabelled columns, the label and edge layer pick lists,
// the range and the options; DoTrans shows the settings dialog (230) over
// them and, when the user confirms, runs one recognition under the progress
// window. CSymbolTypeSet shows the two column dialogs with the module's
// resources, for this module and the suite's others.
//
// Built during the module's static initialisation, CPillarManage touches no
// host object until it is used.

#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "suite/BaseClassLib/KxArray.h"

class CWnd;

class CSymbolTypeSet {
public:
    CSymbolTypeSet() = default;
    CSymbolTypeSet(const CSymbolTypeSet&) {}
    CSymbolTypeSet& operator=(const CSymbolTypeSet&) { return *this; }
    virtual ~CSymbolTypeSet() = default;

    // Dialog 229 over the table (edited in place) with the types offered;
    // the check box starts as outOption and, on OK, outOption takes it.
    // False on Cancel, outOption unchanged.
    static bool ShowSymbolSet(KxArray<SymbolTypeParam*>& table, const KxArray<SymbolTypeParam*>& typeList,
                              CWnd* parent, bool& outOption, const CString& caption, const CString& title,
                              const CString& columnTitle1, const CString& columnTitle2,
                              const CString& columnTitle3);
    // Dialog 230 over the settings; the pickers, the selection and the three
    // integers are read and written while it runs. On OK the default type
    // and the toothed-column option are copied back and true is returned;
    // on Cancel they stay.
    static bool ShowPillarParamSetDlg(KxArray<SymbolTypeParam*>& table,
                                      const KxArray<SymbolTypeParam*>& typeList, CPickUpManage& labelPicker,
                                      CPickUpManage& edgePicker, CRecogniseSelSet& selection,
                                      SymbolTypeParam*& defaultType, int& noLabel, int& maxPerimeter,
                                      int& perimeterOn, int& toothedOption);
};

class CPillarManage {
public:
    static CPillarManage* Instance();
    virtual ~CPillarManage();

    // The settings dialog, then one recognition run: the number of columns
    // handed to creation, 0 when the user cancelled.
    int DoTrans();

    KxArray<SymbolTypeParam*>& GetSymbolTable() { return m_arrSymbol; }
    const KxArray<SymbolTypeParam*>& GetTypeList() const { return m_arrType; }
    const SymbolTypeParam* GetDefaultType() const { return m_pDefType; }
    CPickUpManage& GetLabelPicker() { return m_textPicker; }
    CPickUpManage& GetEdgePicker() { return m_edgePicker; }
    CRecogniseSelSet& GetSelection() { return m_selection; }
    int GetNoLabel() const { return m_nNoLabel; }
    int GetMaxPerimeter() const { return m_nMaxPerimeter; }
    int GetPerimeterOn() const { return m_nPerimeterOn; }

    // The built-in rows, in order; the last stands only in the identifier table.
    struct BuiltIn {
        int code;
        const wchar_t* name;
        const wchar_t* identifier;
    };
    static constexpr BuiltIn kBuiltIn[] = {
        {201, L"砼柱", L"KZ"},     {202, L"构造柱", L"GZ"}, {203, L"暗柱", L"AZ"}, {504, L"承台", L"CT"},
        {503, L"独立基础", L"JC"}, {512, L"柱墩", L"ZD"},   {204, L"砖柱", L"ZZ"}, {201, L"砼柱", L"Z"},
    };

    CPillarManage(const CPillarManage&) = delete;
    CPillarManage& operator=(const CPillarManage&) = delete;

private:
    CPillarManage();

    static CPillarManage s_instance;

    KxArray<SymbolTypeParam*> m_arrSymbol{0, 8}; // owned
    KxArray<SymbolTypeParam*> m_arrType{0, 8};   // owned
    SymbolTypeParam* m_pDefType = nullptr;       // a row of the type list
    CPickUpManage m_textPicker;
    CPickUpManage m_edgePicker;
    CRecogniseSelSet m_selection;
    int m_nNoLabel = 1;
    int m_nMaxPerimeter = 4000;
    int m_nPerimeterOn = 0;
};
