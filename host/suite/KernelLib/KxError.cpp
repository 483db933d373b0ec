#include "suite/KernelLib/KxError.h"

#include "suite/ArxBaseLib/ErrorLog.h"

namespace KXERROR {

void PrintInfo(const CString& text, int level) {
    KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(text, level);
}

} // namespace KXERROR
