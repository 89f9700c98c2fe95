#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <optional>

namespace ondrel {

// A load the player gave up on, as reports and the crash filter see it: the cause, the player's
// code and message read from the cause's text ("(-1009) offline"), the attempts made and whether
// the device had a connection.
class AudioSourceLoadException final : public ErrorCause
{
public:
    AudioSourceLoadException(int attempts, CausePtr cause, bool connected);

    const CausePtr& cause() const { return m_cause; }
    std::optional<int> playerCode() const { return m_playerCode; }
    const QString& message() const { return m_message; }
    int attempts() const { return m_attempts; }
    bool connected() const { return m_connected; }

    // "AudioSourceLoadException (-1009): offline", or without the code part.
    QString toString() const override;
    QString typeName() const override { return QStringLiteral("AudioSourceLoadException"); }
    // Offline, a player failure of the offline type, or one of the transport codes.
    bool isTransportFailure() const override;

private:
    CausePtr m_cause;
    std::optional<int> m_playerCode;
    QString m_message;
    int m_attempts;
    bool m_connected;
};

} // namespace ondrel
