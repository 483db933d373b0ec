#pragma once
// The reason of a failed system call in the host's language, for messages
// that name a file: the C library's own texts are English whatever the
// locale says, and a message keeps to one language.

#include <string>

namespace kx {
// errno as a short Chinese phrase ("没有这个文件或文件夹"); an unusual one
// gives its number ("系统错误 71").
std::wstring SystemErrorText(int error);
} // namespace kx
