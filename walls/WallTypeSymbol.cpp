/*
 * Looks up the name prefix of a wall type by catalogue name or by code. Both lookups read maps
 * filled from one table on first use, and a miss yields a shared fallback. The references returned
 * point into these maps, which are never changed afterwards.
 */
#include "walls/WallTypeSymbol.h"

#include <map>

namespace {

struct WallType {
    const wchar_t* name;
    const wchar_t* prefix;
    int code;
};

// Both maps are filled from these rows, so a new type needs one row. Names and codes must be
// unique: emplace keeps the first row on a repeat.
constexpr WallType kWallTypes[] = {
    {L"0墙", L"0Q", 301},     {L"砼外墙", L"TWQ", 302},   {L"砼内墙", L"TNQ", 303},
    {L"砖外墙", L"ZWQ", 304}, {L"砖内墙", L"ZNQ", 305},   {L"填充墙", L"TCQ", 306},
    {L"间壁墙", L"JBQ", 307}, {L"电梯井墙", L"DTQ", 308}, {L"幕墙", L"MQ", 309},
};

struct Maps {
    std::map<CString, CString> byName;
    std::map<int, CString> byCode;
    CString fallback = L"Q";
    Maps() {
        for (const WallType& t : kWallTypes) {
            byName.emplace(CString(t.name), CString(t.prefix));
            byCode.emplace(t.code, CString(t.prefix));
        }
    }
};

const Maps& TheMaps() {
    static const Maps maps;
    return maps;
}

} // namespace

const CString& CWallTypeSymbol::GetPrefix(const CString& typeName) {
    const Maps& m = TheMaps();
    const auto it = m.byName.find(typeName);
    return it == m.byName.end() ? m.fallback : it->second;
}

const CString& CWallTypeSymbol::GetPrefix(int typeCode) {
    const Maps& m = TheMaps();
    const auto it = m.byCode.find(typeCode);
    return it == m.byCode.end() ? m.fallback : it->second;
}

const CString& CWallTypeSymbol::DefaultPrefix() {
    return TheMaps().fallback;
}
