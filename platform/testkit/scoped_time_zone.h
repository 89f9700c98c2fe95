#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace ondrel::testkit {

// Local time in a fixed zone for as long as it lives (POSIX zone texts need no zone database);
// the previous zone comes back after.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
        : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had) {
            qputenv("TZ", m_previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_previous;
    bool m_had;
};

} // namespace ondrel::testkit
