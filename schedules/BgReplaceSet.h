#pragma once
// Elevation replacement: schedules give elevations as ranges such as
// "基础顶~-0.050" or "-0.050-3.550", where a side may be a name (the top of
// the foundation, a floor's name) instead of a number. The names are
// collected from a list of texts, the user gives each a value in dialog 236
// ("标高替换设置", CBgReplaceDlg), and the names are replaced in the texts.
//
// A range is matched against the whole text (RegexLib's getValue with a
// string array), so a name on either side stays whole: "-0.050~基础顶"
// gives "基础顶".

#include "mfc/Collections.h"
#include "mfc/CString.h"

class CBgReplaceSet {
public:
    virtual ~CBgReplaceSet() = default;

    // The whole operation: collect, ask, replace. True when a text changed.
    static bool ReplaceBgText(CStringArray& texts);
    // Adds the names of one text's range (spaces removed, "～" and "－" read
    // as "~" and "-") to names, without repeats; true when a side of the
    // range is not a number.
    static bool AddBgReplaceText(const CString& text, CStringArray& names);
    // Asks for the names' values in dialog 236; true when confirmed. values
    // becomes as long as names (empty texts) when it is not.
    static bool SetBgReplaceString(const CStringArray& names, CStringArray& values);
    // Replaces each name that has a value, in order; true when any was replaced.
    static bool ReplaceBgText(const CStringArray& names, const CStringArray& values, CString& text);

    // "((?>-)?.+?)(?>-|~)((?>-)?.+?)"
    static const CString& RangePattern();

private:
    static void AddToArray(const CString& name, CStringArray& names);
};
