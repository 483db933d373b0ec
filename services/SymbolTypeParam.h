#pragma once
// One identifier rule of the column and beam codes: which label means which
// component type. The label records read the type code and the regular
// expression; the rows belong to the code that edits them, which builds the
// expression from the identifier before each recognition run.

#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class CListBox;

struct SymbolTypeParam {
    int nType = 0;      // component type code
    CString strSubType; // the beams' sub-type code as text; empty for columns
    CString strName;    // the type's name as the user sees it
    CString strSymbol;  // the identifier the user typed ("KZ", "@KZ")
    CString strRegex;   // the regular expression built from the identifier

    // A type code above 0, a name and an identifier.
    bool IsValid() const;
    // Builds the expression from the identifier, inserted as typed: group 1
    // is the label, anything before the identifier, the identifier and the
    // letters, digits, "-" and "*" after it ("(.*?KZ[\w\-\*]*\b)\s*.*"); a
    // leading "@" makes the label begin with the identifier ("(KZ...)...").
    // An empty identifier gives an empty expression. False when the
    // identifier makes no regular expression ("KZ("): such a rule matches
    // no label.
    bool MakeRegex();
};

namespace kx::services {
// The list shows "name: identifier" of every valid row, in order.
void ListValidRows(CListBox& list, const KxArray<SymbolTypeParam*>* table);
} // namespace kx::services
