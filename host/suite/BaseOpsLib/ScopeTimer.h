// CScopeTimer: times the scope it lives in. The suite's timer reports to a
// profiling log that this build does not have, so it measures silently; a
// caller that wants the figure reads Elapsed().
#pragma once

#include <chrono>
#include <string>

class CScopeTimer {
public:
    // name and className say what is timed; the two flags (whether to report and
    // whether to nest under the class's total) are kept for callers that read them.
    CScopeTimer(const char* name, bool report, const char* className, bool nested);
    ~CScopeTimer();
    CScopeTimer(const CScopeTimer&) = delete;
    CScopeTimer& operator=(const CScopeTimer&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& ClassName() const { return m_className; }
    bool Reports() const { return m_report; }
    bool Nested() const { return m_nested; }
    // Seconds since construction.
    double Elapsed() const;

private:
    std::string m_name;
    std::string m_className;
    bool m_report;
    bool m_nested;
    std::chrono::steady_clock::time_point m_start;
};
