#include "platform/telemetry/telemetry_folder.h"

#include <QDateTime>
#include <QStandardPaths>

namespace ondrel::telemetry {

QString defaultTelemetryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString isoUtcMs(qint64 millisecondsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::UTC)
        .toString(Qt::ISODateWithMs);
}

} // namespace ondrel::telemetry
