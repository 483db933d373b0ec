#include "suite/BaseClassLib/KXTryCatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "tests/support/Faults.h"

namespace {

using kxtest::DivideByZero;
using kxtest::WriteThroughNull;

struct Counter {
    int calls = 0;
    CKXTryCatch::Callback Callback() {
        return [this] { ++calls; };
    }
};

TEST(KXTryCatch, NormalBodyRunsWithoutCallingTheCallback) {
    Counter saves;
    int ran = 0;
    EXPECT_TRUE(CKXTryCatch::Instance()->Run([&] { ++ran; }, saves.Callback()));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(saves.calls, 0);
    EXPECT_FALSE(kx::suite::InGuardedCall());
}

TEST(KXTryCatch, FaultsAreCaughtSavedOnceAndTheProcessGoesOn) {
    struct Case {
        const char* name;
        void (*body)();
        const wchar_t* text;
    };
    const Case cases[] = {
        // The libraries' English texts are for developers: the user reads the
        // exception's kind, or a text written for him as it stands.
        {"thrown exception", [] { throw std::runtime_error("bad index"); }, L"程序异常: 内部错误"},
        {"index out of range", [] { throw std::out_of_range("vector::at"); }, L"程序异常: 下标越界"},
        {"text for the user", [] { throw std::runtime_error("没有编号为 5 的楼层"); },
         L"程序异常: 没有编号为 5 的楼层"},
        {"null pointer", [] { WriteThroughNull(); }, L"访问违例"},
        {"division by zero", [] { DivideByZero(); }, L"除数为零"},
    };
    CKXTryCatch* guard = CKXTryCatch::Instance();
    // Several rounds: a handled fault must leave the guard usable.
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Counter saves;
            kx::ed::CommandLineCapture out;
            const int before = guard->FaultCount();
            bool after = false;
            EXPECT_FALSE(guard->Run(
                [&] {
                    c.body();
                    after = true;
                },
                saves.Callback()));
            EXPECT_FALSE(after);
            EXPECT_EQ(saves.calls, 1);
            EXPECT_EQ(guard->FaultCount(), before + 1);
            EXPECT_NE(guard->LastFaultText().find(c.text), std::wstring::npos) << kx::ToUtf8(out.Text());
            EXPECT_NE(out.Text().find(L"命令已中止"), std::wstring::npos);
            EXPECT_FALSE(kx::suite::InGuardedCall());
        }
    }
}

TEST(KXTryCatch, NestedGuardHandlesItsOwnFaultAndTheOuterBodyContinues) {
    Counter outerSaves, innerSaves;
    bool continued = false;
    EXPECT_TRUE(CKXTryCatch::Instance()->Run(
        [&] {
            EXPECT_FALSE(CKXTryCatch::Instance()->Run([] { WriteThroughNull(); }, innerSaves.Callback()));
            EXPECT_TRUE(kx::suite::InGuardedCall());
            continued = true;
        },
        outerSaves.Callback()));
    EXPECT_TRUE(continued);
    EXPECT_EQ(innerSaves.calls, 1);
    EXPECT_EQ(outerSaves.calls, 0);
}

TEST(KXTryCatch, FaultInsideTheSaveCallbackIsReportedAndDoesNotEscape) {
    kx::ed::CommandLineCapture out;
    int attempts = 0;
    EXPECT_FALSE(CKXTryCatch::Instance()->Run([] { throw 5; },
                                              [&] {
                                                  ++attempts;
                                                  WriteThroughNull();
                                              }));
    EXPECT_EQ(attempts, 1);
    EXPECT_NE(out.Text().find(L"保存图形失败"), std::wstring::npos);
}

TEST(KXTryCatch, NullCallbackSavesNothingButStillAbandons) {
    EXPECT_FALSE(CKXTryCatch::Instance()->Run([] { WriteThroughNull(); }, nullptr));
}

void Marker(int) {}

TEST(KXTryCatch, HandlersExistOnlyDuringTheGuardedCall) {
    struct sigaction mine {
    }, old{}, seen{};
    mine.sa_handler = &Marker;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(sigaction(SIGFPE, &mine, &old), 0);
    bool inside = false;
    CKXTryCatch::Instance()->Run(
        [&] {
            sigaction(SIGFPE, nullptr, &seen);
            inside = (seen.sa_flags & SA_SIGINFO) != 0;
        },
        nullptr);
    EXPECT_TRUE(inside);
    sigaction(SIGFPE, nullptr, &seen);
    EXPECT_EQ(seen.sa_handler, &Marker);
    // Also after a handled fault.
    CKXTryCatch::Instance()->Run([] { DivideByZero(); }, nullptr);
    sigaction(SIGFPE, nullptr, &seen);
    EXPECT_EQ(seen.sa_handler, &Marker);
    sigaction(SIGFPE, &old, nullptr);
}

class RecordingParticipant : public IKxGuardParticipant {
public:
    std::size_t depth = 0;
    std::vector<std::size_t> abandoned;
    std::size_t GuardMark() override { return depth; }
    void GuardAbandon(std::size_t mark) override {
        abandoned.push_back(mark);
        depth = mark;
    }
};

TEST(KXTryCatch, ParticipantsRollBackToTheirMarkOnlyWhenAbandoned) {
    RecordingParticipant p;
    p.depth = 1;
    CKXTryCatch* guard = CKXTryCatch::Instance();
    guard->AddParticipant(&p);
    EXPECT_TRUE(guard->Run([&] { p.depth = 2; }, nullptr));
    EXPECT_TRUE(p.abandoned.empty());
    p.depth = 1;
    EXPECT_FALSE(guard->Run(
        [&] {
            p.depth = 3;
            WriteThroughNull();
        },
        nullptr));
    ASSERT_EQ(p.abandoned.size(), 1u);
    EXPECT_EQ(p.abandoned[0], 1u);
    EXPECT_EQ(p.depth, 1u);
    guard->RemoveParticipant(&p);
    EXPECT_FALSE(guard->Run([] { throw 1; }, nullptr));
    EXPECT_EQ(p.abandoned.size(), 1u);
}

TEST(KXTryCatch, SwitchedOffTheExceptionPassesOn) {
    ::setenv("KX_CRASH_GUARD", "off", 1);
    Counter saves;
    EXPECT_THROW(CKXTryCatch::Instance()->Run([] { throw std::logic_error("x"); }, saves.Callback()),
                 std::logic_error);
    ::unsetenv("KX_CRASH_GUARD");
    EXPECT_EQ(saves.calls, 0);
    EXPECT_FALSE(kx::suite::InGuardedCall());
}

} // namespace
