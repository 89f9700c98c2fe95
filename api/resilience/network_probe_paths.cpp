#include "api/resilience/network_probe_paths.h"

namespace ondrel {

bool NetworkProbePaths::isProbe(const QString& path)
{
    QString rest = path.section(QLatin1Char('?'), 0, 0);
    if (rest.endsWith(QLatin1Char('/'))) {
        rest.chop(1);
    }
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    return rest.mid(slash + 1) == QLatin1String("health");
}

} // namespace ondrel
