#include "services/TcxxRecords.h"

#include <vector>

namespace kx::services {

TcxxRecords::TcxxRecords(const CString& name) {
    CPickUpManage::Read(m_list, name);
}

TcxxRecords::~TcxxRecords() {
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
        delete m_list[i];
}

bool TcxxRecords::Find(const wchar_t* type, CString& value) const {
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
        if (m_list[i]->strType == type) {
            value = m_list[i]->strValue;
            return true;
        }
    return false;
}

bool TcxxRecords::Save(const CString& name,
                       std::initializer_list<std::pair<const wchar_t*, CString>> values) {
    std::vector<TcxxData> data;
    data.reserve(values.size());
    for (const auto& [type, value] : values)
        data.push_back(TcxxData{type, value});
    TcxxDataArray records;
    for (TcxxData& d : data)
        records.Add(&d);
    return CPickUpManage::Save(records, name);
}

CString TcxxRecords::BarList(const CStringArray& items) {
    CString text;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        text += items[i] + L"|";
    return text;
}

int TcxxRecords::Digits(const CString& text, int fallback) {
    int value = 0;
    return !text.IsEmpty() && CPickUpManage::SetNum(text, value) ? value : fallback;
}

} // namespace kx::services
