#include "app/RecogniseCommand.h"

#include "app/CommandTable.h"
#include "beams/GirderRecManage.h"
#include "columns/PillarManage.h"
#include "schedules/TransTableDlg.h"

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
    // delete m_pUniteTextDlg; m_pUniteTextDlg = nullptr;  (member 11, before the others)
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

// The launchers of dialogs that are not in this build yet. Each becomes
// kx::app::RunModal(member) when its dialog is added.
void CRecogniseCommand::RunWallAndOpeningDialog() {
    kx::app::RunModal(m_TransWallAndDWHDlg);
}
void CRecogniseCommand::RunShearWallDialog() {
    kx::app::ReportCommandNotAvailable(L"RunShearWallDialog");
}
void CRecogniseCommand::RunDoorWindowDialog() {
    kx::app::ReportCommandNotAvailable(L"SBMC");
}
void CRecogniseCommand::RunVqWallOpeningDialog() {
    kx::app::ReportCommandNotAvailable(L"VQSBQ");
}
void CRecogniseCommand::RunVqDoorWindowDialog() {
    kx::app::ReportCommandNotAvailable(L"VQSBMC");
}
// When CUniteTextDlg is built: under a ModuleResourceScope, when the member is
// null, new CUniteTextDlg(acedGetAcadFrame()) and Create(237); then
// ShowWindow(SW_SHOW) on every call.
void CRecogniseCommand::ShowTextMergeDialog() {
    kx::app::ReportCommandNotAvailable(L"HBWZ");
}
