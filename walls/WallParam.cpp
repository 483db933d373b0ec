/*
 * Turns the text fields of a wall parameter into usable numbers and lists; UsableWidths and
 * PositiveWidth both get their numbers from ReadInt, the first leniently, the second after a
 * strict digit check.
 */
#include "walls/WallParam.h"

#include <climits>
#include <cwctype>

namespace kx::walls {

int ReadInt(const CString& text) {
    const int n = text.GetLength();
    int i = 0;
    while (i < n && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Capping one above INT_MAX on each digit keeps long digit strings from overflowing, yet
        // still lets "-2147483648" reach INT_MIN; without a minus the cap ends as INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int PositiveWidth(const CString& text) {
    CString t = text;
    t.Trim();
    // Nine digits give at most 999999999, which fits an int, so ReadInt has nothing to clamp.
    // Leading zeros count too: "0000000240" gives 0.
    if (t.IsEmpty() || t.GetLength() > 9)
        return 0;
    for (int i = 0; i < t.GetLength(); ++i)
        if (t[i] < L'0' || t[i] > L'9')
            return 0;
    return ReadInt(t);
}

AcArray<int> UsableWidths(const WallParam& param) {
    AcArray<int> widths;
    for (const CString& text : param.m_arrWidth) {
        // Reads leniently: "24a" yields 24 here, though PositiveWidth gives 0 for it.
        const int w = ReadInt(text);
        if (w > 0)
            widths.append(w);
    }
    return widths;
}

CStringArray DistinctLayers(const CPickUpManage& pickUp) {
    CStringArray out;
    for (const CString& layer : pickUp.GetLayers()) {
        bool seen = false;
        for (const CString& o : out)
            seen = seen || o == layer;
        if (!seen && !layer.IsEmpty())
            out.Add(layer);
    }
    return out;
}

CString Join(const CStringArray& texts, const wchar_t* separator) {
    CString out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        if (i > 0)
            out += separator;
        out += texts[i];
    }
    return out;
}

} // namespace kx::walls
