#include "app/core/system/platform_channel_failure.h"

#include "platform/async/detached.h"

#include <stdexcept>

namespace ondrel {

namespace {

class ChannelFailureCause final : public ErrorCause
{
public:
    explicit ChannelFailureCause(PlatformChannelFailure failure) : m_failure(std::move(failure)) {}
    QString toString() const override { return m_failure.toString(); }
    QString typeName() const override
    {
        return m_failure.isPlatform() ? QStringLiteral("PlatformChannelFailure")
                                      : QStringLiteral("MissingChannelImplementation");
    }

private:
    PlatformChannelFailure m_failure;
};

} // namespace

QString PlatformChannelFailure::toString() const
{
    if (kind == Kind::missingImplementation) {
        return QStringLiteral("No implementation found for method %1 on channel %2")
            .arg(method, channel);
    }
    return QStringLiteral("Platform failure on %1.%2: %3 %4").arg(channel, method, code, message);
}

CausePtr PlatformChannelFailure::asCause() const
{
    return std::make_shared<ChannelFailureCause>(*this);
}

ChannelResult<channels::ChannelValue> valueOf(const channels::MethodResult& result,
                                              const QString& channel, const QString& method)
{
    if (const channels::ChannelValue* value = result.value()) {
        return *value;
    }
    PlatformChannelFailure failure{.channel = channel, .method = method};
    if (const channels::MethodError* error = result.error()) {
        failure.code = QString::fromStdString(error->code);
        failure.message = QString::fromStdString(error->message.value_or(std::string()));
    } else {
        failure.kind = PlatformChannelFailure::Kind::missingImplementation;
    }
    return std::unexpected(failure);
}

void reportUnhandledChannelFailure(const QString& what, const PlatformChannelFailure& failure)
{
    reportDetachedFailure(
        what, std::make_exception_ptr(std::runtime_error(failure.toString().toStdString())));
}

} // namespace ondrel
