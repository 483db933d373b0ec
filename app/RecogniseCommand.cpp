#include "app/RecogniseCommand.h"

#include "app/CommandTable.h"
#include "beams/GirderRecManage.h"
#include "columns/PillarManage.h"
#include "schedules/TransTableDlg.h"
#include "tools/UniteTextDlg.h"

#include <memory>

namespace {
CRecogniseCommand* gCommand = nullptr;
}

CRecogniseCommand* CRecogniseCommand::Instance() {
    if (!gCommand) {
        ModuleResourceScope resources;
        gCommand = new CRecogniseCommand();
    }
    return gCommand;
}

void CRecogniseCommand::Release() {
    delete gCommand;
    gCommand = nullptr;
}

bool CRecogniseCommand::Exists() {
    return gCommand != nullptr;
}

CRecogniseCommand::CRecogniseCommand() = default;

CRecogniseCommand::~CRecogniseCommand() {
    // The modeless window first: it may refer to the drawing the others do.
    if (m_pUniteTextDlg) {
        m_pUniteTextDlg->DestroyWindow();
        delete m_pUniteTextDlg;
        m_pUniteTextDlg = nullptr;
    }
}

int CRecogniseCommand::ConvertColumns() {
    return CPillarManage::Instance()->DoTrans();
}

void CRecogniseCommand::ConvertBeams() {
    CGirderRecManage::Instance()->DoTrans();
}

// A schedule dialog of its own for each run: it keeps nothing between runs.
void CRecogniseCommand::RunTableDialog() {
    CTransTableDlg dialog;
    kx::app::RunModal(dialog);
}

void CRecogniseCommand::RunAxisDialog() {
    kx::app::RunModal(m_transAxisDlg);
}

void CRecogniseCommand::RunVqBeamDialog() {
    kx::app::RunModal(m_VqTransGirderDlg);
}

// The walls and openings.
void CRecogniseCommand::RunWallAndOpeningDialog() {
    kx::app::RunModal(m_TransWallAndDWHDlg);
}
void CRecogniseCommand::RunShearWallDialog() {
    kx::app::RunModal(m_WallSteelRecDlg);
}
void CRecogniseCommand::RunDoorWindowDialog() {
    kx::app::RunModal(m_TransDoorWinDlg);
}
void CRecogniseCommand::RunVqWallOpeningDialog() {
    kx::app::RunModal(m_VqTransWallDWDlg);
}
void CRecogniseCommand::RunVqDoorWindowDialog() {
    kx::app::RunModal(m_VqTransDWDlg);
}
void CRecogniseCommand::ShowTextMergeDialog() {
    ModuleResourceScope resources;
    if (!m_pUniteTextDlg) {
        auto dialog = std::make_unique<CUniteTextDlg>(acedGetAcadFrame());
        // A template that cannot be read has been reported; the next call tries again.
        if (!dialog->Create(CUniteTextDlg::IDD, acedGetAcadFrame()))
            return;
        m_pUniteTextDlg = dialog.release();
    }
    m_pUniteTextDlg->ShowWindow(SW_SHOW);
}
