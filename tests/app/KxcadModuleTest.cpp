// kxcad with the module, run as a user runs it: a drawing and a script.
#include <gtest/gtest.h>

#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;

// kxcad in the test's scratch folder; without a module named it loads
// build/lib/libkestrane.so, the one built beside it.
class KxcadModule : public ::testing::Test {
protected:
    void SetUp() override {
        kx.Env("KX_TRACE=1");
        kx.Copy(kxtest::FixtureDir() / "app" / "floor.dxf");
    }

    kxtest::Kxcad kx;
};

// The command line without its prompts and line breaks: the echoed items
// and whatever the commands printed.
std::string WithoutPrompts(std::string text) {
    for (const std::string noise : {"命令: ", "\n"})
        for (std::size_t at; (at = text.find(noise)) != std::string::npos;)
            text.erase(at, noise.size());
    return text;
}

TEST_F(KxcadModule, LoadsRunsTheIdleCommandSilentlyAndUnloads) {
    kx.Copy(kxtest::FixtureDir() / "app" / "idle.scr");
    const Outcome r = kx.Run("floor.dxf idle.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The echo of the item and nothing else.
    EXPECT_EQ(WithoutPrompts(r.out), "XVZHCTGJ") << r.out;
    EXPECT_TRUE(Has(r.err, "module trace 1001 begin\nmodule trace 1001 end\n")) << r.err;
    EXPECT_FALSE(Has(r.err, "模块")) << r.err; // no complaint about the module
}

// Every command of the group has its body now: a command the host does not
// know stands for one that cannot run.
TEST_F(KxcadModule, ACommandThatCannotRunFailsTheRunAndTheNextItemStillRuns) {
    const Outcome r = kx.SaveTo("out.dxf").Script("floor.dxf", "SBXX\nXVZHCTGJ\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "未知命令“SBXX”")) << r.out;
    EXPECT_EQ(WithoutPrompts(r.out.substr(r.out.find("命令: XVZHCTGJ"))), "XVZHCTGJ") << r.out;
    EXPECT_TRUE(fs::exists(r.saved));
}

} // namespace
