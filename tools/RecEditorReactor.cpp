#include "tools/RecEditorReactor.h"

#include "db/AcDbDatabase.h"
#include "tools/RemoveFontDlgHook.h"
#include "tools/TextStyle.h"

namespace {
AcEditor* HostEditor() {
    return AcEditor::cast(acrxSysRegistry()->at(L"AcEditor"));
}
} // namespace

KXCKXRecEditorReactor::KXCKXRecEditorReactor(bool autoAttach) {
    if (!autoAttach)
        return;
    if (AcEditor* editor = HostEditor()) {
        editor->addReactor(this);
        m_attached = true;
    }
}

KXCKXRecEditorReactor::~KXCKXRecEditorReactor() {
    if (!m_attached)
        return;
    if (AcEditor* editor = HostEditor())
        editor->removeReactor(this);
}

void KXCKXRecEditorReactor::RepairIfPending(AcDbDatabase* db) {
    if (!CRemoveFontDlgHook::RepairPending())
        return;
    CTextStyle styles;
    styles.ReplaceAllBigFonts(db);
    CRemoveFontDlgHook::SetRepairPending(false);
}

void KXCKXRecEditorReactor::dwgFileOpened(AcDbDatabase* pDb, const ACHAR*) {
    RepairIfPending(pDb);
}

void KXCKXRecEditorReactor::commandEnded(const ACHAR*) {
    RepairIfPending(acdbHostApplicationServices()->workingDatabase());
}

void KXCKXRecEditorReactor::commandCancelled(const ACHAR*) {
    RepairIfPending(acdbHostApplicationServices()->workingDatabase());
}

void KXCKXRecEditorReactor::commandFailed(const ACHAR*) {
    RepairIfPending(acdbHostApplicationServices()->workingDatabase());
}
