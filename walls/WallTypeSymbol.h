#pragma once
// The name prefixes of the wall types: a wall of type "砼外墙" (code 302)
// and width 200 is registered as "TWQ200". The table is the suite's nine
// wall types; a name or code outside it takes the prefix "Q".

#include "mfc/CString.h"

class CWallTypeSymbol {
public:
    virtual ~CWallTypeSymbol() = default;

    // The prefix of a catalogue wall type name (compared exactly).
    static const CString& GetPrefix(const CString& typeName);
    // The prefix of a wall type code.
    static const CString& GetPrefix(int typeCode);
    // The prefix of names and codes outside the table.
    static const CString& DefaultPrefix();
};
