#pragma once
// Reasons in the host's language: the C library's and the C++ library's own
// texts are English whatever the locale says, and a message keeps to one
// language.

#include <exception>
#include <string>

namespace kx {
// errno as a short Chinese phrase ("没有这个文件或文件夹"); an unusual one
// gives its number ("系统错误 71").
std::wstring SystemErrorText(int error);

// What the user is told of an exception that reached a guard: a text written
// for the user (one with Chinese in it, as the store's and the module's are)
// as it stands, a system error by its errno, and otherwise a short phrase for
// the exception's kind ("下标越界", "内存不足", "内部错误"): the standard
// library's English texts are for developers.
std::wstring ExceptionReason(const std::exception& e);

// The exception's kind and its own text ("std::out_of_range: vector::at"),
// for developers' traces.
std::string ExceptionDetail(const std::exception& e);

// Developers' traces on standard error are asked for by setting KX_TRACE.
bool TraceWanted();
// Writes "kxcad: LINE" to standard error (the caller checks TraceWanted and
// ends the command line's line first).
void WriteTrace(const std::string& line);
} // namespace kx
