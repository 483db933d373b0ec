#include "services/RecogniseComFun.h"

#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"

#include "db/AcDbLine.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/Prompts.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/AdUi.h"
#include "mfc/Controls.h"

#include <climits>
#include <cmath>
#include <numbers>

double CRecogniseComFun::m_dDirectional = std::numbers::pi / 360.0;
PTRANSINFOFUN CRecogniseComFun::m_pTransInfo_DX = nullptr;
PCLEARCADFUN CRecogniseComFun::m_pClearCAD_Fun = nullptr;

double CRecogniseComFun::GetAngle(const AcGePoint3d& first, const AcGePoint3d& second) {
    return AcGeVector2d(second.x - first.x, second.y - first.y).angle();
}

double CRecogniseComFun::GetAngle(const AcGePoint2d& first, const AcGePoint2d& second) {
    return AcGeVector2d(second.x - first.x, second.y - first.y).angle();
}

double CRecogniseComFun::GetAngle(const AcDbLine* line) {
    return GetAngle(line->startPoint(), line->endPoint());
}

KX_DIRECTION CRecogniseComFun::GetDirection(double angle) {
    const double d = m_dDirectional;
    if (angle >= std::numbers::pi)
        angle -= std::numbers::pi;
    if (angle < d)
        return DIR_HORIZONTAL;
    if (std::fabs(angle - std::numbers::pi / 2.0) < d)
        return DIR_VERTICAL;
    if (std::numbers::pi - angle < d)
        return DIR_HORIZONTAL;
    return DIR_OTHER;
}

KX_DIRECTION CRecogniseComFun::GetDirection(const AcGePoint3d& first, const AcGePoint3d& second) {
    return GetDirection(GetAngle(first, second));
}

KX_DIRECTION CRecogniseComFun::GetDirection(const AcGePoint2d& first, const AcGePoint2d& second) {
    return GetDirection(GetAngle(first, second));
}

KX_DIRECTION CRecogniseComFun::GetDirection(const AcGeLineSeg3d* seg) {
    return GetDirection(seg->startPoint(), seg->endPoint());
}

KX_DIRECTION CRecogniseComFun::GetDirection(const AcDbLine* line) {
    return GetDirection(line->startPoint(), line->endPoint());
}

void CRecogniseComFun::SetDirCtional(double degrees) {
    if (degrees > 0)
        m_dDirectional = degrees * std::numbers::pi / 180.0;
}

double CRecogniseComFun::ReviseCoordinate(double value) {
    return std::trunc(value > 0 ? value + 0.5 : value - 0.5);
}

void CRecogniseComFun::ReviseCoordinate(AcGePoint3d& pt) {
    pt.x = ReviseCoordinate(pt.x);
    pt.y = ReviseCoordinate(pt.y);
}

bool CRecogniseComFun::PickUpDist(int& dist, const CString& prompt) {
    acedInitGet(RSG_DASH | RSG_2D, nullptr);
    double d = 0;
    if (acedGetDist(nullptr, prompt, &d) != RTNORM)
        return false;
    const double rounded = std::trunc(d + 0.5);
    if (!(rounded >= static_cast<double>(INT_MIN) && rounded <= static_cast<double>(INT_MAX)))
        return false;
    dist = static_cast<int>(rounded);
    return true;
}

bool CRecogniseComFun::SelRange(CRecogniseSelSet& selSet, CComboBox& combo) {
    if (!selSet.UserSelObjects(nullptr, nullptr, nullptr))
        return false;
    if (combo.GetCount() == 1)
        combo.AddString(L"当前选择");
    combo.SetCurSel(1);
    return true;
}

bool CRecogniseComFun::SelRangeFromDialog(CAdUiBaseDialog& dialog, CRecogniseSelSet& selSet,
                                          CComboBox& combo) {
    if (!dialog.UpdateData(TRUE))
        return true;
    dialog.BeginEditorCommand();
    if (SelRange(selSet, combo))
        dialog.UpdateData(FALSE);
    dialog.CompleteEditorCommand();
    return !acedIsInputPending();
}

void CRecogniseComFun::SetRangeFromCombo(CRecogniseSelSet& selSet, const CComboBox& combo) {
    selSet.SetSelType(combo.GetCurSel() == 1 ? CRecogniseSelSet::kSelObjects : CRecogniseSelSet::kSelAll);
}

int CRecogniseComFun::DoTransInfoFun(AcArray<AcGePoint3d>& points, AcGePoint3d& point) {
    if (!m_pTransInfo_DX)
        return 0;
    m_pTransInfo_DX(points, point);
    return 1;
}

int CRecogniseComFun::DoClearCADFun(Adesk::UInt32 floorId, AcDbDatabase* db) {
    if (!m_pClearCAD_Fun)
        return 0;
    m_pClearCAD_Fun(floorId, db);
    return 1;
}

void CRecogniseComFun::TransCfg() {
    const CTolerance* tol = CRecigniseManage::Instance()->GetTolerance();
    if (tol->Save())
        return;
    const CString path = CTolerance::FilePath();
    acutPrintf(L"\n不能写入容差文件 %s。", path.IsEmpty() ? L"Kx_Recognise.ini" : path.GetString());
    kx::ed::NoteCommandFailed();
}
