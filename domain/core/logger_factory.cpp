#include "domain/core/logger_factory.h"

#include <mutex>

namespace ondrel {

namespace {

class SilentLogger final : public OndrelLogger
{
public:
    void d(const QString&, const DebugDetails&) override {}
    void i(const QString&) override {}
    void w(const QString&, const WarningDetails&) override {}
    void e(const QString&, const ErrorDetails&) override {}
};

std::mutex& factoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

LoggerFactory::Factory& factorySlot()
{
    static LoggerFactory::Factory factory;
    return factory;
}

} // namespace

void LoggerFactory::setFactory(Factory factory)
{
    std::lock_guard lock(factoryMutex());
    factorySlot() = std::move(factory);
}

bool LoggerFactory::isSet()
{
    std::lock_guard lock(factoryMutex());
    return static_cast<bool>(factorySlot());
}

std::shared_ptr<OndrelLogger> LoggerFactory::getLogger(const QString& tag)
{
    Factory factory;
    {
        std::lock_guard lock(factoryMutex());
        factory = factorySlot();
    }
    if (!factory) {
        return std::make_shared<SilentLogger>();
    }
    return factory(tag);
}

} // namespace ondrel
