/*
 * Holds the settings of the beam conversion in one static object and shows them in a dialog,
 * either to convert at once or only to collect them. The built-in rows are copied twice, once for
 * the type lists and once for the identifier table given to recognition. Before the dialog opens,
 * PrepareDialog fits that table to the current floor and hands over pointers to the members, so
 * the settings last from run to run.
 */
#include "beams/GirderRecManage.h"

#include "app/ModuleResources.h"
#include "beams/GirderRecognise.h"
#include "beams/GirderTransDlg.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "suite/ProjectDbLib/ProjectDb.h"

CGirderRecManage CGirderRecManage::s_Instance;

CGirderRecManage* CGirderRecManage::Instance() {
    return &s_Instance;
}

bool CGirderRecManage::IsJcGirder(int code) {
    return code == 104 || code == 107 || code == 113;
}

CGirderRecManage::CGirderRecManage() {
    InitDropList();
    InitSymbolParams();
}

CGirderRecManage::~CGirderRecManage() {
    // These rows belong to m_arrAllTypes, so the list is only emptied; deleting them here too
    // would free them twice.
    m_arrTypes.removeAll();
    m_arrAllTypes.DeleteAll();
    m_arrSymbolParams.DeleteAll();
    // Parked rows belong to no table while they are parked.
    m_arrParked.DeleteAll();
}

void CGirderRecManage::InitParams(KxArray<SymbolTypeParam*>& table) {
    for (const BuiltIn& row : kBuiltIn) {
        auto* param = new SymbolTypeParam();
        param->nType = row.code;
        param->strSubType = kxcommon::CStr(row.subType);
        param->strName = row.name;
        param->strSymbol = row.identifier;
        table.append(param);
    }
}

void CGirderRecManage::InitDropList() {
    // The full list must be filled first, since the ordinary types are pointers picked from it.
    InitParams(m_arrAllTypes);
    for (SymbolTypeParam* row : m_arrAllTypes)
        if (!IsJcGirder(row->nType))
            m_arrTypes.append(row);
}

void CGirderRecManage::InitSymbolParams() {
    InitParams(m_arrSymbolParams);
}

void CGirderRecManage::PrepareDialog(CGirderTransDlg& dialog, bool withAngle) {
    const int floor = CVNComponentManager::Instance()->GetCurFloorID();
    if (CProjectAccess_FloorTable::IsUnderBaseFloor(floor)) {
        dialog.SetTypeList(&m_arrAllTypes);
        if (!m_arrParked.isEmpty()) {
            KxArray<SymbolTypeParam*> rows = m_arrParked;
            for (SymbolTypeParam* row : m_arrSymbolParams)
                rows.append(row);
            m_arrSymbolParams = rows;
            // Emptied without deleting, because the table owns the rows again. A row must be in
            // just one of the two lists, as the destructor deletes both.
            m_arrParked.removeAll();
        }
    } else {
        dialog.SetTypeList(&m_arrTypes);
        // The index moves on only past a row that stays, since a removal brings the next row to
        // the same position. Empty entries stay in the table.
        for (int i = 0; i < m_arrSymbolParams.length();) {
            SymbolTypeParam* row = m_arrSymbolParams[i];
            if (row && IsJcGirder(row->nType)) {
                m_arrParked.append(row);
                m_arrSymbolParams.removeAt(i);
            } else {
                ++i;
            }
        }
    }
    dialog.SetSymbolParams(&m_arrSymbolParams);
    dialog.SetData(&m_labelPicker, &m_edgePicker, &m_selection, &m_nKeepUnlabelled, &m_nMergeDist,
                   &m_nMaxWidth, &m_nMinWidth, &m_nDefaultHeight);
    if (withAngle)
        dialog.SetJPAngle(&m_dJPAngle);
}

void CGirderRecManage::DoTrans() {
    // Declared before the dialog and therefore destroyed after it.
    const ModuleResourceScope resources;
    CGirderTransDlg dialog;
    PrepareDialog(dialog, false);
    if (dialog.DoModal() != IDOK)
        return;
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化梁...");
    CGirderRecognise recognise;
    recognise.Recognise(m_labelPicker, m_edgePicker, &m_selection, m_nMergeDist, m_nMaxWidth, m_nMinWidth,
                        m_arrSymbolParams, m_nMode, m_nKeepUnlabelled, m_nDefaultHeight);
}

// Converts nothing; the caller reads the values through the getters.
bool CGirderRecManage::GetRecParams() {
    const ModuleResourceScope resources;
    CGirderTransDlg dialog;
    PrepareDialog(dialog, true);
    return dialog.DoModal() == IDOK;
}
