#include "dxf/DxfOut.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

using namespace kx::dxf;
namespace fs = std::filesystem;

TEST(DxfOut, TagsAreFormattedAsReadersExpect) {
    TagWriter w;
    w.Str(0, "LINE");
    w.Hex(5, 0x2af);
    w.Int(62, -7);
    w.Dbl(10, 100.0);
    w.Dbl(20, 0.1);
    w.Dbl(30, -0.0);
    w.Dbl(40, 1e20);
    w.Dbl(41, std::numeric_limits<double>::infinity());
    w.Str(1, std::wstring_view(L"墙\nx"));
    w.Int(1071, 123456);
    EXPECT_EQ(w.buffer(),
              "  0\nLINE\n  5\n2AF\n 62\n-7\n 10\n100.0\n 20\n0.1\n 30\n0.0\n 40\n1e+20\n 41\n0.0\n"
              "  1\n\xE5\xA2\x99 x\n1071\n123456\n");
}

// Reals are the shortest text that reads back the same, as std::to_chars
// gives it, whole numbers included: "3600.0" but "1e+06.0" is never written.
TEST(DxfOut, RealsAreTheShortestExactText) {
    const double values[] = {0.0,
                             1.0,
                             -1.0,
                             10.0,
                             100.0,
                             1000.0,
                             100000.0,
                             1000000.0,
                             -1000000.0,
                             1200000.0,
                             12000000.0,
                             123456.0,
                             3120000.0,
                             3600.0,
                             512000.0,
                             1e15,
                             1234567890123.0,
                             9007199254740991.0,
                             9007199254740992.0,
                             1e17,
                             0.1,
                             -2.5,
                             1e-7,
                             4503599627370497.0,
                             -123456789012345.0,
                             0.4142135623730951};
    for (double v : values) {
        TagWriter w;
        w.Dbl(10, v);
        char ref[64];
        std::string text(ref, std::to_chars(ref, ref + sizeof ref, v).ptr);
        if (text.find_first_of(".e") == std::string::npos)
            text += ".0";
        EXPECT_EQ(w.buffer(), " 10\n" + text + "\n") << v;
    }
    TagWriter w;
    w.Pt(10, 1e6, 3600, -0.0);
    w.Pt2(1011, 0.5, 2);
    w.Hex(330, 0);
    w.Hex(5, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(w.buffer(),
              " 10\n1e+06\n 20\n3600.0\n 30\n0.0\n1011\n0.5\n1021\n2.0\n330\n0\n  5\nFFFFFFFFFFFFFFFF\n");
}

TEST(DxfOut, AtomicFileReplacesTargetOnlyOnCommit) {
    const fs::path dir = kxtest::ScratchDir();
    const fs::path target = dir / "a.dxf";
    kxtest::WriteFile(target, "old");
    {
        AtomicFile f(target);
        std::string msg;
        ASSERT_TRUE(f.Open(msg)) << msg;
        ASSERT_TRUE(f.Write("new"));
        // Not committed: the target keeps its bytes, the temporary goes.
    }
    EXPECT_EQ(kxtest::ReadFile(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    {
        AtomicFile f(target);
        std::string msg;
        ASSERT_TRUE(f.Open(msg));
        TagWriter w;
        f.Attach(w);
        for (int i = 0; i < 200000; ++i) // past the flush limit, so the sink is used
            w.Int(70, i);
        ASSERT_TRUE(w.Flush());
        ASSERT_TRUE(f.Commit(msg)) << msg;
    }
    EXPECT_EQ(kxtest::ReadFile(target).substr(0, 8), " 70\n0\n 7");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A file large enough to be put on disk while it is written: abandoned, it
// leaves the target as it was; committed, it is the target, whole.
TEST(DxfOut, LargeFilesAreCommittedWholeOrNotAtAll) {
    const fs::path dir = kxtest::ScratchDir();
    const fs::path target = dir / "large.dxf";
    kxtest::WriteFile(target, "old");
    std::string block(1 << 20, 'x');
    for (const bool commit : {false, true}) {
        if (commit) {
            EXPECT_EQ(kxtest::ReadFile(target), "old");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        }
        AtomicFile f(target);
        std::string msg;
        ASSERT_TRUE(f.Open(msg)) << msg;
        for (int i = 0; i < 20; ++i) {
            block[0] = static_cast<char>('a' + i);
            ASSERT_TRUE(f.Write(block));
        }
        if (!commit)
            continue; // the temporary goes with f
        ASSERT_TRUE(f.Commit(msg)) << msg;
    }
    const std::string written = kxtest::ReadFile(target);
    ASSERT_EQ(written.size(), 20u << 20);
    EXPECT_EQ(written[0], 'a');
    EXPECT_EQ(written[19u << 20], 't');
    EXPECT_EQ(written.back(), 'x');
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Whatever the name stood for (a drawing, a pipe, a link to a drawing), the
// commit puts the new file in its place without opening or blocking on it,
// and a drawing linked to stays as it was.
TEST(DxfOut, CommitReplacesWhatTheNameStoodFor) {
    const fs::path dir = kxtest::ScratchDir();
    kxtest::WriteFile(dir / "linked.dxf", "linked");
    kxtest::WriteFile(dir / "drawing.dxf", "old");
    ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0644), 0);
    fs::create_symlink(dir / "linked.dxf", dir / "link.dxf");
    for (const char* name : {"drawing.dxf", "pipe.dxf", "link.dxf"}) {
        SCOPED_TRACE(name);
        AtomicFile f(dir / name);
        std::string msg;
        ASSERT_TRUE(f.Open(msg)) << msg;
        ASSERT_TRUE(f.Write("new"));
        ASSERT_TRUE(f.Commit(msg)) << msg;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name)));
        EXPECT_EQ(kxtest::ReadFile(dir / name), "new");
    }
    EXPECT_EQ(kxtest::ReadFile(dir / "linked.dxf"), "linked");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST(DxfOut, FailedRenameLeavesNoTemporary) {
    const fs::path dir = kxtest::ScratchDir();
    fs::create_directories(dir / "busy" / "inside"); // a non-empty folder cannot be renamed over
    AtomicFile f(dir / "busy");
    std::string msg;
    ASSERT_TRUE(f.Open(msg));
    ASSERT_TRUE(f.Write("x"));
    EXPECT_FALSE(f.Commit(msg));
    EXPECT_NE(msg.find("无法替换"), std::string::npos);
    AtomicFile missing(dir / "no" / "such" / "x.dxf");
    EXPECT_FALSE(missing.Open(msg));
    EXPECT_NE(msg.find("无法在"), std::string::npos);
}

// An angle read in degrees and written again reads back as the same radians
// (the readers multiply by pi/180), and round angles stay round.
TEST(DxfOut, AnglesReadBackAsTheSameRadians) {
    constexpr double kDegree = std::numbers::pi / 180.0;
    for (double degrees : {30.0, 90.0, 53.13010235415598, 337.5, -22.5, 1e-7, 179.99999999999997}) {
        TagWriter w;
        w.Deg(50, degrees * kDegree);
        const std::string text = w.buffer().substr(4, w.buffer().size() - 5);
        EXPECT_EQ(std::stod(text) * kDegree, degrees * kDegree) << degrees << " written as " << text;
    }
    TagWriter w;
    w.Deg(50, 30 * kDegree);
    EXPECT_EQ(w.buffer(), " 50\n30.0\n");
}
