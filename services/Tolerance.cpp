#include "services/Tolerance.h"

#include "base/PathText.h"
#include "services/Ini.h"

#include "base/Utf.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"
#include "ed/Rx.h"
#include "mfc/CFileFind.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kNumberChars = 64;

enum class Kind { Real, Int, Flag, Text };
// What a number must satisfy; a value outside keeps the default.
enum class Range { Any, NonNegative, Positive };

bool InRange(double v, Range r) {
    switch (r) {
    case Range::NonNegative:
        return v >= 0;
    case Range::Positive:
        return v > 0;
    default:
        return true;
    }
}

bool OnlyBlanks(std::wstring_view rest) {
    return rest.find_first_not_of(L" \t") == std::wstring_view::npos;
}

// The shortest text that reads back as exactly this value.
std::wstring RoundTripText(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return kx::FromUtf8(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

} // namespace

struct CTolerance::FileKey {
    const wchar_t* section;
    const wchar_t* key;
    Kind kind;
    Range range;
    double CTolerance::*real;
    std::int32_t CTolerance::*integer;
    CString CTolerance::*text;
};

std::span<const CTolerance::FileKey> CTolerance::FileKeys() {
    using T = CTolerance;
    constexpr auto real = [](const wchar_t* s, const wchar_t* k, double T::*f, Range r = Range::NonNegative) {
        return FileKey{s, k, Kind::Real, r, f, nullptr, nullptr};
    };
    constexpr auto integer = [](const wchar_t* s, const wchar_t* k, std::int32_t T::*f) {
        return FileKey{s, k, Kind::Int, Range::NonNegative, nullptr, f, nullptr};
    };
    constexpr auto flag = [](const wchar_t* s, const wchar_t* k, std::int32_t T::*f) {
        return FileKey{s, k, Kind::Flag, Range::Any, nullptr, f, nullptr};
    };
    // In the file's order: sections as they are written, keys as the fields.
    static const FileKey keys[] = {
        real(L"public", L"EqualPoint", &T::m_dEqualPoint, Range::Positive),
        real(L"public", L"EqualVec", &T::m_dEqualVec, Range::Positive),
        real(L"public", L"DefaultTol", &T::m_dDefaultTol),
        real(L"axis", L"AxisEqualTol", &T::m_dAxisEqualTol),
        real(L"axis", L"AxisMaxZxToZf", &T::m_dAxisMaxZxToZf),
        real(L"axis", L"AxisExtTol", &T::m_dAxisExtTol, Range::Any),
        integer(L"axis", L"AxisMaxTextLen", &T::m_nAxisMaxTextLen),
        integer(L"axis", L"AxisBlockNum", &T::m_nAxisBlockNum),
        FileKey{L"axis", L"AxisLink", Kind::Text, Range::Any, nullptr, nullptr, &T::m_strAxisLink},
        real(L"axis", L"AxisMinRadius", &T::m_dAxisMinRadius),
        flag(L"pillar", L"PillarUseAbsolute", &T::m_bPillarUseAbsolute),
        real(L"pillar", L"PillarMinArea", &T::m_dPillarMinArea),
        real(L"pillar", L"PillarMaxArea", &T::m_dPillarMaxArea),
        real(L"pillar", L"PillarMinAreaScale", &T::m_dPillarMinAreaScale),
        real(L"pillar", L"PillarMaxAreaScale", &T::m_dPillarMaxAreaScale),
        real(L"pillar", L"PillarCommonLength", &T::m_dPillarCommonLength),
        real(L"pillar", L"PillarMinLength", &T::m_dPillarMinLength),
        real(L"pillar", L"PillarMaxLength", &T::m_dPillarMaxLength),
        real(L"pillar", L"PillarMinLenScale", &T::m_dPillarMinLenScale),
        real(L"pillar", L"PillarMaxLenScale", &T::m_dPillarMaxLenScale),
        real(L"pillar", L"PillarEqualMaxLength", &T::m_dPillarEqualMaxLength),
        flag(L"pillar", L"PillarTextUserAbs", &T::m_bPillarTextUserAbs),
        real(L"pillar", L"PillarMaxTextDistance", &T::m_dPillarMaxTextDistance),
        real(L"pillar", L"PillarMaxTextDisScale", &T::m_dPillarMaxTextDisScale),
        real(L"girder", L"GirderDataTextMaxDist", &T::m_dGirderDataTextMaxDist),
        real(L"girder", L"GirderMinLenScale", &T::m_dGirderMinLenScale),
        real(L"girder", L"GirderUniteLineTol", &T::m_dGirderUniteLineTol),
        real(L"girder", L"GirderDistScaleTol", &T::m_dGirderDistScaleTol),
        real(L"girder", L"GirderCalExtendLen", &T::m_dGirderCalExtendLen),
        real(L"girder", L"GirderWidthTol", &T::m_dGirderWidthTol),
        real(L"girder", L"GirderDimLineDist", &T::m_dGirderDimLineDist),
        real(L"girder", L"GirderSectionDistScale", &T::m_dGirderSectionDistScale),
        integer(L"girder", L"GirderMinErrorDistance", &T::m_nGirderMinErrorDistance),
        real(L"wall", L"WallMinLenScale", &T::m_dWallMinLenScale),
        real(L"wall", L"WallUniteLineTol", &T::m_dWallUniteLineTol),
        real(L"wall", L"WallDistScaleTol", &T::m_dWallDistScaleTol),
        real(L"wall", L"WallCalExtendLen", &T::m_dWallCalExtendLen),
        real(L"wall", L"WallWidthTol", &T::m_dWallWidthTol),
        integer(L"wall", L"WallCalPillarLen", &T::m_nWallCalPillarLen),
        real(L"wall", L"WallUniteMaxLen", &T::m_dWallUniteMaxLen),
        real(L"doowwindow", L"DoowWindowMinLenScale", &T::m_dDoowWindowMinLenScale),
        real(L"doowwindow", L"DoowWindowMaxLenScale", &T::m_dDoowWindowMaxLenScale),
        real(L"doowwindow", L"DoowWindowMaxDistance", &T::m_dDoowWindowMaxDistance),
        real(L"doowwindow", L"DoowWindowMaxTextDist", &T::m_dDoowWindowMaxTextDist),
        real(L"doowwindow", L"DoorWindowSymbolFitMaxTol", &T::m_dDoorWindowSymbolFitMaxTol),
    };
    return keys;
}

CString CTolerance::FilePath() {
    const ACHAR* app = acedGetAppName();
    if (!app || !*app)
        return CString();
    std::error_code ec;
    std::filesystem::path module = std::filesystem::absolute(kx::PathFromText(app), ec);
    if (ec)
        return CString();
    return CString(kx::PathText(module.parent_path() / "Kx_Recognise.ini"));
}

void CTolerance::Init() {
    const CString path = FilePath();
    CFileFind finder;
    if (!path.IsEmpty() && finder.FindFile(path))
        ReadFile(path);
    m_tol.setEqualPoint(m_dEqualPoint);
    m_tol.setEqualVector(m_dEqualVec);
}

bool CTolerance::Save() const {
    const CString path = FilePath();
    return !path.IsEmpty() && WriteFile(path);
}

namespace {

enum class Verdict { Ok, NotNumber, OutOfRange };

// A decimal number, nothing but blanks after it, finite.
Verdict ReadReal(std::wstring_view head, Range range, double& out) {
    double v = 0;
    const std::size_t used = kx::ini::ParseDouble(head, v);
    if (used == 0 || !OnlyBlanks(head.substr(used)))
        return Verdict::NotNumber;
    if (!std::isfinite(v) || !InRange(v, range))
        return Verdict::OutOfRange;
    out = v;
    return Verdict::Ok;
}

// A decimal integer within 32 bits; a fraction after it is dropped, as the
// file's readers have always taken "12.7" as 12.
Verdict ReadInt(std::wstring_view head, Range range, std::int32_t& out) {
    UINT u = 0;
    bool overflow = false;
    std::size_t used = kx::ini::ParseUInt32(head, 10, u, &overflow);
    if (used == 0)
        return Verdict::NotNumber;
    if (used < head.size() && head[used] == L'.') {
        ++used;
        while (used < head.size() && head[used] >= L'0' && head[used] <= L'9')
            ++used;
    }
    if (!OnlyBlanks(head.substr(used)))
        return Verdict::NotNumber;
    const std::size_t sign = head.find_first_not_of(L" \t");
    const bool negative = head[sign] == L'-';
    const auto v = static_cast<std::int32_t>(u);
    if (overflow || (negative ? v > 0 : v < 0) || !InRange(v, range))
        return Verdict::OutOfRange;
    out = v;
    return Verdict::Ok;
}

Verdict ReadFlag(std::wstring_view head, std::int32_t& out) {
    const std::wstring text(head);
    const bool word = kx::CompareNoCase(text, L"true") == 0 || kx::CompareNoCase(text, L"yes") == 0 ||
                      kx::CompareNoCase(text, L"false") == 0 || kx::CompareNoCase(text, L"no") == 0;
    std::int32_t number = 0;
    if (!word && ReadInt(head, Range::Any, number) != Verdict::Ok)
        return Verdict::NotNumber;
    out = CIni::StringToBool(text.c_str(), FALSE) ? 1 : 0;
    return Verdict::Ok;
}

} // namespace

void CTolerance::ReadFile(const CString& path) {
    const CIni ini(path);
    for (const FileKey& k : FileKeys()) {
        if (k.kind == Kind::Text) {
            this->*k.text = ini.GetString(k.section, k.key, this->*k.text);
            continue;
        }
        const CString value = ini.GetString(k.section, k.key, L"");
        if (value.IsEmpty())
            continue;
        const std::wstring_view head = value.view().substr(0, kNumberChars);
        Verdict verdict = Verdict::Ok;
        std::wstring fallback;
        switch (k.kind) {
        case Kind::Real:
            verdict = ReadReal(head, k.range, this->*k.real);
            fallback = RoundTripText(this->*k.real);
            break;
        case Kind::Int:
            verdict = ReadInt(head, k.range, this->*k.integer);
            fallback = std::to_wstring(this->*k.integer);
            break;
        default:
            verdict = ReadFlag(head, this->*k.integer);
            fallback = std::to_wstring(this->*k.integer);
            break;
        }
        if (verdict == Verdict::NotNumber)
            acutPrintf(L"\n容差文件 %s: [%s] %s=%s 不是有效的值，使用默认值 %s。", path.GetString(),
                       k.section, k.key, value.GetString(), fallback.c_str());
        else if (verdict == Verdict::OutOfRange)
            acutPrintf(L"\n容差文件 %s: [%s] %s=%s 超出范围，使用默认值 %s。", path.GetString(), k.section,
                       k.key, value.GetString(), fallback.c_str());
    }
}

bool CTolerance::WriteFile(const CString& path) const {
    // A text the file cannot hold is refused before anything is written, so
    // that the file never holds half of a set.
    for (const FileKey& k : FileKeys())
        if (k.kind == Kind::Text && (this->*k.text).FindOneOf(L"\r\n") >= 0)
            return false;
    const CIni ini(path);
    bool ok = true;
    for (const FileKey& k : FileKeys()) {
        BOOL written = FALSE;
        switch (k.kind) {
        case Kind::Real: {
            // Six decimals as the file has always had them, unless that would
            // change the value (a tolerance below 5e-7 would read back as 0).
            const double v = this->*k.real;
            const std::wstring fixed = kx::Format(L"%f", v);
            double back = 0;
            kx::ini::ParseDouble(fixed, back);
            written = back == v ? ini.WriteDouble(k.section, k.key, v)
                                : ini.WriteString(k.section, k.key, RoundTripText(v).c_str());
            break;
        }
        case Kind::Int:
            written = ini.WriteInt(k.section, k.key, this->*k.integer, 10);
            break;
        case Kind::Flag:
            written = ini.WriteBool(k.section, k.key, this->*k.integer);
            break;
        case Kind::Text:
            written = ini.WriteString(k.section, k.key, this->*k.text);
            break;
        }
        ok = ok && written;
    }
    return ok;
}
