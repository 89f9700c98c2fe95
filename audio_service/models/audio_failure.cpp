#include "audio_service/models/audio_failure.h"

#include "domain/library/enum_text_form.h"
#include "utils/secret_masking.h"

#include <memory>

namespace ondrel::audio {

namespace {

constexpr EnumTable<PlayerErrorType, 2> kPlayerErrorTypeNames{{
    {PlayerErrorType::offline, "offline"},
    {PlayerErrorType::unknown, "unknown"},
}};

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
    return enumTextForm("PlayerErrorType", kPlayerErrorTypeNames, type);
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

OndrelError playlistFetchFailure(QString message, std::optional<int> status, const QUrl& uri)
{
    return failureWith(std::make_shared<PlaylistFetchError>(
        std::move(message), status, maskUrl(uri.toString(QUrl::FullyEncoded))));
}

OndrelError invalidArgument(QString name, QString value, QString message)
{
    OndrelError error = failureWith(
        std::make_shared<InvalidArgumentError>(std::move(name), std::move(value), message));
    error.message = std::move(message);
    return error;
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
