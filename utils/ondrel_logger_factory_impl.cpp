#include "utils/ondrel_logger_factory_impl.h"

#include "domain/core/logger_factory.h"
#include "utils/ondrel_logger_impl.h"

namespace ondrel {

std::shared_ptr<OndrelLogger> OndrelLoggerFactoryImpl::createLogger(const QString& tag)
{
    return std::make_shared<OndrelLoggerImpl>(tag);
}

void OndrelLoggerFactoryImpl::install()
{
    LoggerFactory::setFactory(&OndrelLoggerFactoryImpl::createLogger);
}

} // namespace ondrel
