#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <QUrl>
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

// A playlist fetch that did not answer 200: the status (none when the request failed before an
// answer) and the address, its secrets masked.
class PlaylistFetchError final : public ErrorCause
{
public:
    PlaylistFetchError(QString message, std::optional<int> status, QString maskedUri)
        : m_message(std::move(message)), m_status(status), m_uri(std::move(maskedUri))
    {}
    QString toString() const override { return m_message + QStringLiteral(" (") + m_uri + u')'; }
    QString typeName() const override { return QStringLiteral("ClientException"); }
    std::optional<int> httpStatus() const override { return m_status; }
    bool isTransportFailure() const override { return !m_status; }
    const QString& uri() const { return m_uri; }

private:
    QString m_message;
    std::optional<int> m_status;
    QString m_uri;
};

// A value a player refused: the argument's name, its text form and what is wrong with it.
class InvalidArgumentError final : public ErrorCause
{
public:
    InvalidArgumentError(QString name, QString value, QString message)
        : m_name(std::move(name)), m_value(std::move(value)), m_message(std::move(message))
    {}
    QString toString() const override
    {
        return QStringLiteral("Invalid argument (") + m_name + QStringLiteral("): ") + m_message +
               QStringLiteral(": ") + m_value;
    }
    QString typeName() const override { return QStringLiteral("ArgumentError"); }
    const QString& name() const { return m_name; }
    const QString& message() const { return m_message; }

private:
    QString m_name;
    QString m_value;
    QString m_message;
};

// The error value of each kind: type unknown, code -1, the cause's text as the message.
OndrelError playerFailure(QString message, PlayerErrorType type = PlayerErrorType::unknown);
OndrelError opusFailure(int code);
// A plain failure of the package ("Cant enable audio session").
OndrelError audioFailure(QString message);
// The playlist fetch's failure: "playlist answered 404" and the masked address.
OndrelError playlistFetchFailure(QString message, std::optional<int> status, const QUrl& uri);
// An invalid argument; the error's message is `message`.
OndrelError invalidArgument(QString name, QString value, QString message);

// The player failure an error carries, if it is one.
const PlayerException* playerExceptionOf(const OndrelError& error);
// The libopus code an error carries, if it is one.
std::optional<int> opusCodeOf(const OndrelError& error);

} // namespace ondrel::audio
