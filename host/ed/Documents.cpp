#include "ed/Documents.h"

#include <algorithm>

#include "base/PathText.h"
#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/EdInternal.h"
#include "ed/SysVars.h"

namespace {

struct Manager {
    std::vector<std::unique_ptr<AcApDocument>> docs; // in opening order
    AcApDocument* current = nullptr;
    std::vector<HINSTANCE> resources;
    std::vector<AcApDocManagerReactor*> reactors;
};

Manager& Mgr() {
    static Manager m;
    return m;
}

template <class F>
void Notify(F&& call) {
    const std::vector<AcApDocManagerReactor*> round = Mgr().reactors;
    for (AcApDocManagerReactor* r : round)
        if (std::find(Mgr().reactors.begin(), Mgr().reactors.end(), r) != Mgr().reactors.end())
            call(r);
}

bool Owns(const AcApDocument* doc) {
    for (const auto& d : Mgr().docs)
        if (d.get() == doc)
            return true;
    return false;
}

void MakeCurrent(AcApDocument* doc) {
    Manager& m = Mgr();
    m.current = doc;
    acdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
    if (doc)
        Notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
}

// The variables that follow the current document.
void InstallDocumentVariables() {
    using kx::ed::SysValue;
    kx::ed::detail::SetSysVarHooks(L"DWGNAME", {[]() -> std::optional<SysValue> {
                                                    AcApDocument* d = Mgr().current;
                                                    if (!d)
                                                        return std::nullopt;
                                                    return SysValue(std::wstring(d->docTitle()));
                                                },
                                                nullptr});
    kx::ed::detail::SetSysVarHooks(L"DWGPREFIX", {[]() -> std::optional<SysValue> {
                                                      AcApDocument* d = Mgr().current;
                                                      if (!d || !*d->fileName())
                                                          return std::nullopt;
                                                      std::filesystem::path p =
                                                          kx::PathFromText(d->fileName());
                                                      std::wstring dir = kx::PathText(p.parent_path());
                                                      if (!dir.empty() && dir.back() != L'/')
                                                          dir.push_back(L'/');
                                                      return SysValue(dir);
                                                  },
                                                  nullptr});
    auto working = [] { return acdbHostApplicationServices()->workingDatabase(); };
    kx::ed::detail::SetSysVarHooks(
        L"CLAYER",
        {[working]() -> std::optional<SysValue> {
             AcDbDatabase* db = working();
             const auto* rec = db ? AcDbSymbolTableRecord::cast(kx::PeekObject(db->clayer())) : nullptr;
             if (!rec)
                 return std::nullopt;
             return SysValue(rec->name());
         },
         [working](const SysValue& v) {
             AcDbDatabase* db = working();
             const auto* table = db ? AcDbLayerTable::cast(kx::PeekObject(db->layerTableId())) : nullptr;
             AcDbObjectId id;
             const auto* name = std::get_if<std::wstring>(&v);
             return table && name && table->getAt(name->c_str(), id) == Acad::eOk &&
                    db->setClayer(id) == Acad::eOk;
         }});
    for (const wchar_t* name : {L"EXTMIN", L"EXTMAX"}) {
        const bool min = name[3] == L'M' && name[4] == L'I';
        kx::ed::detail::SetSysVarHooks(name, {[working, min]() -> std::optional<SysValue> {
                                                  AcDbDatabase* db = working();
                                                  if (!db)
                                                      return std::nullopt;
                                                  const AcGePoint3d p = min ? db->extmin() : db->extmax();
                                                  return SysValue(kx::ed::SysPoint{p.x, p.y, p.z});
                                              },
                                              nullptr});
    }
}

const bool kDocumentVariablesInstalled = (InstallDocumentVariables(), true);

} // namespace

// Transaction manager: recorded only.
Acad::ErrorStatus AcTransactionManager::flushGraphics() {
    if (mEnabled)
        ++mFlushes;
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::queueForGraphicsFlush() {
    ++mQueued;
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::enableGraphicsFlush(bool doEnable) {
    mEnabled = doEnable;
    return Acad::eOk;
}

void AcApDocument::DbDeleter::operator()(AcDbDatabase* db) const {
    delete db;
}

AcAp::DocLockMode AcApDocument::lockMode(bool) const {
    if (mLocks.empty())
        return AcAp::kNotLocked;
    int mode = 0;
    for (AcAp::DocLockMode m : mLocks)
        mode |= m;
    if (mode & AcAp::kXWrite)
        return AcAp::kXWrite;
    if (mode & (AcAp::kWrite | AcAp::kAutoWrite | AcAp::kProtectedAutoWrite))
        return AcAp::kWrite;
    return AcAp::kRead;
}

bool AcApDocument::isQuiescent() const {
    return mLocks.empty();
}

void AcApDocument::setFileName(const std::wstring& path) {
    mFileName = path;
    mTitle = kx::PathText(kx::PathFromText(path).filename());
    if (mDb)
        mDb->setFilename(path);
}

AcApDocument* AcApDocManager::curDocument() const {
    return Mgr().current;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
    if (!db)
        return nullptr;
    for (const auto& d : Mgr().docs)
        if (d->database() == db)
            return d.get();
    return nullptr;
}

int AcApDocManager::documentCount() const {
    return static_cast<int>(Mgr().docs.size());
}

std::vector<AcApDocument*> AcApDocManager::documents() const {
    std::vector<AcApDocument*> out;
    for (const auto& d : Mgr().docs)
        out.push_back(d.get());
    return out;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode,
                                               const ACHAR* pGlobalCmdName, const ACHAR*, bool) {
    if (!pDoc)
        return Acad::eNoDocument;
    if (!Owns(pDoc))
        return Acad::eInvalidInput;
    const AcAp::DocLockMode before = pDoc->lockMode();
    pDoc->mLocks.push_back(mode == AcAp::kNone ? AcAp::kWrite : mode);
    const AcAp::DocLockMode after = pDoc->lockMode();
    Notify([&](AcApDocManagerReactor* r) {
        r->documentLockModeChanged(pDoc, before, after, after, pGlobalCmdName ? pGlobalCmdName : L"");
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* pDoc) {
    if (!pDoc)
        return Acad::eNoDocument;
    if (!Owns(pDoc))
        return Acad::eInvalidInput;
    if (pDoc->mLocks.empty())
        return Acad::eNotApplicable;
    const AcAp::DocLockMode before = pDoc->lockMode();
    pDoc->mLocks.pop_back();
    const AcAp::DocLockMode after = pDoc->lockMode();
    Notify([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(pDoc, before, after, after, L""); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, bool) {
    if (!pDoc)
        return Acad::eNoDocument;
    if (!Owns(pDoc))
        return Acad::eInvalidInput;
    if (Mgr().current != pDoc)
        MakeCurrent(pDoc);
    if (mode != AcAp::kNone)
        return lockDocument(pDoc, mode);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* pAcTargetDocument, bool) {
    return setCurDocument(pAcTargetDocument);
}

void AcApDocManager::pushResourceHandle(HINSTANCE hNewResourceHandle) {
    Mgr().resources.push_back(hNewResourceHandle);
}

void AcApDocManager::pushAcadResourceHandle() {
    Mgr().resources.push_back(nullptr);
}

void AcApDocManager::popResourceHandle() {
    if (!Mgr().resources.empty())
        Mgr().resources.pop_back();
}

void AcApDocManager::addReactor(AcApDocManagerReactor* r) {
    auto& rs = Mgr().reactors;
    if (r && std::find(rs.begin(), rs.end(), r) == rs.end())
        rs.push_back(r);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* r) {
    auto& rs = Mgr().reactors;
    rs.erase(std::remove(rs.begin(), rs.end(), r), rs.end());
}

AcApDocManager* acDocManagerPtr() {
    static AcApDocManager manager;
    return &manager;
}

AcTransactionManager* acTransactionManagerPtr() {
    // Without a document the calls still land somewhere harmless.
    static AcTransactionManager detached;
    AcApDocument* doc = acDocManager->curDocument();
    return doc ? doc->transactionManager() : &detached;
}

AcAxDocLock::AcAxDocLock() {
    lock(acDocManager->curDocument(), kNormal);
}

AcAxDocLock::AcAxDocLock(const AcDbObjectId& objectId, DocLockType lockType) {
    lock(acDocManager->document(objectId.isNull() ? nullptr : objectId.database()), lockType);
}

AcAxDocLock::AcAxDocLock(AcDbDatabase* pDatabase, DocLockType lockType) {
    lock(acDocManager->document(pDatabase), lockType);
}

void AcAxDocLock::lock(AcApDocument* doc, DocLockType type) {
    if (!doc) {
        mStatus = Acad::eNoDocument;
        return;
    }
    if (type == kCurDocSwitch && acDocManager->curDocument() != doc) {
        mRestore = acDocManager->curDocument();
        acDocManager->setCurDocument(doc);
    }
    mStatus = acDocManager->lockDocument(doc, AcAp::kWrite);
    if (mStatus == Acad::eOk)
        mDoc = doc;
}

AcAxDocLock::~AcAxDocLock() {
    if (mDoc && Owns(mDoc))
        acDocManager->unlockDocument(mDoc);
    if (mRestore && Owns(mRestore))
        acDocManager->setCurDocument(mRestore);
}

namespace kx::ed {

struct DocumentAccess {
    static void Attach(AcApDocument& doc, AcDbDatabase* db) { doc.mDb.reset(db); }
    static std::wstring& Title(AcApDocument& doc) { return doc.mTitle; }
};

AcApDocument* AddDocument(std::unique_ptr<AcDbDatabase> db, const std::filesystem::path& fileName) {
    if (!db)
        return nullptr;
    auto doc = std::make_unique<AcApDocument>();
    AcApDocument* raw = doc.get();
    Notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(raw); });
    DocumentAccess::Attach(*doc, db.release());
    doc->setFileName(kx::PathText(fileName));
    if (DocumentAccess::Title(*doc).empty())
        DocumentAccess::Title(*doc) = L"Drawing" + std::to_wstring(Mgr().docs.size() + 1) + L".dxf";
    Mgr().docs.push_back(std::move(doc));
    Notify([&](AcApDocManagerReactor* r) { r->documentCreated(raw); });
    MakeCurrent(raw);
    return raw;
}

void CloseDocument(AcApDocument* doc) {
    if (!Owns(doc))
        return;
    Notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    Manager& m = Mgr();
    const bool wasCurrent = m.current == doc;
    if (wasCurrent)
        MakeCurrent(nullptr);
    kx::ed::detail::ForgetDatabase(doc->database());
    m.docs.erase(std::remove_if(m.docs.begin(), m.docs.end(), [&](const auto& d) { return d.get() == doc; }),
                 m.docs.end());
    if (wasCurrent && !m.docs.empty())
        MakeCurrent(m.docs.back().get());
}

void CloseAllDocuments() {
    while (!Mgr().docs.empty())
        CloseDocument(Mgr().docs.back().get());
}

std::vector<HINSTANCE> ResourceStack() {
    return Mgr().resources;
}

HINSTANCE CurrentResourceHandle() {
    return Mgr().resources.empty() ? nullptr : Mgr().resources.back();
}

} // namespace kx::ed
