#pragma once
// kxcad's own complaints: on standard error, each on a line of its own, so
// that standard output stays the command line.

#include <string>

namespace kx::shell {
void Complain(const std::wstring& text);
} // namespace kx::shell
