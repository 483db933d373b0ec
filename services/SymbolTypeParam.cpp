#include "services/SymbolTypeParam.h"

#include "mfc/Controls.h"

#include "suite/RegexLib/KxRegex.h"

bool SymbolTypeParam::IsValid() const {
    return nType > 0 && !strName.IsEmpty() && !strSymbol.IsEmpty();
}

bool SymbolTypeParam::MakeRegex() {
    if (strSymbol.IsEmpty()) {
        strRegex.Empty();
        return true;
    }
    strRegex.Format(L"(.*?%s[\\w\\-\\*]*\\b)\\s*.*", strSymbol.GetString());
    if (strRegex.Find(L"(.*?@") == 0)
        strRegex = L"(" + strRegex.Mid(5);
    return CKxRegex::isValid(strRegex);
}

namespace kx::services {

void ListValidRows(CListBox& list, const KxArray<SymbolTypeParam*>* table) {
    list.ResetContent();
    if (!table)
        return;
    for (const SymbolTypeParam* row : *table)
        if (row && row->IsValid()) {
            CString line;
            line.Format(L"%s: %s", row->strName.GetString(), row->strSymbol.GetString());
            list.AddString(line);
        }
}

} // namespace kx::services
