#pragma once

#include "audio_service/platform_interface/types/audio_transport.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ondrel::audio {

// The input device a capture resolved to, as the platform describes it: "input_uid",
// "input_name" and "input_type". The empty device has no entries.
class ResolvedInputDevice
{
public:
    ResolvedInputDevice() = default;
    explicit ResolvedInputDevice(QMap<QString, QString> values) : m_values(std::move(values)) {}

    std::optional<QString> id() const { return value(QStringLiteral("input_uid")); }
    std::optional<QString> label() const { return value(QStringLiteral("input_name")); }
    AudioTransport transport() const
    {
        return audioTransportFromName(value(QStringLiteral("input_type")));
    }
    bool isEmpty() const { return m_values.isEmpty(); }

    // "ResolvedInputDevice(<label or (unknown)>, <transport>)".
    QString toString() const;

    bool operator==(const ResolvedInputDevice&) const = default;

private:
    std::optional<QString> value(const QString& key) const;

    QMap<QString, QString> m_values;
};

} // namespace ondrel::audio
