#pragma once
// The editor reactor of the big-font repair: when the font-prompt hook has
// raised the repair flag, the next drawing opened has all its big fonts
// replaced (dwgFileOpened), and otherwise the working drawing once the
// running command ends, is cancelled or fails. The flag is cleared after
// each repair. Other notifications do nothing.

#include "ed/EditorReactor.h"

class KXCKXRecEditorReactor : public AcEditorReactor {
public:
    // With autoAttach, adds itself to the host's editor ("AcEditor" in the
    // run-time registry); without an editor it stays detached.
    explicit KXCKXRecEditorReactor(bool autoAttach = true);
    ~KXCKXRecEditorReactor() override;
    KXCKXRecEditorReactor(const KXCKXRecEditorReactor&) = delete;
    KXCKXRecEditorReactor& operator=(const KXCKXRecEditorReactor&) = delete;

    bool IsAttached() const { return m_attached; }

    void dwgFileOpened(AcDbDatabase* pDb, const ACHAR* fileName) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;

private:
    void RepairIfPending(AcDbDatabase* db);

    bool m_attached = false;
};
