#include "audio_service/platform_interface/types/resolved_input_device.h"

namespace ondrel::audio {

std::optional<QString> ResolvedInputDevice::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QString ResolvedInputDevice::toString() const
{
    return QStringLiteral("ResolvedInputDevice(") + label().value_or(QStringLiteral("(unknown)")) +
           QStringLiteral(", ") + audioTransportName(transport()) + QLatin1Char(')');
}

} // namespace ondrel::audio
