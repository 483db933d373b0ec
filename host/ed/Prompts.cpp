#include "ed/Prompts.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/InputStream.h"
#include "ed/PromptEngine.h"
#include "ed/SysVars.h"
#include "ed/View.h"

namespace kx::ed {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Degrees to radians without overflowing for typed values near the largest double.
double Radians(double degrees) {
    return degrees * (kPi / 180.0);
}

struct KeywordDef {
    std::wstring local;  // as written, e.g. "Excel" or "LTYPE,LT"
    std::wstring global; // the name acedGetInput returns
};

struct InitGetState {
    int flags = 0;
    std::vector<KeywordDef> keywords;
};

InitGetState& Pending() {
    static InitGetState s;
    return s;
}

std::wstring& LastInput() {
    static std::wstring s;
    return s;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    return CompareNoCase(a, b) == 0;
}

bool StartsNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsUpper(wchar_t c) {
    return c >= L'A' && c <= L'Z';
}
bool IsLower(wchar_t c) {
    return c >= L'a' && c <= L'z';
}

std::wstring_view Trim(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
        s.remove_suffix(1);
    return s;
}

// Whether an answer selects a keyword written as in acedInitGet's list.
bool KeywordAccepts(std::wstring_view kw, std::wstring_view input) {
    if (input.empty())
        return false;
    const std::size_t comma = kw.find(L',');
    if (comma != std::wstring_view::npos) {
        const std::wstring_view full = kw.substr(0, comma), abbr = kw.substr(comma + 1);
        return EqualNoCase(input, abbr) || EqualNoCase(input, full) ||
               (input.size() >= abbr.size() && StartsNoCase(full, input) && StartsNoCase(input, abbr));
    }
    std::size_t upper = 0, lower = 0, leadingUpper = 0;
    bool inLead = true;
    std::wstring caps;
    for (wchar_t c : kw) {
        if (IsUpper(c)) {
            ++upper;
            caps.push_back(c);
            if (inLead)
                ++leadingUpper;
        } else {
            inLead = false;
            if (IsLower(c))
                ++lower;
        }
    }
    if (EqualNoCase(input, kw))
        return true;
    if (upper == 0 || lower == 0)
        return false; // no marked abbreviation: the whole keyword is needed
    if (leadingUpper == upper)
        return input.size() >= leadingUpper && StartsNoCase(kw, input);
    return EqualNoCase(input, caps);
}

std::wstring KeywordName(const std::wstring& kw) {
    const std::size_t comma = kw.find(L',');
    return comma == std::wstring::npos ? kw : kw.substr(0, comma);
}

} // namespace

std::optional<double> ParseNumber(std::wstring_view text) {
    const std::wstring s(Trim(text));
    if (s.empty())
        return std::nullopt;
    for (wchar_t c : s)
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
            return std::nullopt;
    wchar_t* end = nullptr;
    const double v = std::wcstod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {
// A relative or polar answer can leave the range of a double: it is no point.
std::optional<SysPoint> Finite(const SysPoint& p) {
    if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]))
        return p;
    return std::nullopt;
}
} // namespace

std::optional<SysPoint> ParsePoint(std::wstring_view text, const SysPoint* base) {
    std::wstring_view s = Trim(text);
    bool relative = false;
    if (!s.empty() && s.front() == L'@') {
        relative = true;
        s.remove_prefix(1);
    }
    SysPoint from{0, 0, 0};
    if (relative) {
        if (base)
            from = *base;
        else if (auto last = GetSysVar(L"LASTPOINT"))
            from = std::get<SysPoint>(*last);
        if (Trim(s).empty())
            return from;
    }
    const std::size_t lt = s.find(L'<');
    if (lt != std::wstring_view::npos) {
        auto d = ParseNumber(s.substr(0, lt));
        auto a = ParseNumber(s.substr(lt + 1));
        if (!d || !a)
            return std::nullopt;
        const double rad = Radians(*a);
        const SysPoint origin = relative ? from : SysPoint{0, 0, 0};
        return Finite(SysPoint{origin[0] + *d * std::cos(rad), origin[1] + *d * std::sin(rad), origin[2]});
    }
    std::vector<double> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = s.find(L',', start);
        auto v = ParseNumber(s.substr(start, comma == std::wstring_view::npos ? s.npos : comma - start));
        if (!v)
            return std::nullopt;
        parts.push_back(*v);
        if (comma == std::wstring_view::npos)
            break;
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    SysPoint p{parts[0], parts[1], parts.size() == 3 ? parts[2] : 0.0};
    if (relative)
        for (int i = 0; i < 3; ++i)
            p[i] += from[i];
    else if (parts.size() == 2)
        if (auto elev = GetSysVar(L"ELEVATION"))
            p[2] = std::get<double>(*elev);
    return Finite(p);
}

const wchar_t* InvalidAnswerMessage(PromptKind kind) {
    switch (kind) {
    case PromptKind::Point:
    case PromptKind::Corner:
        return L"\n无效的点。";
    case PromptKind::Dist:
        return L"\n需要数值距离或两点。";
    case PromptKind::Angle:
        return L"\n需要数值角度或两点。";
    case PromptKind::Int:
        return L"\n需要介于 -32768 和 32767 之间的整数。";
    case PromptKind::Real:
        return L"\n需要数值。";
    case PromptKind::String:
        return L"\n无效的输入。";
    case PromptKind::Kword:
        return L"\n无效的选项关键字。";
    }
    return L"\n无效的输入。";
}

PromptSession::PromptSession() {
    InitGetState& p = Pending();
    mFlags = p.flags;
    for (const KeywordDef& k : p.keywords)
        mKeywords.push_back({k.local, k.global});
    p = InitGetState{};
}

bool PromptSession::IsCancel(std::wstring_view item) {
    return EqualNoCase(Trim(item), L"*cancel*");
}

PromptSession::Answer PromptSession::Read(const ACHAR* prompt) {
    std::optional<std::wstring> item = NextItem(prompt ? prompt : L"");
    if (!item || IsCancel(*item)) {
        Print(L"*取消*");
        NoteCancel();
        return {AnswerKind::Cancel, {}};
    }
    const std::wstring_view text = Trim(*item);
    if (text.empty())
        return {AnswerKind::Empty, {}};
    // "_X" asks for a keyword by its global name.
    if (text.front() == L'_' && text.size() > 1) {
        for (const auto& k : mKeywords)
            if (KeywordAccepts(k.global, text.substr(1)))
                return Keyword(KeywordName(k.global));
    }
    for (const auto& k : mKeywords)
        if (KeywordAccepts(k.local, text))
            return Keyword(KeywordName(k.global));
    return {AnswerKind::Value, std::wstring(text)};
}

int PromptSession::ReadValue(const ACHAR* prompt, PromptKind kind, std::wstring& text) {
    for (;;) {
        Answer a = Read(prompt);
        text = std::move(a.text);
        switch (a.kind) {
        case AnswerKind::Cancel:
            return RTCAN;
        case AnswerKind::Keyword:
            return RTKWORD;
        case AnswerKind::Empty:
            if (int r = EmptyResult(kind))
                return r;
            continue;
        case AnswerKind::Value:
            return RTNORM;
        }
    }
}

PromptSession::Answer PromptSession::Keyword(const std::wstring& name) {
    LastInput() = name;
    return {AnswerKind::Keyword, name};
}

int PromptSession::Other(const std::wstring& text) {
    LastInput() = text;
    return RTKWORD;
}

int PromptSession::EmptyResult(PromptKind kind) const {
    if (mFlags & RSG_NONULL) {
        Print(kind == PromptKind::Point || kind == PromptKind::Corner ? L"\n需要点。"
                                                                      : InvalidAnswerMessage(kind));
        return 0;
    }
    return RTNONE;
}

bool PromptSession::CheckNumber(double v) const {
    if ((mFlags & RSG_NOZERO) && v == 0) {
        Print(L"\n值必须非零。");
        return false;
    }
    if ((mFlags & RSG_NONEG) && v < 0) {
        Print(L"\n值必须为正。");
        return false;
    }
    return true;
}

namespace {

void ToAds(const SysPoint& p, ads_point out) {
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
}

std::optional<SysPoint> FromAds(const ads_point p) {
    if (!p)
        return std::nullopt;
    return SysPoint{p[0], p[1], p[2]};
}

// The shared loop of the point prompts; *out is set on RTNORM.
int ReadPoint(PromptSession& session, PromptKind kind, const ACHAR* prompt,
              const std::optional<SysPoint>& base, SysPoint* out) {
    for (;;) {
        std::wstring text;
        if (const int rc = session.ReadValue(prompt, kind, text); rc != RTNORM)
            return rc;
        if (auto p = ParsePoint(text, base ? &*base : nullptr)) {
            *out = *p;
            SetSysVarInternal(L"LASTPOINT", *p);
            return RTNORM;
        }
        if (session.Flags() & RSG_OTHER)
            return session.Other(text);
        Print(InvalidAnswerMessage(kind));
    }
}

double Distance(const SysPoint& a, const SysPoint& b, bool flat) {
    return std::hypot(b[0] - a[0], b[1] - a[1], flat ? 0 : b[2] - a[2]);
}

// Distance and angle prompts: a number, or a point measured from the base
// (or from a first point, after which a second one is asked for).
template <class FromPoints>
int ReadMeasure(PromptKind kind, const ads_point pt, const ACHAR* prompt, ads_real* result,
                bool convertDegrees, FromPoints fromPoints) {
    PromptSession session;
    const std::optional<SysPoint> base = FromAds(pt);
    const bool dashed = (session.Flags() & RSG_DASH) != 0;
    if (base)
        NoteRubberBand(dashed);
    for (;;) {
        std::wstring text;
        if (const int rc = session.ReadValue(prompt, kind, text); rc != RTNORM)
            return rc;
        if (auto v = ParseNumber(text)) {
            const double value = convertDegrees ? Radians(*v) : *v;
            if (!session.CheckNumber(value))
                continue;
            if (result)
                *result = value;
            return RTNORM;
        }
        if (auto p = ParsePoint(text, base ? &*base : nullptr)) {
            SysPoint first = base ? *base : *p, second = *p;
            if (!base) {
                SetSysVarInternal(L"LASTPOINT", *p);
                NoteRubberBand(dashed);
                PromptSession again;
                const int r = ReadPoint(again, PromptKind::Point, L"\n指定第二点: ", first, &second);
                if (r != RTNORM)
                    return r == RTKWORD || r == RTNONE ? RTCAN : r;
            }
            const double value = fromPoints(first, second, (session.Flags() & RSG_2D) != 0);
            // Points far apart at either end of the range of a double have no distance.
            if (!std::isfinite(value)) {
                Print(InvalidAnswerMessage(kind));
                continue;
            }
            if (!session.CheckNumber(value))
                continue;
            if (result)
                *result = value;
            return RTNORM;
        }
        if (session.Flags() & RSG_OTHER)
            return session.Other(text);
        Print(InvalidAnswerMessage(kind));
    }
}

int CopyOut(const std::wstring& text, ACHAR* out, std::size_t bufsize) {
    if (!out || bufsize == 0)
        return RTERROR;
    const std::size_t n = std::min(text.size(), bufsize - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = 0;
    return RTNORM;
}

constexpr std::size_t kHostStringBuffer = 133;

} // namespace
} // namespace kx::ed

using namespace kx::ed;

int acedInitGet(int val, const ACHAR* kwl) {
    InitGetState& p = Pending();
    p.flags = val;
    p.keywords.clear();
    if (!kwl)
        return RTNORM;
    std::vector<std::wstring> locals, globals;
    bool inGlobal = false;
    std::wstring word;
    auto flush = [&] {
        if (word.empty())
            return;
        if (word == L"_")
            inGlobal = true;
        else
            (inGlobal ? globals : locals).push_back(word);
        word.clear();
    };
    for (const ACHAR* c = kwl; *c; ++c) {
        if (*c == L' ' || *c == L'\t')
            flush();
        else
            word.push_back(*c);
    }
    flush();
    for (std::size_t i = 0; i < locals.size(); ++i)
        p.keywords.push_back({locals[i], i < globals.size() ? globals[i] : locals[i]});
    return RTNORM;
}

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result) {
    PromptSession session;
    if (pt)
        NoteRubberBand((session.Flags() & RSG_DASH) != 0);
    SysPoint p{};
    const int r = ReadPoint(session, PromptKind::Point, prompt, FromAds(pt), &p);
    if (r == RTNORM && result)
        ToAds(p, result);
    return r;
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
    if (!pt)
        return RTERROR; // a corner needs its first corner
    PromptSession session;
    SysPoint p{};
    const int r = ReadPoint(session, PromptKind::Corner, prompt, FromAds(pt), &p);
    if (r == RTNORM && result)
        ToAds(p, result);
    return r;
}

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result) {
    return ReadMeasure(PromptKind::Dist, pt, prompt, result, false, Distance);
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) {
    return ReadMeasure(PromptKind::Angle, pt, prompt, result, true,
                       [](const SysPoint& a, const SysPoint& b, bool) {
                           double ang = std::atan2(b[1] - a[1], b[0] - a[0]);
                           if (ang < 0)
                               ang += 2 * kPi;
                           return ang;
                       });
}

int acedGetInt(const ACHAR* prompt, int* result) {
    PromptSession session;
    for (;;) {
        std::wstring text;
        if (const int rc = session.ReadValue(prompt, PromptKind::Int, text); rc != RTNORM)
            return rc;
        auto v = ParseNumber(text);
        const bool whole = v && std::floor(*v) == *v && *v >= -32768 && *v <= 32767 &&
                           text.find_first_of(L".eE") == std::wstring::npos;
        if (!whole) {
            if (session.Flags() & RSG_OTHER)
                return session.Other(text);
            Print(InvalidAnswerMessage(PromptKind::Int));
            continue;
        }
        if (!session.CheckNumber(*v))
            continue;
        if (result)
            *result = static_cast<int>(*v);
        return RTNORM;
    }
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
    PromptSession session;
    for (;;) {
        std::wstring text;
        if (const int rc = session.ReadValue(prompt, PromptKind::Real, text); rc != RTNORM)
            return rc;
        auto v = ParseNumber(text);
        if (!v) {
            if (session.Flags() & RSG_OTHER)
                return session.Other(text);
            Print(InvalidAnswerMessage(PromptKind::Real));
            continue;
        }
        if (!session.CheckNumber(*v))
            continue;
        if (result)
            *result = *v;
        return RTNORM;
    }
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
    return acedGetString(cronly, prompt, result, kHostStringBuffer);
}

int acedGetString(int, const ACHAR* prompt, ACHAR* result, std::size_t bufsize) {
    // Keywords do not apply to a string prompt: the text is the answer.
    const int flags = Pending().flags;
    Pending() = InitGetState{};
    for (;;) {
        std::optional<std::wstring> item = NextItem(prompt ? prompt : L"");
        if (!item || PromptSession::IsCancel(*item)) {
            Print(L"*取消*");
            NoteCancel();
            return RTCAN;
        }
        if (item->empty() && (flags & RSG_NONULL)) {
            Print(InvalidAnswerMessage(PromptKind::String));
            continue;
        }
        // A whole item in double quotes gives the text inside, so that a text
        // may hold a ';' (which would start a comment) or surrounding blanks.
        std::wstring text = *item;
        if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
            text = text.substr(1, text.size() - 2);
        return CopyOut(text, result, bufsize);
    }
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) {
    return acedGetKword(prompt, result, kHostStringBuffer);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, std::size_t bufsize) {
    PromptSession session;
    for (;;) {
        std::wstring text;
        const int rc = session.ReadValue(prompt, PromptKind::Kword, text);
        if (rc == RTKWORD)
            return CopyOut(text, result, bufsize);
        if (rc == RTNONE && result && bufsize)
            result[0] = 0;
        if (rc != RTNORM)
            return rc;
        if (session.Flags() & RSG_OTHER) {
            session.Other(text);
            return CopyOut(text, result, bufsize);
        }
        Print(InvalidAnswerMessage(PromptKind::Kword));
    }
}

int acedGetInput(ACHAR* str) {
    return acedGetInput(str, kHostStringBuffer);
}

int acedGetInput(ACHAR* str, std::size_t bufsize) {
    return CopyOut(LastInput(), str, bufsize);
}

int acedIsInputPending() {
    return InputPending() ? 1 : 0;
}
