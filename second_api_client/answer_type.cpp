#include "second_api_client/answer_type.h"

namespace ondrel::second_api_client {

QString AnswerType::itemName() const
{
    switch (kind) {
    case Kind::transferObject:
    case Kind::transferObjectList:
        return item ? item->className() : QStringLiteral("dynamic");
    case Kind::boolean:
        return QStringLiteral("bool");
    case Kind::text:
        return QStringLiteral("String");
    case Kind::untyped:
        return QStringLiteral("dynamic");
    case Kind::map:
        return QStringLiteral("Map<String, dynamic>");
    }
    return QStringLiteral("dynamic");
}

} // namespace ondrel::second_api_client
