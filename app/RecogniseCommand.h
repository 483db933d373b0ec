#pragma once
// The command singleton. The recognition dialogs keep the user's choices
// (picked layers, identifiers, ranges, options) between one run of a command
// and the next, so they live here, built once (with the module's resources
// current) at the first command that needs them and destroyed at unload.
//
// Members, in declaration and construction order; each is added here, with
// its launcher's body, when its subsystem is built. Until then its launcher
// reports that the command is not available in this build.
//   1  CTransAxisDlg        template 200, grid axes                 RunAxisDialog
//   2  CTransPillarDlg      template 203, columns (older dialog)    GetPillarDialog (no command)
//   3  CTransWallDlg        template 215, walls only                GetWallDialog (no command)
//   4  CTransWallAndDWHDlg  template 221, walls with openings       RunWallAndOpeningDialog
//   5  CWallSteelRecDlg     template 234, shear walls               RunShearWallDialog
//   6  CTransDoorWinDlg     template 218, doors, windows, holes     RunDoorWindowDialog
//   7  CGirderManage        the beam wizard (212, 210, 213, 208)    GetGirderManage (no command)
//   8  CVqTransGirderDlg    template 225, beams                     RunVqBeamDialog
//   9  CVqTransWallDWDlg    template 226, walls and doors/windows   RunVqWallOpeningDialog
//  10  CVqTransDWDlg        template 227, doors/windows             RunVqDoorWindowDialog
//  11  CUniteTextDlg*       template 237, text merge (modeless; null until first shown) ShowTextMergeDialog
// Every dialog member is built with no parent; CGirderManage takes no argument.

#include "Axis/TransAxisDlg.h"
#include "app/ModuleResources.h"
#include "beams/GirderManage.h"
#include "beams/VqTransGirderDlg.h"
#include "columns/dialogs/TransPillarDlg.h"
#include "walls/dialogs/TransDoorWinDlg.h"
#include "walls/dialogs/TransWallAndDWHDlg.h"
#include "walls/dialogs/TransWallDlg.h"
#include "walls/dialogs/VqTransDWDlg.h"
#include "walls/dialogs/VqTransWallDWDlg.h"
#include "walls/dialogs/WallSteelRecDlg.h"

class CUniteTextDlg;

class CRecogniseCommand {
public:
    // Builds the singleton on first use, inside a ModuleResourceScope; when a
    // member's construction throws, the exception passes and the singleton
    // stays absent.
    static CRecogniseCommand* Instance();
    // Deletes the singleton (at unload); nothing when it does not exist.
    static void Release();
    static bool Exists();

    // The text-merge dialog first, then the members in reverse order.
    virtual ~CRecogniseCommand();

    // Each launcher holds a ModuleResourceScope while its dialog is shown.
    void RunAxisDialog();
    CTransAxisDlg& GetAxisDialog() { return m_transAxisDlg; }
    // The older column dialog: no command shows it; other programs run it
    // with kx::app::RunModal.
    CTransPillarDlg& GetPillarDialog() { return m_TransPillarDlg; }
    // The walls-only dialog of the older wall pipeline, likewise.
    CTransWallDlg& GetWallDialog() { return m_TransWallDlg; }
    // A fresh schedule dialog (CTransTableDlg, template 206) on the stack each time.
    void RunTableDialog();
    void RunWallAndOpeningDialog();
    // The shear-wall dialog; no command shows it.
    void RunShearWallDialog();
    CWallSteelRecDlg& GetShearWallDialog() { return m_WallSteelRecDlg; }
    void RunDoorWindowDialog();
    void RunVqBeamDialog();
    // The beam wizard, for the callers of other modules: its pages keep
    // their values until unload. CGirderManage::DoModal shows each page with
    // the module's resources current.
    CGirderManage& GetGirderManage() { return m_girderManage; }
    void RunVqWallOpeningDialog();
    void RunVqDoorWindowDialog();
    // Creates the modeless text-merge dialog once (parent: the host's main
    // frame) and shows it on every call.
    void ShowTextMergeDialog();
    // Null until the first "HBWZ".
    CUniteTextDlg* GetTextMergeDialog() const { return m_pUniteTextDlg; }
    // The column conversion (CPillarManage::DoTrans, which holds its own
    // resources): the number of columns handed to creation, 0 when cancelled.
    // No scope of its own; the command "SBZ" runs it guarded.
    int ConvertColumns();
    // The beam conversion of the beam manager (CGirderRecManage::DoTrans,
    // which holds its own resources). No scope of its own; the command
    // "SBL" runs it guarded.
    void ConvertBeams();

    CRecogniseCommand(const CRecogniseCommand&) = delete;
    CRecogniseCommand& operator=(const CRecogniseCommand&) = delete;

private:
    CRecogniseCommand();

    // Members 1 to 11, in the order above, as their dialogs are built.
    CTransAxisDlg m_transAxisDlg{nullptr};    // member 1
    CTransPillarDlg m_TransPillarDlg;         // member 2
    CTransWallDlg m_TransWallDlg;             // member 3
    CTransWallAndDWHDlg m_TransWallAndDWHDlg; // member 4
    CWallSteelRecDlg m_WallSteelRecDlg;       // member 5
    CTransDoorWinDlg m_TransDoorWinDlg;       // member 6
    CGirderManage m_girderManage;             // member 7
    CVqTransGirderDlg m_VqTransGirderDlg;     // member 8
    CVqTransWallDWDlg m_VqTransWallDWDlg;     // member 9
    CVqTransDWDlg m_VqTransDWDlg;             // member 10
    CUniteTextDlg* m_pUniteTextDlg = nullptr; // member 11
};

namespace kx::app {

// Shows a dialog modally with the module's resources current; the result is
// not used. The launchers' common step.
template <class Dialog>
void RunModal(Dialog& dialog) {
    ModuleResourceScope resources;
    dialog.DoModal();
}

} // namespace kx::app
