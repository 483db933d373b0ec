#pragma once
// The suite's error log: internal events as one line each, with a numeric
// level, appended to "KxError.log" in the current project's folder (UTF-8).
// Line breaks in a text become blanks, so one event is always one line.
// Without an open project the lines are only kept in memory. The last lines
// are kept in memory either way.

#include <deque>
#include <filesystem>
#include <string>

#include "mfc/CString.h"
#include "suite/BaseClassLib/KxSingleton.h"

namespace KxCls::oth {

class CErrorLog : public KxSingleton<CErrorLog> {
public:
    static constexpr const char* kFileName = "KxError.log";

    void PrintErrorMsg(const CString& text, int level = 1);
    // The file lines go to now; empty without a project.
    std::filesystem::path LogFile() const;
    // The last lines written (at most 200), oldest first.
    const std::deque<std::wstring>& RecentLines() const { return m_recent; }

private:
    friend class KxSingleton<CErrorLog>;
    CErrorLog() = default;
    std::deque<std::wstring> m_recent;
};

} // namespace KxCls::oth
