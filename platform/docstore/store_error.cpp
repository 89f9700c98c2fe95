#include "platform/docstore/store_error.h"

namespace ondrel::docstore {

StoreError StoreError::io(QString message, QString path)
{
    return {Kind::Io, std::move(message), std::move(path)};
}

StoreError StoreError::corrupt(QString message, QString path)
{
    return {Kind::Corrupt, std::move(message), std::move(path)};
}

StoreError StoreError::newerFormat(QString message, QString path)
{
    return {Kind::NewerFormat, std::move(message), std::move(path)};
}

StoreError StoreError::closed(QString path)
{
    return {Kind::Closed, QStringLiteral("the store is closed"), std::move(path)};
}

StoreError StoreError::invalidArgument(QString message)
{
    return {Kind::InvalidArgument, std::move(message), {}};
}

StoreError StoreError::stepFailed(QString message, QString path)
{
    return {Kind::StepFailed, std::move(message), std::move(path)};
}

QString kindName(StoreError::Kind kind)
{
    switch (kind) {
    case StoreError::Kind::Io:
        return QStringLiteral("Io");
    case StoreError::Kind::Corrupt:
        return QStringLiteral("Corrupt");
    case StoreError::Kind::NewerFormat:
        return QStringLiteral("NewerFormat");
    case StoreError::Kind::Closed:
        return QStringLiteral("Closed");
    case StoreError::Kind::InvalidArgument:
        return QStringLiteral("InvalidArgument");
    case StoreError::Kind::StepFailed:
        return QStringLiteral("StepFailed");
    }
    return QStringLiteral("Unknown");
}

QString StoreError::toString() const
{
    QString text = QStringLiteral("StoreError.") + kindName(kind) + QStringLiteral(": ") + message;
    if (!path.isEmpty()) {
        text += QStringLiteral(" (") + path + QLatin1Char(')');
    }
    return text;
}

} // namespace ondrel::docstore
