#include "audio_service/models/audio_failure.h"

#include <memory>

namespace ondrel::audio {

namespace {

OndrelError failureWith(CausePtr cause)
{
    QString message = cause->toString();
    return OndrelError{.message = std::move(message),
                       .type = OndrelErrorType::unknown,
                       .code = -1,
                       .cause = std::move(cause)};
}

} // namespace

QString toString(PlayerErrorType type)
{
    return type == PlayerErrorType::offline ? QStringLiteral("PlayerErrorType.offline")
                                            : QStringLiteral("PlayerErrorType.unknown");
}

QString OpusCodeError::toString() const
{
    return QStringLiteral("OpusException: libopus answered %1").arg(m_code);
}

OndrelError playerFailure(QString message, PlayerErrorType type)
{
    return failureWith(std::make_shared<PlayerException>(std::move(message), type));
}

OndrelError opusFailure(int code)
{
    return failureWith(std::make_shared<OpusCodeError>(code));
}

OndrelError audioFailure(QString message)
{
    return failureWith(textCause(message));
}

const PlayerException* playerExceptionOf(const OndrelError& error)
{
    return dynamic_cast<const PlayerException*>(error.cause.get());
}

std::optional<int> opusCodeOf(const OndrelError& error)
{
    if (const auto* opus = dynamic_cast<const OpusCodeError*>(error.cause.get())) {
        return opus->code();
    }
    return std::nullopt;
}

} // namespace ondrel::audio
