/*
 * Puts the column settings in front of the user and, on OK, starts one recognition run with them.
 * The settings live in a single static object whose constructor fills its two tables from the
 * built-in rows. DoTrans passes its members to the dialog function by reference, so changes are
 * still there at the next run. The dialog functions are static and keep no state: they bind the
 * caller's data to a dialog, run it modally and copy the remaining values back after OK.
 */
#include "columns/PillarManage.h"

#include <iterator>

#include "app/ModuleResources.h"
#include "columns/PillarRecognise.h"
#include "columns/dialogs/PillarSblSetDlg.h"
#include "columns/dialogs/TransPillarSetDlg.h"
#include "suite/LogicDataLib/ProgressWnd.h"

// ------------------------------------------------------------ CSymbolTypeSet

bool CSymbolTypeSet::ShowSymbolSet(KxArray<SymbolTypeParam*>& table,
                                   const KxArray<SymbolTypeParam*>& typeList, CWnd* parent, bool& outOption,
                                   const CString& caption, const CString& title, const CString& columnTitle1,
                                   const CString& columnTitle2, const CString& columnTitle3) {
    // Declared before the dialog so that it outlives it: the resource scope covers construction,
    // the modal loop and destruction.
    const ModuleResourceScope resources;
    CPillarSblSetDlg dialog(parent);
    dialog.SetCaption(caption);
    dialog.SetTitle(title);
    dialog.SetColumnTitles(columnTitle1, columnTitle2, columnTitle3);
    dialog.SetSymbolParams(&table);
    dialog.SetTypeList(&typeList);
    dialog.SetToothedColumn(outOption ? 1 : 0);
    dialog.SetIsGirder(0);
    if (dialog.DoModal() != IDOK)
        return false;
    outOption = dialog.GetToothedColumn() != 0;
    return true;
}

bool CSymbolTypeSet::ShowPillarParamSetDlg(KxArray<SymbolTypeParam*>& table,
                                           const KxArray<SymbolTypeParam*>& typeList,
                                           CPickUpManage& labelPicker, CPickUpManage& edgePicker,
                                           CRecogniseSelSet& selection, SymbolTypeParam*& defaultType,
                                           int& noLabel, int& maxPerimeter, int& perimeterOn,
                                           int& toothedOption) {
    const ModuleResourceScope resources;
    CTransPillarSetDlg dialog;
    dialog.SetSymbolTable(&table);
    dialog.SetTypeList(&typeList);
    dialog.SetDefaultType(defaultType);
    dialog.SetToothedColumn(toothedOption);
    dialog.SetData(&labelPicker, &edgePicker, &selection, &noLabel, &maxPerimeter, &perimeterOn);
    if (dialog.DoModal() != IDOK)
        return false;
    defaultType = dialog.GetDefaultType();
    toothedOption = dialog.GetToothedColumn();
    return true;
}

// ------------------------------------------------------------ CPillarManage

CPillarManage CPillarManage::s_instance;

CPillarManage* CPillarManage::Instance() {
    return &s_instance;
}

CPillarManage::CPillarManage() {
    for (std::size_t i = 0; i < std::size(kBuiltIn); ++i) {
        // Makes a new object at each call. Both tables delete their rows in the destructor, so a
        // row shared between them would be deleted twice.
        auto row = [&] {
            auto* r = new SymbolTypeParam();
            r->nType = kBuiltIn[i].code;
            r->strName = kBuiltIn[i].name;
            r->strSymbol = kBuiltIn[i].identifier;
            return r;
        };
        if (i + 1 < std::size(kBuiltIn))
            m_arrType.append(row());
        m_arrSymbol.append(row());
    }
}

CPillarManage::~CPillarManage() {
    m_arrSymbol.DeleteAll();
    m_arrType.DeleteAll();
    m_pDefType = nullptr;
}

int CPillarManage::DoTrans() {
    // A local, unlike the other settings: the toothed option starts clear at each run.
    int toothed = 0;
    if (!CSymbolTypeSet::ShowPillarParamSetDlg(m_arrSymbol, m_arrType, m_textPicker, m_edgePicker,
                                               m_selection, m_pDefType, m_nNoLabel, m_nMaxPerimeter,
                                               m_nPerimeterOn, toothed))
        return 0;
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化柱...");
    // Folds switch and limit into one value: with the switch on and 4000 set, 4000 is passed; with
    // it off, -1.
    const int perimeter = m_nPerimeterOn ? m_nMaxPerimeter : -1;
    CPillarRecognise recogniser;
    return recogniser.Recognise(m_textPicker, m_edgePicker, m_selection, m_arrSymbol, m_pDefType, m_nNoLabel,
                                perimeter, toothed);
}
