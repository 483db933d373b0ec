#include "schedules/BgReplaceSet.h"

#include "schedules/BgReplaceDlg.h"
#include "schedules/TransTableType.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/RegexLib/KxRegex.h"

const CString& CBgReplaceSet::RangePattern() {
    static const CString pattern = L"((?>-)?.+?)(?>-|~)((?>-)?.+?)";
    return pattern;
}

void CBgReplaceSet::AddToArray(const CString& name, CStringArray& names) {
    if (name.IsEmpty())
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return;
    names.Add(name);
}

bool CBgReplaceSet::AddBgReplaceText(const CString& text, CStringArray& names) {
    CString s = text;
    s.Remove(L' ');
    s.Replace(L"～", L"~");
    s.Replace(L"－", L"-");
    CStringArray groups;
    // The whole text is the range: a name on the right stays whole.
    if (!CKxRegex::getValue(RangePattern(), s, groups) || groups.GetSize() < 2)
        return false;
    bool named = false;
    for (INT_PTR i = 0; i < 2; ++i) {
        CString side = groups[i];
        side.Trim();
        if (kxcommon::IsNumeric(side))
            continue;
        named = true;
        AddToArray(side, names);
    }
    return named;
}

bool CBgReplaceSet::SetBgReplaceString(const CStringArray& names, CStringArray& values) {
    if (names.IsEmpty())
        return false;
    if (values.GetSize() != names.GetSize()) {
        values.RemoveAll();
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            values.Add(CString());
    }
    const kx::schedules::ResourceScope resources(nullptr);
    CStringArray editable;
    editable.Copy(names);
    CBgReplaceDlg dialog(&editable, &values, nullptr);
    return dialog.DoModal() == IDOK;
}

bool CBgReplaceSet::ReplaceBgText(const CStringArray& names, const CStringArray& values, CString& text) {
    if (values.IsEmpty())
        return false;
    bool replaced = false;
    for (INT_PTR i = 0; i < names.GetSize() && i < values.GetSize(); ++i) {
        if (values[i].IsEmpty() || names[i].IsEmpty())
            continue;
        if (text.Replace(names[i], values[i]) > 0)
            replaced = true;
    }
    return replaced;
}

bool CBgReplaceSet::ReplaceBgText(CStringArray& texts) {
    if (texts.IsEmpty())
        return false;
    CStringArray names;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        AddBgReplaceText(texts[i], names);
    if (names.IsEmpty())
        return false;
    CStringArray values;
    if (!SetBgReplaceString(names, values))
        return false;
    bool changed = false;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (ReplaceBgText(names, values, texts[i]))
            changed = true;
    return changed;
}
