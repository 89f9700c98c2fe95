#include "instrumented/instrumentation_registry.h"

namespace ondrel {

QMap<QString, MethodStats> InstrumentationRegistry::allStats() const
{
    return m_stats;
}

} // namespace ondrel
