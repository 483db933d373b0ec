#pragma once
// A dialog's settings list of "PublicGJ.ini" (CPickUpManage::Read and
// Save) as its dialogs use it: read once and owned, looked up by name, and
// written from name and value pairs in the order given.

#include "services/PickUpManage.h"

#include <initializer_list>
#include <utility>

namespace kx::services {

class TcxxRecords {
public:
    explicit TcxxRecords(const CString& name);
    ~TcxxRecords();
    TcxxRecords(const TcxxRecords&) = delete;
    TcxxRecords& operator=(const TcxxRecords&) = delete;

    int Count() const { return static_cast<int>(m_list.GetSize()); }
    bool IsEmpty() const { return m_list.IsEmpty(); }
    const TcxxData& At(int i) const { return *m_list[i]; }
    // The value of the first record of the name; false when there is none.
    bool Find(const wchar_t* type, CString& value) const;

    // Writes the records in order; false as CPickUpManage::Save answers.
    static bool Save(const CString& name, std::initializer_list<std::pair<const wchar_t*, CString>> values);
    // "A|B|": the layers as a bar list.
    static CString BarList(const CStringArray& items);
    // A field of decimal digits; the fallback for an empty or other one.
    static int Digits(const CString& text, int fallback);

private:
    TcxxDataArray m_list;
};

} // namespace kx::services
