#include "app/CommandTable.h"

#include <array>
#include <utility>

#include "app/DiagnosticCommands.h"
#include "app/ModuleEntry.h"
#include "app/ModuleResources.h"
#include "app/RecogniseCommand.h"
#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "ed/CommandLine.h"
#include "resources/resource.h"
#include "schedules/FloorTableDlg.h"
#include "schedules/TransTableZXB.h"
#include "services/RecogniseComFun.h"
#include "slabs/BoardTransManage.h"
#include "slabs/ScatterTrans.h"
#include "slabs/TransRoomManage.h"
#include "suite/ArxBaseLib/GDbUtil.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "suite/CommonUiLib/CommonUi.h"
#include "tools/ExplodeBlock.h"
#include "tools/LoadDWGManage.h"
#include "tools/RemoveFontDlgHook.h"
#include "tools/TextStyle.h"
#include "tools/ClearDirtyEnts.h"
#include "tools/ScaleEnts.h"

namespace kx::app {
namespace {

// Bodies of this module. A row runs one routine of another subsystem; those
// not in this build are left null with the routine named beside the row.
void DoNothing() {}
void AxisDialog() {
    CRecogniseCommand::Instance()->RunAxisDialog();
}
void TableDialog() {
    CRecogniseCommand::Instance()->RunTableDialog();
}
void WallAndOpeningDialog() {
    CRecogniseCommand::Instance()->RunWallAndOpeningDialog();
}
void DoorWindowDialog() {
    CRecogniseCommand::Instance()->RunDoorWindowDialog();
}
void VqWallOpeningDialog() {
    CRecogniseCommand::Instance()->RunVqWallOpeningDialog();
}
void VqBeamDialog() {
    CRecogniseCommand::Instance()->RunVqBeamDialog();
}
void VqDoorWindowDialog() {
    CRecogniseCommand::Instance()->RunVqDoorWindowDialog();
}
void TextMergeDialog() {
    CRecogniseCommand::Instance()->ShowTextMergeDialog();
}
void ClearFloorDrawings() {
    CClearDirtyEnts::Clear();
}
void ColumnConversion() {
    CRecogniseCommand::Instance()->ConvertColumns();
}
void BeamConversion() {
    CRecogniseCommand::Instance()->ConvertBeams();
}
void ConvertBalcony() {
    CScatterTrans::DoTrans(801);
}
void ConvertCanopy() {
    CScatterTrans::DoTrans(802);
}
void ExplodeLargeBlocks() {
    CExplodeBlock explode;
    explode.ExplodeLargeBlocks();
}
// The explosion follows every import, also one that was cancelled or failed.
void ImportDrawing() {
    CLoadDWGManage::Load();
    ExplodeLargeBlocks();
}
void RepairMissingBigFonts() {
    CTextStyle styles;
    styles.ReplaceMissingBigFonts(acdbHostApplicationServices()->workingDatabase());
}
void ReplaceAllBigFonts() {
    CTextStyle styles;
    styles.ReplaceAllBigFonts(acdbHostApplicationServices()->workingDatabase());
}
void FloorTable() {
    CTransFloorTableManage::DoTrans();
}
void DecorationTable() {
    ITransTableType* type = new CTransTableZXB();
    CTransTableExecute::Execute(type);
}

constexpr CrashGuard G = CrashGuard::Saving;
constexpr CrashGuard GN = CrashGuard::NotSaving;
constexpr CrashGuard NG = CrashGuard::None;
constexpr OsnapScope S = OsnapScope::Body;
constexpr OsnapScope NS = OsnapScope::None;

constexpr CommandRow Alias(const wchar_t* local, const wchar_t* of) {
    return CommandRow{local, NG, NS, of};
}

// clang-format off
constexpr CommandRow kRows[] = {
    {L"TESTREC",     NG, NS, nullptr, &TestRecognitionCommand, nullptr, L"TESTREC"},
    {L"DRTZ",        G,  S,  nullptr, &ImportDrawing},
    {L"SBZW",        G,  S,  nullptr, &AxisDialog},
    {L"SBB",         NG, NS, nullptr, &CBoardTransManage::DoTrans},
    {L"ZHB",         G,  S,  nullptr, &TableDialog},
    Alias(L"XVTRCADTX", L"DRTZ"),
    {L"XVQCDYTX",    G,  OsnapScope::AfterCheck, nullptr, &ClearFloorDrawings, &VN_UIFunction::CheckCommandCanRun},
    Alias(L"XVZHZW", L"SBZW"),
    Alias(L"XVZHQT", L"SBQ"),
    {L"XVZHCTGJ",    NG, NS, nullptr, &DoNothing},
    Alias(L"XVZHB", L"ZHB"),
    Alias(L"XVZHMC", L"SBMC"),
    {L"SBQ",         G,  S,  nullptr, &WallAndOpeningDialog},
    {L"SBMC",        G,  S,  nullptr, &DoorWindowDialog},
    {L"XVKFJ",       G,  S,  nullptr, &ExplodeLargeBlocks},
    {L"TRANSCFG",    G,  S,  nullptr, &CRecogniseComFun::TransCfg},
    {L"ZHYT",        G,  S,  nullptr, &ConvertBalcony},
    {L"ZHYP",        G,  S,  nullptr, &ConvertCanopy},
    Alias(L"SBYT", L"ZHYT"),
    Alias(L"SBYP", L"ZHYP"),
    {L"XGZT",        G,  S,  nullptr, &RepairMissingBigFonts},
    {L"ZHZXB",       G,  S,  nullptr, &DecorationTable},
    {L"VQSBQ",       G,  S,  nullptr, &VqWallOpeningDialog},
    {L"VQSBL",       G,  S,  nullptr, &VqBeamDialog},
    {L"VQSBMC",      G,  S,  nullptr, &VqDoorWindowDialog},
    {L"SFTX",        G,  S,  nullptr, &CScaleEnts::ScaleDrawing},
    Alias(L"SBTQ", L"SBQ"),
    Alias(L"SBJLQ", L"SBTQ"),
    {L"SZZT",        G,  S,  nullptr, &ReplaceAllBigFonts},
    Alias(L"XGWZYS", L"SZZT"),
    Alias(L"SZWZYS", L"XGZT"),
    {L"HBWZ",        G,  S,  nullptr, &TextMergeDialog},
    {L"STARTHOOK",   NG, NS, nullptr, &CRemoveFontDlgHook::InstallFontDialogHook},
    {L"ENDHOOK",     NG, NS, nullptr, &CRemoveFontDlgHook::RemoveFontDialogHook},
    {L"SBLCB",       G,  NS, nullptr, &FloorTable},
    {L"SBFJ",        G,  NS, nullptr, &CTransRoomManage::DoTrans},
    {L"AUTODRAWBAN", GN, NS, nullptr, &CBoardTransManage::AutoDraw},
    {L"EXBLOCK",     NG, NS, nullptr, &ExplodeBlocksCommand},
    // Rows of this module's own after the group's 38: the column and beam
    // conversions have no command name in the group, and a user needs one
    // to run them.
    {L"SBZ",         G,  S,  nullptr, &ColumnConversion},
    {L"SBL",         G,  S,  nullptr, &BeamConversion},
};
// clang-format on

// The guarded functions of ConvertColumns and ConvertBeams are the rows
// "SBZ" and "SBL" (crash guard, CHideKXOsnap, CRecogniseCommand::Instance).

constexpr std::size_t kRowCount = std::size(kRows);
constexpr std::size_t kNoRow = kRowCount;

constexpr std::size_t IndexOf(std::wstring_view name) {
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (name == kRows[i].localName)
            return i;
    return kNoRow;
}

// Every alias names a row, an alias chain ends at a command, names are unique.
constexpr bool TableIsSound() {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (IndexOf(kRows[i].localName) != i)
            return false;
        std::size_t at = i;
        for (std::size_t hops = 0; kRows[at].aliasOf; ++hops) {
            at = IndexOf(kRows[at].aliasOf);
            if (at == kNoRow || hops > kRowCount)
                return false;
        }
    }
    return true;
}
static_assert(TableIsSound(), "every alias must lead to a command, and names must be unique");

constexpr std::array<std::size_t, kRowCount> kAliasTarget = [] {
    std::array<std::size_t, kRowCount> t{};
    for (std::size_t i = 0; i < kRowCount; ++i)
        t[i] = kRows[i].aliasOf ? IndexOf(kRows[i].aliasOf) : kNoRow;
    return t;
}();

constinit std::array<CommandHandlers, kRowCount> gHandlers = [] {
    std::array<CommandHandlers, kRowCount> h{};
    for (std::size_t i = 0; i < kRowCount; ++i)
        h[i] = {kRows[i].body, kRows[i].check};
    return h;
}();

void RunBody(const CommandRow& row, const CommandHandlers& handlers) {
    switch (row.osnap) {
    case OsnapScope::None:
        handlers.body();
        break;
    case OsnapScope::Body: {
        CHideKXOsnap osnap;
        handlers.body();
        break;
    }
    case OsnapScope::AfterCheck: {
        if (!handlers.check())
            return;
        CHideKXOsnap osnap;
        handlers.body();
        break;
    }
    }
}

void SaveDrawing() {
    CGDbUtil::SaveCurDb();
}

void RunRow(std::size_t index);

template <std::size_t I>
void RowFunction() {
    RunRow(I);
}

template <std::size_t... I>
constexpr std::array<AcRxFunctionPtr, kRowCount> MakeFunctions(std::index_sequence<I...>) {
    return {&RowFunction<I>...};
}
constexpr std::array<AcRxFunctionPtr, kRowCount> kFunctions =
    MakeFunctions(std::make_index_sequence<kRowCount>{});

void RunRow(std::size_t index) {
    if (kAliasTarget[index] != kNoRow) {
        kFunctions[kAliasTarget[index]]();
        return;
    }
    const CommandRow& row = kRows[index];
    const CommandHandlers handlers = gHandlers[index];
    if (!handlers.body || (row.osnap == OsnapScope::AfterCheck && !handlers.check)) {
        ReportCommandNotAvailable(row.localName);
        return;
    }
    if (row.guard == CrashGuard::None) {
        RunBody(row, handlers);
        return;
    }
    CKXTryCatch* guard = CKXTryCatch::Instance();
    // The snap manager must take part in the guard before the body starts,
    // so that a fault restores the suspension its scope had begun.
    CManageKXOsnap::Instance();
    const bool ended = guard->Run([&] { RunBody(row, handlers); }, row.guard == CrashGuard::Saving
                                                                       ? CKXTryCatch::Callback(&SaveDrawing)
                                                                       : CKXTryCatch::Callback());
    if (!ended)
        kx::ed::NoteCommandAbandoned();
}

} // namespace

std::span<const CommandRow> CommandTable() {
    return kRows;
}

std::wstring GlobalName(const CommandRow& row) {
    return row.globalName ? std::wstring(row.globalName) : L"_" + std::wstring(row.localName);
}

AcRxFunctionPtr CommandFunction(std::size_t row) {
    return row < kRowCount ? kFunctions[row] : nullptr;
}

void RegisterCommandTable() {
    for (std::size_t i = 0; i < kRowCount; ++i)
        AddCommand(kCommandGroup, GlobalName(kRows[i]).c_str(), kRows[i].localName, kCommandFlags,
                   kFunctions[i]);
}

void ReportCommandNotAvailable(std::wstring_view fallback) {
    std::wstring name = kx::ed::ActiveCommand();
    if (name.empty())
        name = fallback;
    if (!name.empty() && name.front() == L'_')
        name.erase(0, 1);
    kx::ed::Print(kx::Format(ModuleString(IDS_KX_COMMAND_NOT_AVAILABLE).c_str(), name.c_str()));
    kx::ed::NoteCommandAbandoned();
}

CommandHandlers ReplaceCommandHandlers(std::wstring_view localName, CommandHandlers handlers) {
    const std::size_t index = IndexOf(localName);
    if (index == kNoRow)
        return {};
    return std::exchange(gHandlers[index], handlers);
}

} // namespace kx::app
