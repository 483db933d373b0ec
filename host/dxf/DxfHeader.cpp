#include "dxf/DxfHeader.h"

#include "base/Utf.h"
#include "dxf/DxfRaw.h"
#include "dxf/DxfText.h"

#include <algorithm>
#include <charconv>

namespace kx::dxf {

int VersionNumber(std::string_view v) {
    v = Trim(v);
    int n = 0;
    if (v.size() == 6 && v.starts_with("AC") &&
        std::from_chars(v.data() + 2, v.data() + 6, n).ec == std::errc())
        return n;
    return 1009;
}

void AppendTag(kx::DxfTags& out, const Tag& tag, TextDecoder& decoder) {
    if (KindOfCode(tag.code) == ValueKind::String) {
        out.push_back({tag.code, DecodeUtf8(tag.value, decoder)});
        return;
    }
    CheckValue(tag);
    out.push_back({tag.code, DecodeUtf8(Trim(tag.value), decoder)}); // in the code page, as a text
}

void WriteTags(const kx::DxfTags& tags, TagWriter& w) {
    for (const kx::DxfTag& t : tags)
        w.Raw(t.code, t.value);
}

int ReadHeader(const Record& header, TextDecoder& decoder, kx::HeaderVariables& out) {
    std::string_view version, codePage;
    for (std::size_t i = 0; i + 1 < header.tags.size(); ++i) {
        if (header.tags[i].code != 9)
            continue;
        if (Trim(header.tags[i].value) == "$ACADVER")
            version = Trim(header.tags[i + 1].value);
        else if (Trim(header.tags[i].value) == "$DWGCODEPAGE")
            codePage = Trim(header.tags[i + 1].value);
    }
    const int number = VersionNumber(version);
    // Files of R2007 and later are UTF-8 whatever their code page says; an
    // older file without a known code page reads as the most common one.
    if (number >= 1021)
        decoder.SetUtf8();
    else if (codePage.empty() || !decoder.SetCodePage(codePage))
        decoder.SetCodePage("ANSI_1252");

    std::wstring name;
    kx::DxfTags values;
    auto flush = [&] {
        if (!name.empty())
            out.set(name, std::move(values));
        values.clear();
    };
    bool first = true;
    for (const Tag& t : header.tags) {
        if (first && t.code == 2) {
            first = false;
            continue; // the section's name
        }
        first = false;
        if (t.code == 9) {
            flush();
            name = decoder.Decode(Trim(t.value)); // in the code page the writer writes it in
            continue;
        }
        if (name.empty())
            throw DxfError(t.line, "应为头变量（组码 9），却是组码 " + std::to_string(t.code));
        AppendTag(values, t, decoder);
    }
    flush();
    return number;
}

namespace {
// The versions written, oldest first.
constexpr int kOutputVersions[] = {1015, 1018, 1021, 1024, 1027, 1032};

// Header variables are named without regard to case, as the store finds them.
bool sameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return kx::FoldCase(x) == kx::FoldCase(y);
           });
}

std::string firstValue(const kx::HeaderVariables& vars, const wchar_t* name) {
    const kx::DxfTags* tags = vars.get(name);
    return tags && !tags->empty() ? tags->front().value : std::string();
}
} // namespace

int OutputVersion(const kx::HeaderVariables& vars) {
    const std::string read = firstValue(vars, L"$ACADVER");
    if (read.empty())
        return 1032;
    const int n = VersionNumber(read);
    for (int v : kOutputVersions)
        if (v >= n)
            return v;
    return 1032;
}

std::string OutputCodePage(const kx::HeaderVariables& vars, int version) {
    if (version >= 1021)
        return {};
    const std::string page = firstValue(vars, L"$DWGCODEPAGE");
    const std::string iconvName = IconvNameOfCodePage(page);
    if (iconvName == "UTF-8")
        return {};
    return iconvName.empty() ? std::string("ANSI_1252") : page;
}

void WriteHeader(const kx::HeaderVariables& vars, int version, std::uint64_t handseed, TagWriter& w) {
    w.Str(9, "$ACADVER");
    w.Str(1, "AC" + std::to_string(version));
    const bool sameVersion = VersionNumber(firstValue(vars, L"$ACADVER")) == version;
    for (const auto& [name, tags] : vars.items()) {
        if (sameName(name, L"$ACADVER") || sameName(name, L"$HANDSEED") ||
            (sameName(name, L"$ACADMAINTVER") && !sameVersion))
            continue;
        w.Str(9, std::wstring_view(name));
        WriteTags(tags, w);
    }
    if (!vars.has(L"$DWGCODEPAGE")) {
        w.Str(9, "$DWGCODEPAGE");
        w.Str(3, "ANSI_1252");
    }
    w.Str(9, "$HANDSEED");
    w.Hex(5, handseed);
}

} // namespace kx::dxf
