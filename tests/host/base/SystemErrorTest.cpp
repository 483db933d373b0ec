#include "base/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ios>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/Utf.h"

namespace {

// The exception a call throws, caught as a guard catches it.
template <class F>
std::wstring ReasonOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return kx::ExceptionReason(e);
    }
    return L"(nothing thrown)";
}

TEST(ExceptionReason, TellsTheUserInChineseAndKeepsTextsWrittenForHim) {
    struct Case {
        const char* name;
        std::function<void()> body;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"index past the end", [] { (void)std::vector<int>().at(3); }, L"下标越界"},
        {"not a number", [] { (void)std::stoi("abc"); }, L"参数无效"},
        {"empty optional", [] { (void)std::optional<int>().value(); }, L"取用了空值"},
        {"too long", [] { throw std::length_error("basic_string::_M_create"); }, L"长度超出限制"},
        {"overflow", [] { throw std::overflow_error("bitset::to_ulong"); }, L"数值超出范围"},
        {"out of memory", [] { throw std::bad_alloc(); }, L"内存不足"},
        {"errno", [] { throw std::system_error(EACCES, std::generic_category(), "open"); }, L"没有权限"},
        {"a file", [] { (void)std::filesystem::file_size("/no/such/平面图.dxf"); },
         L"无法访问 /no/such/平面图.dxf：没有这个文件或文件夹"},
        {"a stream", [] { throw std::ios_base::failure("basic_filebuf::underflow"); }, L"读写文件出错"},
        {"English of the program's own", [] { throw std::runtime_error("boom"); }, L"内部错误"},
        {"Chinese for the user", [] { throw std::runtime_error(kx::ToUtf8(L"没有编号为 5 的楼层")); },
         L"没有编号为 5 的楼层"},
        {"Chinese in a kind of its own", [] { throw std::out_of_range(kx::ToUtf8(L"楼层 9 不存在")); },
         L"楼层 9 不存在"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReasonOf(c.body), c.reason) << c.name;
}

TEST(ExceptionReason, DevelopersGetTheKindAndTheOwnText) {
    try {
        (void)std::vector<int>().at(3);
    } catch (const std::exception& e) {
        const std::string detail = kx::ExceptionDetail(e);
        EXPECT_EQ(detail.rfind("std::out_of_range: vector::_M_range_check", 0), 0u) << detail;
    }
}

} // namespace
