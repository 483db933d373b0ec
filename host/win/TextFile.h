#pragma once
// Whole-file text reading and atomic writing, shared by the profile
// functions and the file calls.

#include "base/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kx::win {

// A path given to a platform call: "\\" is read as a separator.
std::filesystem::path NativePath(LPCWSTR name);

enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Gb18030 };

struct TextFile {
    std::wstring text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes by byte-order mark (UTF-8, UTF-16LE, UTF-16BE); text without one
// is UTF-8 when well formed and otherwise the Chinese national code page
// (GB18030, a superset of the GBK files older programs wrote), so that no
// character is lost when the file is rewritten as UTF-8.
TextFile DecodeText(std::string_view bytes);

// nullopt when the file cannot be read; `missing` tells a file that does not
// exist apart from one that cannot be read.
std::optional<TextFile> ReadTextFile(const std::filesystem::path& path, bool* missing = nullptr);

// The whole file as bytes; nullopt with the reason (in the host's language)
// when it cannot be read, a folder included.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::wstring& why);

// Where a write to `path` goes: through symbolic links to the file they name
// (a user's link stays a link), a regular file or none yet. nullopt with the
// reason when what stands there is not a regular file (a folder, a device, a
// pipe) or the links do not resolve; such a target is never replaced.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path, std::wstring& why);

// Writes to a temporary file beside the target (after WriteTarget) and
// renames it over the target, so that readers see the old or the new
// content, never a part.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Fault injection for tests: the next atomic write fails after its temporary
// file is written and before it replaces the target.
void FailNextAtomicWriteForTest();

} // namespace kx::win
