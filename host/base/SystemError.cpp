#include "base/SystemError.h"

#include <cerrno>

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

} // namespace kx
