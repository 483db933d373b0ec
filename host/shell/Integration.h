#pragma once
// The shell's links to the libraries above the editor: the project store,
// the crash guard and the modeless dialogs.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kx::shell {

// The suite's model entities are part of the installation: their reader is in
// place before the first drawing opens, so a converted model reads back as one.
void RegisterSuiteEntities();
// Opens (creating when missing) the project folder and selects the floor.
bool OpenProjectFolder(const std::filesystem::path& folder, std::optional<int> floor, std::wstring& message);
void CloseProjectFolder();
// How many guarded command bodies the crash guard has given up so far.
int GuardFaultCount();
// Runs a command under the crash guard (whose save writes a recovery copy of
// the current drawing beside it); false when the guard gave it up.
bool RunGuarded(const std::function<void()>& body);
// A "dialog NAME ..." item for a modeless dialog; false when none takes it.
bool DispatchDialogAction(std::wstring_view item);
// At a terminal the dialog is shown again after each action.
void ShowDialogAfterAction(std::wstring_view item);

} // namespace kx::shell
