// A module as kxcad loads it: registers its commands at initialisation and
// removes them at unload, refusing to initialise when asked to.
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/Prompts.h"
#include "ed/Rx.h"
#include "ed/Selection.h"
#include "tests/support/Faults.h"

namespace {
void Hello() {
    kx::ed::Print(L"\nhello from the module");
}

// Asks for a point and a distance, as a module command does.
void PointAndDistance() {
    ads_point p;
    if (acedGetPoint(nullptr, L"\n拾取第一点:", p) != RTNORM)
        return;
    ads_real d = 0;
    acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
    if (acedGetDist(p, L"\n请输入厚度:", &d) != RTNORM)
        return;
    acutPrintf(L"\npoint %g,%g thickness %g", p[0], p[1], d);
}

// Selects objects and says how many.
void CountSelection() {
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
        acutPrintf(L"\nnothing selected");
        return;
    }
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    acedSSFree(ss);
    acutPrintf(L"\n%d selected", n);
}

// A fault of the kind a command meets: an index past the end of a list.
void Throws() {
    volatile std::size_t past = 3;
    const std::vector<int> none;
    acutPrintf(L"\n%d", none.at(past));
}

// A hardware fault outside any guard of the module's own.
void Crashes() {
    kxtest::WriteThroughNull();
}
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        if (std::getenv("KX_TEST_MODULE_REFUSE"))
            return AcRx::kRetError;
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        acedRegCmds->addCommand(L"KX_TEST_MODULE", L"HELLO", L"你好", ACRX_CMD_MODAL, Hello);
        acedRegCmds->addCommand(L"KX_TEST_MODULE", L"PTDIST", L"PTDIST", ACRX_CMD_MODAL, PointAndDistance);
        acedRegCmds->addCommand(L"KX_TEST_MODULE", L"COUNTSEL", L"COUNTSEL", ACRX_CMD_MODAL, CountSelection);
        acedRegCmds->addCommand(L"KX_TEST_MODULE", L"THROWS", L"THROWS", ACRX_CMD_MODAL, Throws);
        acedRegCmds->addCommand(L"KX_TEST_MODULE", L"CRASHES", L"CRASHES", ACRX_CMD_MODAL, Crashes);
        kx::ed::Print(L"\ninit ");
        kx::ed::Print(acedGetAppName());
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup(L"KX_TEST_MODULE");
        kx::ed::Print(L"\nunload");
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
