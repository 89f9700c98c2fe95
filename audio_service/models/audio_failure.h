#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <optional>

namespace ondrel::audio {

// Whether a player failure is known to come from a missing connection.
enum class PlayerErrorType { offline, unknown };

// "PlayerErrorType.offline", "PlayerErrorType.unknown".
QString toString(PlayerErrorType type);

// The one failure the players raise: a text and its type.
class PlayerException final : public ErrorCause
{
public:
    explicit PlayerException(QString message, PlayerErrorType type = PlayerErrorType::unknown)
        : m_message(std::move(message)), m_type(type)
    {}
    QString toString() const override { return m_message; }
    QString typeName() const override { return QStringLiteral("PlayerException"); }
    const QString& message() const { return m_message; }
    PlayerErrorType type() const { return m_type; }

private:
    QString m_message;
    PlayerErrorType m_type;
};

// A libopus call that answered a negative code.
class OpusCodeError final : public ErrorCause
{
public:
    explicit OpusCodeError(int code) : m_code(code) {}
    QString toString() const override;
    QString typeName() const override { return QStringLiteral("OpusException"); }
    int code() const { return m_code; }

private:
    int m_code;
};

// The error value of each kind: type unknown, code -1, the cause's text as the message.
OndrelError playerFailure(QString message, PlayerErrorType type = PlayerErrorType::unknown);
OndrelError opusFailure(int code);
// A plain failure of the package ("Cant enable audio session").
OndrelError audioFailure(QString message);

// The player failure an error carries, if it is one.
const PlayerException* playerExceptionOf(const OndrelError& error);
// The libopus code an error carries, if it is one.
std::optional<int> opusCodeOf(const OndrelError& error);

} // namespace ondrel::audio
