#include "win/Profile.h"
#include "win/TextFile.h"
#include "win/WinBase.h"

#include "base/PathText.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::wstring Get(const fs::path& f, const wchar_t* sec, const wchar_t* key, const wchar_t* def = L"?",
                 DWORD size = 256) {
    std::vector<wchar_t> buf(size + 1, L'#');
    const DWORD n = GetPrivateProfileStringW(sec, key, def, buf.data(), size, kx::PathText(f).c_str());
    return std::wstring(buf.data(), n);
}

// A double-NUL list as its items.
std::vector<std::wstring> Items(const wchar_t* p) {
    std::vector<std::wstring> out;
    for (; *p; p += wcslen(p) + 1)
        out.emplace_back(p);
    return out;
}

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = kxtest::ScratchDir();
        file = dir / "Kx_Recognise.ini";
        kxtest::WriteFile(file, "; settings\n"
                                "[Wall]\n"
                                "  Width =  240  \n"
                                "quoted=\"  spaced  \"\n"
                                "single='x'\n"
                                "half=\"open\n"
                                "empty=\n"
                                "width=999\n"
                                "no equals here\n"
                                "\n"
                                "[wall]\n"
                                "Width=111\n"
                                "[Beam]\n"
                                "Height=600\n");
    }
    fs::path dir, file;
};

TEST_F(Profile, ReadsWithoutCaseFirstMatchTrimmedAndUnquoted) {
    const struct {
        const wchar_t* sec;
        const wchar_t* key;
        const wchar_t* want;
    } cases[] = {
        {L"Wall", L"Width", L"240"},        {L"WALL", L"width", L"240"},
        {L" wall ", L" WIDTH ", L"240"},    {L"Wall", L"quoted", L"  spaced  "},
        {L"Wall", L"single", L"x"},         {L"Wall", L"half", L"\"open"},
        {L"Wall", L"empty", L""},           {L"Wall", L"missing", L"?"},
        {L"Beam", L"Height", L"600"},       {L"Nope", L"Height", L"?"},
        {L"Wall", L"no equals here", L"?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(file, c.sec, c.key), c.want) << c.sec << "/" << c.key;
    // The default loses its trailing blanks; a null default reads empty.
    EXPECT_EQ(Get(file, L"Wall", L"missing", L"dflt  "), L"dflt");
    EXPECT_EQ(Get(file, L"Wall", L"missing", nullptr), L"");
    EXPECT_EQ(GetPrivateProfileIntW(L"wall", L"WIDTH", 5, file.wstring().c_str()), 240u);
    EXPECT_EQ(GetPrivateProfileIntW(L"wall", L"nothing", 5, file.wstring().c_str()), 5u);
    EXPECT_EQ(GetPrivateProfileIntW(L"wall", L"quoted", 5, file.wstring().c_str()), 0u);
    // A missing file reads as one without sections.
    EXPECT_EQ(Get(dir / "none.ini", L"Wall", L"Width"), L"?");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Profile, BufferSizesCutValuesAndLists) {
    // A value that does not fit is cut and size - 1 returned.
    EXPECT_EQ(Get(file, L"Beam", L"Height", L"", 4), L"600");
    EXPECT_EQ(Get(file, L"Beam", L"Height", L"", 3), L"60");
    EXPECT_EQ(Get(file, L"Beam", L"Height", L"", 1), L"");
    wchar_t none[1] = {L'#'};
    EXPECT_EQ(GetPrivateProfileStringW(L"Beam", L"Height", L"", none, 0, file.wstring().c_str()), 0u);
    EXPECT_EQ(none[0], L'#'); // size 0 writes nothing

    // Lists: every section once (first spelling), keys of the first section.
    wchar_t buf[64];
    DWORD n = GetPrivateProfileStringW(nullptr, nullptr, L"", buf, 64, file.wstring().c_str());
    EXPECT_EQ(Items(buf), (std::vector<std::wstring>{L"Wall", L"Beam"}));
    EXPECT_EQ(n, 10u);
    n = GetPrivateProfileSectionNamesW(buf, 64, file.wstring().c_str());
    EXPECT_EQ(n, 10u);
    n = GetPrivateProfileStringW(L"wall", nullptr, L"", buf, 64, file.wstring().c_str());
    EXPECT_EQ(Items(buf),
              (std::vector<std::wstring>{L"Width", L"quoted", L"single", L"half", L"empty", L"width"}));
    // A list that does not fit: the last item cut, two NULs, size - 2.
    n = GetPrivateProfileSectionNamesW(buf, 8, file.wstring().c_str());
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(Items(buf), (std::vector<std::wstring>{L"Wall", L"B"}));
    EXPECT_EQ(buf[6], L'\0');
    EXPECT_EQ(buf[7], L'\0');
    // Exactly fitting: all items and the final NUL.
    n = GetPrivateProfileSectionNamesW(buf, 11, file.wstring().c_str());
    EXPECT_EQ(n, 10u);
    // The section read gives its key lines as written, without comments and blanks.
    n = GetPrivateProfileSectionW(L"WALL", buf, 64, file.wstring().c_str());
    EXPECT_EQ(n, 62u);
    EXPECT_EQ(Items(buf)[0], L"Width =  240");
    n = GetPrivateProfileSectionW(L"Missing", buf, 64, file.wstring().c_str());
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buf[0], L'\0');
    EXPECT_EQ(buf[1], L'\0');
}

TEST_F(Profile, LongValuesAndTheDynamicReadLoop) {
    const std::wstring v511(511, L'x'), v512(512, L'y');
    ASSERT_TRUE(WritePrivateProfileStringW(L"Long", L"a", v511.c_str(), file.wstring().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Long", L"b", v512.c_str(), file.wstring().c_str()));
    std::vector<wchar_t> buf(513);
    EXPECT_EQ(GetPrivateProfileStringW(L"Long", L"a", L"", buf.data(), 512, file.wstring().c_str()), 511u);
    EXPECT_EQ(GetPrivateProfileStringW(L"Long", L"b", L"", buf.data(), 512, file.wstring().c_str()), 511u);
    // A reader that grows by 512 while "returned + 1 >= size" gets the whole value.
    DWORD size = 512, got;
    for (;;) {
        buf.assign(size + 1, 0);
        got = GetPrivateProfileStringW(L"Long", L"b", L"", buf.data(), size, file.wstring().c_str());
        if (got + 1 < size)
            break;
        size += 512;
    }
    EXPECT_EQ(std::wstring(buf.data(), got), v512);
}

TEST_F(Profile, WritesCreateReplaceAndDelete) {
    const fs::path f = dir / "new.ini";
    ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k", L"1", f.wstring().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"a", L"K2", L"2", f.wstring().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"B", L"k", L"3", f.wstring().c_str()));
    ASSERT_TRUE(
        WritePrivateProfileStringW(L"A", L"K", L"one", f.wstring().c_str())); // keeps the file's spelling
    EXPECT_EQ(kxtest::ReadFile(f), "[A]\nk=one\nK2=2\n[B]\nk=3\n");
    // Values that reading would change are quoted so they read back as written.
    ASSERT_TRUE(WritePrivateProfileStringW(L"B", L"pad", L" x ", f.wstring().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"B", L"q", L"\"x\"", f.wstring().c_str()));
    EXPECT_EQ(Get(f, L"B", L"pad"), L" x ");
    EXPECT_EQ(Get(f, L"B", L"q"), L"\"x\"");
    // A null value deletes the key, a null key the section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k2", nullptr, f.wstring().c_str()));
    EXPECT_EQ(Get(f, L"A", L"K2"), L"?");
    ASSERT_TRUE(WritePrivateProfileStringW(L"b", nullptr, nullptr, f.wstring().c_str()));
    EXPECT_EQ(kxtest::ReadFile(f), "[A]\nk=one\n");
    // Deleting what is not there succeeds and creates nothing.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Z", nullptr, nullptr, (dir / "absent.ini").wstring().c_str()));
    EXPECT_FALSE(fs::exists(dir / "absent.ini"));
    // No file is written into a folder that does not exist.
    EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"k", L"v", (dir / "no" / "x.ini").wstring().c_str()));
}

TEST_F(Profile, RefusedWritesLeaveTheFileAlone) {
    const std::string before = kxtest::ReadFile(file);
    const struct {
        const wchar_t* sec;
        const wchar_t* key;
        const wchar_t* value;
    } refused[] = {
        {L"Wall", L"k", L"two\nlines"}, {L"Wall", L"k", L"cr\r"}, {L"Wall", L"a\nb", L"v"},
        {L"Wa\nll", L"k", L"v"},        {L"Wa]ll", L"k", L"v"},   {L"Wall", L"a=b", L"v"},
        {L"Wall", L";k", L"v"},         {L"Wall", L"  ", L"v"},   {nullptr, L"k", L"v"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(WritePrivateProfileStringW(r.sec, r.key, r.value, file.wstring().c_str()));
    const wchar_t badLines[] = L"a=1\0b=2\nc=3\0";
    EXPECT_FALSE(WritePrivateProfileSectionW(L"Wall", badLines, file.wstring().c_str()));
    const wchar_t header[] = L"a=1\0[Other]\0";
    EXPECT_FALSE(WritePrivateProfileSectionW(L"Wall", header, file.wstring().c_str()));
    EXPECT_EQ(kxtest::ReadFile(file), before);

    // A write that fails after its temporary file keeps the old file whole.
    kx::win::FailNextAtomicWriteForTest();
    EXPECT_FALSE(WritePrivateProfileStringW(L"Wall", L"Width", L"1", file.wstring().c_str()));
    EXPECT_EQ(kxtest::ReadFile(file), before);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Kx_Recognise.ini"});

    // What stands at the name but cannot be read is never replaced.
    const fs::path unreadable = dir / "Busy.ini";
    fs::create_directory(unreadable);
    EXPECT_FALSE(WritePrivateProfileStringW(L"Wall", L"Width", L"1", unreadable.wstring().c_str()));
    EXPECT_FALSE(WritePrivateProfileSectionW(L"Wall", L"a=1\0", unreadable.wstring().c_str()));
    EXPECT_TRUE(fs::is_directory(unreadable));
    EXPECT_TRUE(fs::is_empty(unreadable));
}

TEST_F(Profile, WritesGoThroughALinkToTheFileItNames) {
    const fs::path shared = dir / "共享 é"; // and a name the C locale cannot spell
    fs::create_directories(shared);
    fs::rename(file, shared / "Kx_Recognise.ini");
    fs::create_symlink("共享 é/Kx_Recognise.ini", file);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Beam", L"Height", L"650", file.wstring().c_str()));
    EXPECT_TRUE(fs::is_symlink(file)) << "a user's link stays a link";
    EXPECT_EQ(Get(shared / "Kx_Recognise.ini", L"Beam", L"Height"), L"650");
    for (const auto& e : fs::directory_iterator(shared))
        EXPECT_EQ(e.path().filename(), "Kx_Recognise.ini") << "no temporary file left";
}

TEST_F(Profile, SectionWriteReplacesTheFirstSectionsContent) {
    const wchar_t lines[] = L"x=1\0 y = 2 \0\0";
    ASSERT_TRUE(WritePrivateProfileSectionW(L"WALL", lines, file.wstring().c_str()));
    EXPECT_EQ(Get(file, L"Wall", L"Width"), L"?");
    EXPECT_EQ(Get(file, L"Wall", L"y"), L"2");
    const std::string text = kxtest::ReadFile(file);
    EXPECT_NE(text.find("[Wall]\nx=1\n y = 2 \n\n[wall]\nWidth=111\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("; settings\n", 0), 0u); // comments outside the section stay
    ASSERT_TRUE(WritePrivateProfileSectionW(L"New", lines, file.wstring().c_str()));
    EXPECT_EQ(Get(file, L"new", L"X"), L"1");
    ASSERT_TRUE(WritePrivateProfileSectionW(L"New", nullptr, file.wstring().c_str()));
    EXPECT_EQ(Get(file, L"new", L"X"), L"?");
}

TEST_F(Profile, StructsCarryAChecksum) {
    const unsigned char data[3] = {0x01, 0xAB, 0xFF};
    ASSERT_TRUE(WritePrivateProfileStructW(L"S", L"d", data, 3, file.wstring().c_str()));
    EXPECT_EQ(Get(file, L"S", L"d"), L"01ABFFAB");
    unsigned char back[3] = {};
    EXPECT_TRUE(GetPrivateProfileStructW(L"S", L"d", back, 3, file.wstring().c_str()));
    EXPECT_EQ(back[1], 0xAB);
    EXPECT_FALSE(GetPrivateProfileStructW(L"S", L"d", back, 2, file.wstring().c_str())); // wrong size
    WritePrivateProfileStringW(L"S", L"d", L"01ABFFAC", file.wstring().c_str());
    EXPECT_FALSE(GetPrivateProfileStructW(L"S", L"d", back, 3, file.wstring().c_str())); // wrong checksum
}

TEST(ProfileEncoding, ByteOrderMarksAndOldCodePagesAreRead) {
    for (const char* name : {"utf16le.ini", "utf8bom.ini", "gbk.ini"}) {
        const fs::path src = kxtest::FixtureDir() / "win" / name;
        EXPECT_EQ(Get(src, L"kx", L"name"), L"墙体") << name;
        EXPECT_EQ(Get(src, L"kx", L"width"), L"240") << name;
        // Rewritten as UTF-8 without a mark, CRLF line ends kept, nothing lost.
        const fs::path copy = kxtest::ScratchDir() / name;
        fs::copy_file(src, copy);
        ASSERT_TRUE(WritePrivateProfileStringW(L"Kx", L"Height", L"3", copy.wstring().c_str())) << name;
        EXPECT_EQ(kxtest::ReadFile(copy), "[Kx]\r\nName=墙体\r\nWidth = 240 \r\nHeight=3\r\n") << name;
    }
}

} // namespace
