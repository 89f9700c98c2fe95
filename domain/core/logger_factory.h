#pragma once

#include "domain/core/ondrel_logger.h"

#include <QString>
#include <functional>
#include <memory>

namespace ondrel {

// The process's one logger factory. The domain layer knows only the OndrelLogger interface;
// start-up stores the factory of the logging module here before anything logs.
class LoggerFactory
{
public:
    using Factory = std::function<std::shared_ptr<OndrelLogger>(const QString& tag)>;

    static void setFactory(Factory factory);
    static bool isSet();
    // A logger tagged `tag` (as a rule the class name). Before a factory is set this is a logger
    // that drops every line, so code that runs that early stays silent instead of failing.
    static std::shared_ptr<OndrelLogger> getLogger(const QString& tag);
};

} // namespace ondrel
