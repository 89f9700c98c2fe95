#include "data/core/request_time_info.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

QString requestTimeInfoTypeName(RequestTimeInfoType type)
{
    return enumToText(kRequestTimeInfoTypeNames, type);
}

QString toString(RequestTimeInfoType type)
{
    return QStringLiteral("RequestTimeInfoType.") + requestTimeInfoTypeName(type);
}

std::optional<RequestTimeInfoType> requestTimeInfoTypeFromName(QStringView name)
{
    return enumFromText(kRequestTimeInfoTypeNames, name);
}

RequestTimeInfo RequestTimeInfo::copyWith(const Changes& changes) const
{
    return RequestTimeInfo{
        .id = pick(changes.id, id),
        .type = pick(changes.type, type),
        .lastRequestTime = pick(changes.lastRequestTime, lastRequestTime),
        .cursor = pick(changes.cursor, cursor),
    };
}

QString RequestTimeInfo::dbId() const
{
    return id + QLatin1Char('-') + requestTimeInfoTypeName(type);
}

nlohmann::ordered_json RequestTimeInfo::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::putEnum(out, "type", kRequestTimeInfoTypeNames, type);
    json::put(out, "lastRequestTime", lastRequestTime);
    json::put(out, "cursor", cursor);
    return out;
}

Result<RequestTimeInfo> RequestTimeInfo::fromJson(const nlohmann::ordered_json& value)
{
    json::JsonReader reader(value, QStringLiteral("RequestTimeInfo"));
    RequestTimeInfo info{
        .id = reader.string("id"),
        .type = reader.enumValue("type", kRequestTimeInfoTypeNames),
        .lastRequestTime = reader.optInteger("lastRequestTime"),
        .cursor = reader.optString("cursor"),
    };
    return reader.finish(std::move(info));
}

QString RequestTimeInfo::toString() const
{
    return QStringLiteral("RequestTimeInfo(id: %1, type: %2, lastRequestTime: %3, cursor: %4)")
        .arg(id, ondrel::toString(type),
             lastRequestTime ? QString::number(*lastRequestTime) : QStringLiteral("null"),
             cursor ? *cursor : QStringLiteral("null"));
}

} // namespace ondrel
