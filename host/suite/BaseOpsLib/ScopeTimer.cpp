#include "ScopeTimer.h"

CScopeTimer::CScopeTimer(const char* name, bool report, const char* className, bool nested)
    : m_name(name ? name : ""), m_className(className ? className : ""), m_report(report), m_nested(nested),
      m_start(std::chrono::steady_clock::now()) {}

CScopeTimer::~CScopeTimer() = default;

double CScopeTimer::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}
