#include "app/recording/application/recording_take.h"

namespace ondrel {

QString RecorderClaim::toString() const
{
    return QStringLiteral("RecorderClaim(") + enumToText(kRecordingOwnerNames, owner) +
           QLatin1Char(')');
}

QString RecordingTake::toString() const
{
    return QStringLiteral("RecordingTake(") + messageId.value_or(QStringLiteral("null")) +
           QStringLiteral(", ") + enumToText(kRecordingOwnerNames, owner) + QStringLiteral(", ") +
           enumToText(kRecordingTakeStatusNames, status) + QLatin1Char(')');
}

} // namespace ondrel
