#include "api_client/wire/type_descriptor.h"

#include "api_client/wire/record_schema.h"

namespace ondrel::wire {

QString TypeDescriptor::name() const
{
    switch (kind) {
    case Kind::text:
        return QStringLiteral("String");
    case Kind::boolean:
        return QStringLiteral("bool");
    case Kind::integer:
        return QStringLiteral("int");
    case Kind::number:
        return QStringLiteral("num");
    case Kind::real:
        return QStringLiteral("double");
    case Kind::dateTime:
        return QStringLiteral("DateTime");
    case Kind::date:
        return QStringLiteral("Date");
    case Kind::json:
        return QStringLiteral("JsonObject");
    case Kind::list:
        return QStringLiteral("List<") + item->name() + (itemNullable ? u"?>"_qs : u">"_qs);
    case Kind::map:
        return QStringLiteral("Map<String, ") + item->name() + (itemNullable ? u"?>"_qs : u">"_qs);
    case Kind::enumeration:
        return enumSchema().name();
    case Kind::record:
        return recordSchema().className();
    case Kind::oneOf: {
        QString text = QStringLiteral("OneOf<");
        for (int i = 0; i < alternativeCount; ++i) {
            if (i > 0) {
                text += QStringLiteral(", ");
            }
            text += alternatives[i]->name();
        }
        return text + QLatin1Char('>');
    }
    }
    return {};
}

} // namespace ondrel::wire
