#pragma once
// The round trip of a drawing: read, written, read again and written again,
// the two files written are the same; ezdxf finds in the first every object
// of the source as it was (tests/host/dxf/ezdxf_compare.py says what the
// writer may change), and its audit no fault the source has not.

#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {
void DxfRoundTrip(const std::filesystem::path& source);
// The DXF files of a folder, by name.
std::vector<std::filesystem::path> DxfDrawingsIn(const std::filesystem::path& dir);
// The output of a script of this folder run by python3 on the files.
std::string RunDxfScript(const char* script, const std::vector<std::filesystem::path>& files);
} // namespace kxtest
