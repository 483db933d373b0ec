#include "tools/LoadDWGManage.h"

#include <memory>

#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Ads.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/EditorCalls.h"
#include "ge/AcGeMatrix3d.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/LogicDataLib/LogicUIFunction.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "tools/TextStyle.h"
#include "win/WinBase.h"
#include "win/WinUser.h"

namespace {

constexpr int kLogLevel = 1;
constexpr UINT kYesNoQuestion = MB_YESNO | MB_ICONQUESTION; // 36
constexpr int kDenyWrite = 0x20;                            // the host's default share mode

void Log(const CString& text) {
    KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(text, kLogLevel);
}

// A system variable set for the duration of the read and given back its
// exact value (and value type) when the scope ends.
class SysVarScope {
public:
    SysVarScope(const wchar_t* name, int value) : m_name(name) {
        if (acedGetVar(name, &m_old) != RTNORM)
            return;
        m_saved = true;
        resbuf temporary = m_old;
        temporary.rbnext = nullptr;
        switch (m_old.restype) {
        case RTSHORT:
            temporary.resval.rint = static_cast<short>(value);
            break;
        case RTLONG:
            temporary.resval.rlong = value;
            break;
        case RTREAL:
            temporary.resval.rreal = value;
            break;
        default:
            return; // a kind this step never sets
        }
        acedSetVar(name, &temporary);
    }
    ~SysVarScope() {
        if (m_saved)
            acedSetVar(m_name, &m_old);
    }
    SysVarScope(const SysVarScope&) = delete;
    SysVarScope& operator=(const SysVarScope&) = delete;

private:
    const wchar_t* m_name;
    resbuf m_old{};
    bool m_saved = false;
};

// The run's own copy of the chosen file, deleted when the scope ends; no
// other file of the temporary folder is touched.
class TempCopy {
public:
    explicit TempCopy(CString path) : m_path(std::move(path)) {}
    ~TempCopy() {
        if (!m_path.IsEmpty())
            DeleteFileW(m_path.GetString());
    }
    TempCopy(const TempCopy&) = delete;
    TempCopy& operator=(const TempCopy&) = delete;
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// The line the import ends with, after the clean-up of the scopes declared
// after it.
class FinishLine {
public:
    explicit FinishLine(const CString& path) : m_path(path) {}
    ~FinishLine() { Log(kx::Format(L"完成加载图纸:%s", m_path.GetString())); }
    FinishLine(const FinishLine&) = delete;
    FinishLine& operator=(const FinishLine&) = delete;

private:
    CString m_path;
};

AcGeMatrix3d InsertionMatrix(const AcDbDatabase& db) {
    AcGePoint3d corner = db.extmin();
    corner.z = 0.0;
    const double distance = corner.distanceTo(AcGePoint3d::kOrigin);
    if (distance > CLoadDWGManage::kFarFromOrigin && distance < CLoadDWGManage::kUnsetExtents)
        return AcGeMatrix3d::translation(AcGePoint3d::kOrigin - corner);
    return AcGeMatrix3d::kIdentity;
}

bool ReadAndInsert(const CString& path, const TempCopy& copy) {
    const FinishLine finish(path);
    const SysVarScope demandLoad(L"DEMANDLOAD", 3);
    const SysVarScope proxyNotice(L"PROXYNOTICE", 0);
    const auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(copy.Path().GetString(), kDenyWrite, false, nullptr) != Acad::eOk) {
        acutPrintf(L"\n此文件由与当前不兼容版本创建。");
        // The host's reason (a DWG it cannot convert, a damaged file) helps
        // the user more than the version sentence alone.
        std::wstring why = kx::LastDrawingFileMessage();
        const std::wstring copyName = std::wstring(copy.Path().GetString()) + L"：";
        if (why.rfind(copyName, 0) == 0)
            why.erase(0, copyName.size()); // the copy's name means nothing to the user
        if (!why.empty())
            acutPrintf(L"\n%s", why.c_str());
        return false;
    }
    Log(kx::Format(L"读取图纸成功:%s", path.GetString()));
    if (CLoadDWGManage::CheckUndisplayableEntities(db.get()) != 0)
        return false;
    CProgressWnd_Control progress;
    progress.SetText(L"正在加载图纸...");
    const AcGeMatrix3d matrix = InsertionMatrix(*db);
    CTextStyle styles;
    styles.ReplaceMissingBigFonts(db.get());
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!working || working->insert(matrix, db.get(), true) != Acad::eOk)
        return false;
    Log(kx::Format(L"插入图纸成功:%s", path.GetString()));
    return true;
}

} // namespace

void CLoadDWGManage::Load() {
    resbuf* result = nullptr;
    if (acedGetFileNavDialog(L"选择DWG文件", nullptr, L"dwg", nullptr, 0, &result) != RTNORM || !result) {
        if (result)
            acutRelRb(result);
        return;
    }
    const CString path = result->restype == RTSTR && result->resval.rstring ? result->resval.rstring : L"";
    acutRelRb(result);
    if (path.IsEmpty())
        return;
    acutPrintf(L"\n正在加载图纸，请稍候......");
    if (LoadDwgFile(path)) {
        KxFun::cad::ZoomCmdE();
        acutPrintf(L"\n图纸加载完成!");
    } else {
        acutPrintf(L"\n图纸加载出错!");
    }
    Log(L"CLoadDWGManage::Load()执行结束");
}

bool CLoadDWGManage::LoadDwgFile(const CString& path) {
    try {
        Log(kx::Format(L"开始加载图纸:%s", path.GetString()));
        const CString name = MakeTempDwgName();
        if (name.IsEmpty()) {
            acutPrintf(L"\n无法在临时文件夹中建立图纸的副本。");
            return false;
        }
        const TempCopy copy(name);
        // Over the run's own new file, never over one found there.
        if (!CopyFileW(path.GetString(), name.GetString(), FALSE)) {
            acutPrintf(L"\n另一程序正在访问此文件。");
            return false;
        }
        return ReadAndInsert(path, copy);
    } catch (...) {
        return false;
    }
}

CString CLoadDWGManage::MakeTempDwgName() {
    wchar_t folder[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(folder, L"dwg", 0, name) == 0)
        return CString();
    return CString(name);
}

int CLoadDWGManage::CheckUndisplayableEntities(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acedAlert(L"获取块表记录失败!");
        return 0;
    }
    AcDbBlockTableRecord* model = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) {
        acedAlert(L"获取DWG模型空间失败!");
        return 0;
    }
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (model->newIterator(raw) != Acad::eOk) {
        model->close();
        acedAlert(L"获取DWG模型空间索引失败!");
        return 0;
    }
    const std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    bool missingApplication = false, pluginClasses = false;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased())
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
            continue;
        const CString cls = entity->isA()->name();
        entity->close();
        if (cls.CompareNoCase(L"AcDbZombieEntity") == 0)
            missingApplication = true;
        else if (cls.Left(3) == L"TDb")
            pluginClasses = true;
    }
    model->close();
    if (missingApplication && !pluginClasses &&
        LogicUIFunction::KXMessageBox(
            L"图纸中存在不能显示的实体，是否继续导入?\r\n\r\n(图纸中可能含有天正实体，请安装天正插件.)", L"",
            kYesNoQuestion) == IDNO)
        return 1;
    return 0;
}

std::vector<CString> CLoadDWGManage::ListDatabaseLayers(AcDbDatabase* db) {
    std::vector<CString> names;
    AcApDocument* doc = acDocManager->curDocument();
    const bool locked = doc && acDocManager->lockDocument(doc, AcAp::kWrite) == Acad::eOk;
    Log(L"开始注册图层");
    AcDbLayerTable* table = nullptr;
    if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbLayerTableIterator* raw = nullptr;
        if (table->newIterator(raw) == Acad::eOk) {
            const std::unique_ptr<AcDbLayerTableIterator> it(raw);
            for (; !it->done(); it->step()) {
                AcDbLayerTableRecord* layer = nullptr;
                if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk)
                    continue;
                names.emplace_back(layer->getName());
                layer->close();
            }
        }
        table->close();
    }
    if (locked)
        acDocManager->unlockDocument(doc);
    Log(kx::Format(L"读取图层信息成功，共有图层 %d 个。", static_cast<int>(names.size())));
    return names;
}
