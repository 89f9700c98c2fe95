#pragma once

#include "domain/core/ondrel_logger.h"

#include <memory>

namespace ondrel {

// Makes OndrelLoggerImpl the loggers that LoggerFactory hands to the lower layers.
class OndrelLoggerFactoryImpl
{
public:
    static std::shared_ptr<OndrelLogger> createLogger(const QString& tag);
    // Stores this factory in LoggerFactory's slot; start-up calls it before anything logs.
    static void install();
};

} // namespace ondrel
