#include "base/SystemError.h"

#include <cxxabi.h>

#include <any>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ios>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <variant>

#include "base/PathText.h"
#include "base/Utf.h"

namespace kx {

std::wstring SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return L"没有这个文件或文件夹";
    case EACCES:
    case EPERM:
        return L"没有权限";
    case EISDIR:
        return L"这是一个文件夹";
    case ENOTDIR:
        return L"路径中有一段不是文件夹";
    case EEXIST:
        return L"文件已存在";
    case ENOSPC:
        return L"磁盘空间不足";
#if defined(EDQUOT) && EDQUOT != ENOSPC
    case EDQUOT:
        return L"超出磁盘配额";
#endif
    case EROFS:
        return L"文件系统是只读的";
    case ELOOP:
        return L"符号链接层数过多";
    case ENAMETOOLONG:
        return L"文件名太长";
    case EMFILE:
    case ENFILE:
        return L"打开的文件过多";
    case ENOMEM:
        return L"内存不足";
    case EIO:
        return L"读写出错";
    case EBUSY:
        return L"文件正被使用";
    case ETXTBSY:
        return L"文件正被执行";
    case EXDEV:
        return L"不能跨文件系统改名";
    case ENXIO:
    case ENODEV:
        return L"没有这样的设备";
    case EINVAL:
        return L"参数无效";
    case EBADF:
        return L"文件没有打开";
    case EFBIG:
        return L"文件太大";
    case EINTR:
        return L"被中断";
    case EAGAIN:
        return L"暂时不可用";
    default:
        break;
    }
    return L"系统错误 " + std::to_wstring(error);
}

namespace {

// A text in Chinese was written for the user; the libraries' own are English.
bool HasChinese(std::wstring_view text) {
    for (const wchar_t c : text)
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

} // namespace

std::wstring ExceptionReason(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return L"内存不足";
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        const std::wstring why = SystemErrorText(fs->code().value());
        return fs->path1().empty() ? why : L"无法访问 " + PathText(fs->path1()) + L"：" + why;
    }
    if (dynamic_cast<const std::ios_base::failure*>(&e))
        return L"读写文件出错";
    if (const auto* sys = dynamic_cast<const std::system_error*>(&e)) {
        const std::error_category& c = sys->code().category();
        if (c == std::generic_category() || c == std::system_category())
            return SystemErrorText(sys->code().value());
        return L"内部错误";
    }
    if (const std::wstring own = FromUtf8(e.what()); HasChinese(own))
        return own;
    if (dynamic_cast<const std::out_of_range*>(&e))
        return L"下标越界";
    if (dynamic_cast<const std::length_error*>(&e))
        return L"长度超出限制";
    if (dynamic_cast<const std::invalid_argument*>(&e))
        return L"参数无效";
    if (dynamic_cast<const std::domain_error*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
        dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::underflow_error*>(&e))
        return L"数值超出范围";
    if (dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const std::bad_typeid*>(&e))
        return L"类型不符";
    if (dynamic_cast<const std::bad_optional_access*>(&e) ||
        dynamic_cast<const std::bad_variant_access*>(&e) || dynamic_cast<const std::bad_function_call*>(&e) ||
        dynamic_cast<const std::bad_weak_ptr*>(&e))
        return L"取用了空值";
    return L"内部错误";
}

std::string ExceptionDetail(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return std::string(status == 0 && name ? name.get() : mangled) + ": " + e.what();
}

bool TraceWanted() {
    const char* v = std::getenv("KX_TRACE");
    return v && *v;
}

void WriteTrace(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "kxcad: %s\n", line.c_str());
}

} // namespace kx
