#include "slabs/BoardTransManage.h"

#include "app/ModuleResources.h"
#include "ed/CommandLine.h"
#include "services/RecogniseSelSet.h"
#include "slabs/BoardDraw.h"
#include "slabs/BoardRecognise.h"
#include "slabs/BoardSourceEnt.h"
#include "slabs/BoardTrans.h"
#include "slabs/TransBoardDlg.h"
#include "suite/LogicDataLib/LogicUIFunction.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "suite/ProjectDbLib/ProjectDb.h"

namespace {

// "AUTODRAWBAN" has no dialog: its slabs take the type's own thickness.
constexpr int kAutoDrawThickness = 120;

// Nothing changes in the drawing on these ways out, so the user is told why.
void ReportNoCells() {
    acutPrintf(L"\n没有找到墙、梁围成的板区域!");
}
void ReportNoSlabs() {
    acutPrintf(L"\n没有生成板: 不能注册或创建板构件!");
}

} // namespace

void CBoardTransManage::DoTrans() {
    const ModuleResourceScope resources;
    CTransBoardDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;

    CProgressWnd_Control progress;
    progress.SetText(L"正在转化板...");

    CRecogniseSelSet& range = dialog.GetSelSet();
    AcArray<AcDbObjectId> ids = range.GetSelIds();
    // The layer filter is still empty here: the whole drawing is offered.
    if (ids.isEmpty())
        range.AllSelect(ids, nullptr);

    CBoardSourceEnt sources;
    sources.CollectSourceEnts(ids, kExtension);
    CBoardRecognise cells;
    if (!cells.RecogniseBoards(sources)) {
        ReportNoCells();
        return;
    }
    // The annotations come from the same range, on their layers.
    range.SetSelLayers(&dialog.GetPickUp().GetPickLayers());
    CBoardTrans::AssignBoardTexts(cells.GetBoards(), range);
    if (!CBoardDraw().Draw(cells.GetBoards(), dialog.GetThickness(), 0))
        ReportNoSlabs();
}

int CBoardTransManage::SelectComponents(AcArray<AcDbObjectId>& ids) {
    CRecogniseSelSet picks;
    if (!picks.UserSelObjects(nullptr, L"选择生成板的构件:", L"移除已选构件:"))
        return 0;
    ids = picks.GetSelIds();
    return ids.length();
}

void CBoardTransManage::AutoDraw() {
    const int comId = CVNComponentManager::Instance()->GetCurComID();
    if (comId <= 0) {
        LogicUIFunction::KXMessageBox(L"请先添加板构件!", CString(), MB_OK);
        return;
    }
    AcArray<AcDbObjectId> ids;
    if (!SelectComponents(ids))
        return;
    CBoardSourceEnt sources;
    sources.CollectSourceEnts(ids, kExtension);
    CBoardRecognise cells;
    if (!cells.RecogniseBoards(sources))
        ReportNoCells();
    else if (!CBoardDraw().Draw(cells.GetBoards(), kAutoDrawThickness, comId))
        ReportNoSlabs();
}
