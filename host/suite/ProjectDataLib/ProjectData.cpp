#include "ProjectData.h"

#include <exception>

#include "base/PathText.h"
#include "ed/CommandLine.h"
#include "suite/ProjectDbLib/ProjectStore.h"

using kx::suite::ProjectStore;

CString CProjectConnManager::GetFileDir(int) const {
    auto store = ProjectStore::Current();
    return store ? CString(kx::PathText(store->Folder())) : CString();
}

BOOL CProjectConnManager::IsProjectOpen() const {
    return ProjectStore::Current() ? TRUE : FALSE;
}

CString CProjectConnManager::GetDbFilePath() const {
    auto store = ProjectStore::Current();
    return store ? CString(kx::PathText(store->StorePath())) : CString();
}

CString CProjectConnManager::GetFloorDrawingPath(int floorId) const {
    auto store = ProjectStore::Current();
    return store ? CString(kx::PathText(store->FloorDrawingPath(floorId))) : CString();
}

CProjectDbTransaction::CProjectDbTransaction() : m_uncaughtAtStart(std::uncaught_exceptions()) {
    if (auto store = ProjectStore::Current())
        m_transaction = std::make_unique<kx::suite::StoreTransaction>(std::move(store));
}

CProjectDbTransaction::~CProjectDbTransaction() {
    if (!m_transaction || !m_transaction->IsOpen())
        return;
    if (std::uncaught_exceptions() > m_uncaughtAtStart) {
        m_transaction->Rollback();
        return;
    }
    // A level begun inside this one and never ended (a registration batch
    // without its FinishReg, say) keeps the run from being committed; the
    // user must not believe the conversion was kept.
    if (!m_transaction->Commit()) {
        m_transaction->Rollback();
        kx::ed::Print(L"\n工程数据的更改未能保存，已全部撤销。");
    }
}

BOOL CProjectDbTransaction::IsOpen() const {
    return m_transaction && m_transaction->IsOpen() ? TRUE : FALSE;
}

BOOL CProjectDbTransaction::Commit() {
    return m_transaction && m_transaction->Commit() ? TRUE : FALSE;
}

void CProjectDbTransaction::Rollback() {
    if (m_transaction)
        m_transaction->Rollback();
}
