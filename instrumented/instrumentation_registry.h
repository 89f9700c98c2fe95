#pragma once

#include <QMap>
#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What is known of the calls of one method.
struct MethodStats
{
    qint64 calls = 0;
    qint64 totalMs = 0;

    bool operator==(const MethodStats&) const = default;
};

// The `Instrumented…` wrappers of repositories and data sources hand every call to `instrument`
// with the name of the method. Nothing is measured in this build: the call runs as it is and its
// result comes back unchanged, so the statistics stay empty. Wiring makes the one registry of the
// application and gives it to each wrapper.
class InstrumentationRegistry
{
public:
    template <class T> QCoro::Task<T> instrument(const QString& method, QCoro::Task<T> call)
    {
        Q_UNUSED(method);
        return call;
    }

    // A copy: changing it changes nothing here.
    QMap<QString, MethodStats> allStats() const;

private:
    QMap<QString, MethodStats> m_stats;
};

} // namespace ondrel
