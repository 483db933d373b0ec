#pragma once
// Paths as text. A path is bytes here and UTF-8 at every edge of ours; the
// standard library's own wide conversions go through the "C" locale and
// throw on every non-ASCII character, so paths and wide text meet only here.
// Bytes that are not UTF-8 (a name unpacked from an old archive) survive the
// round trip: each becomes one of U+DC80..U+DCFF and back, and is shown as
// U+FFFD when printed.

#include <filesystem>
#include <string>
#include <string_view>

namespace kx {
std::wstring PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(std::wstring_view text);
} // namespace kx
