#include "services/SymbolTypeParam.h"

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
