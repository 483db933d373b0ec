#pragma once
// The beam conversion that the suite's other modules drive ("SBL" here):
// CGirderRecManage, one object from module load to unload, keeps the beam
// identifier table (which label prefix means which beam type), the label
// and edge pick lists, the range and the numbers of a conversion between
// runs; DoTrans shows dialog 232 over them and, when the user confirms,
// converts with the identifier table under the progress window.
//
// Foundation beams (地框梁, 基础主梁, 基础连梁) exist only below the base
// floor: on any other floor their rows leave the working table for as long
// as that floor is current (they are kept aside, and return in front when a
// basement floor is current again), and the dialog offers the seven other
// types.
//
// Built during the module's static initialisation, CGirderRecManage touches
// no host object until it is used.

#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "suite/BaseClassLib/KxArray.h"

class CGirderTransDlg;

class CGirderRecManage {
public:
    static CGirderRecManage* Instance();
    // 104, 107 and 113.
    static bool IsJcGirder(int code);
    virtual ~CGirderRecManage();

    // Dialog 232, then, on "转化", one conversion.
    void DoTrans();
    // Dialog 232 alone, with the deviation angle: true when the user confirmed.
    bool GetRecParams();

    // The built-in rows, in order: type code, sub-type code, type name, identifier.
    struct BuiltIn {
        int code;
        int subType;
        const wchar_t* name;
        const wchar_t* identifier;
    };
    static constexpr BuiltIn kBuiltIn[] = {
        {113, 134, L"地框梁", L"DKL"},     {104, 131, L"基础主梁", L"JZL"},  {107, 144, L"基础连梁", L"JLL"},
        {101, 112, L"屋面框架梁", L"WKL"}, {101, 111, L"楼层框架梁", L"KL"}, {101, 111, L"楼层框架梁", L"XL"},
        {101, 155, L"框架扁梁", L"KBL"},   {111, 157, L"框架连梁", L"LLK"},  {111, 147, L"普通连梁", L"LL"},
        {102, 121, L"次梁", L"L"},
    };

    // The rows handed to recognition, as the dialog last left them.
    const KxArray<SymbolTypeParam*>& GetSymbolParams() const { return m_arrSymbolParams; }
    // Every type, and the types that are no foundation beams.
    const KxArray<SymbolTypeParam*>& GetAllTypes() const { return m_arrAllTypes; }
    const KxArray<SymbolTypeParam*>& GetOrdinaryTypes() const { return m_arrTypes; }
    // The foundation rows kept aside while the current floor is no basement.
    const KxArray<SymbolTypeParam*>& GetParkedRows() const { return m_arrParked; }
    CPickUpManage& GetLabelPicker() { return m_labelPicker; }
    CPickUpManage& GetEdgePicker() { return m_edgePicker; }
    CRecogniseSelSet& GetSelection() { return m_selection; }
    int GetKeepUnlabelled() const { return m_nKeepUnlabelled; }
    int GetDefaultHeight() const { return m_nDefaultHeight; }
    double GetJPAngle() const { return m_dJPAngle; }
    int GetMergeDist() const { return m_nMergeDist; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    int GetMinWidth() const { return m_nMinWidth; }
    int GetMode() const { return m_nMode; }

    CGirderRecManage(const CGirderRecManage&) = delete;
    CGirderRecManage& operator=(const CGirderRecManage&) = delete;

private:
    CGirderRecManage();
    void InitDropList();
    void InitSymbolParams();
    static void InitParams(KxArray<SymbolTypeParam*>& table);
    // The rows and the type list for the current floor, and the manager's
    // values handed to the dialog.
    void PrepareDialog(CGirderTransDlg& dialog, bool withAngle);

    static CGirderRecManage s_Instance;

    KxArray<SymbolTypeParam*> m_arrAllTypes{0, 10};     // owned
    KxArray<SymbolTypeParam*> m_arrTypes{0, 10};        // rows of m_arrAllTypes
    KxArray<SymbolTypeParam*> m_arrParked{0, 4};        // owned while parked
    KxArray<SymbolTypeParam*> m_arrSymbolParams{0, 10}; // owned
    CPickUpManage m_labelPicker{CString()};
    CPickUpManage m_edgePicker{CString()};
    CRecogniseSelSet m_selection;
    int m_nKeepUnlabelled = 0;
    int m_nDefaultHeight = 650;
    double m_dJPAngle = 0.5;
    int m_nMergeDist = 1000;
    int m_nMaxWidth = 1200;
    int m_nMinWidth = 100;
    int m_nMode = 1;
};
