#include "domain/users/profile_statistics.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

qint64 truncatedSum(const QList<double>& series)
{
    qint64 total = 0;
    for (double value : series) {
        total += static_cast<qint64>(std::trunc(value));
    }
    return total;
}

json::Json numbers(const QList<double>& series)
{
    json::Json list = json::Json::array();
    for (double value : series) {
        list.push_back(value);
    }
    return list;
}

Result<double> number(const json::Json& value)
{
    if (!value.is_number()) {
        return failure(OndrelError{.message = QStringLiteral("element is not a number"),
                                   .type = OndrelErrorType::known});
    }
    return value.get<double>();
}

std::optional<QList<double>> optNumbers(json::JsonReader& r, const char* key)
{
    if (!r.has(key)) {
        return std::nullopt;
    }
    return r.recordList<double>(key, &number);
}

QList<double> requiredNumbers(json::JsonReader& r, const char* key)
{
    if (r.ok() && !r.has(key)) {
        r.fail(QStringLiteral("key \"%1\" is missing").arg(QString::fromLatin1(key)));
    }
    return optNumbers(r, key).value_or(QList<double>());
}

} // namespace

qint64 ProfileStatistics::targetTotalDMs() const
{
    return truncatedSum(targetDmMessages);
}

qint64 ProfileStatistics::targetTotalNamed() const
{
    return truncatedSum(targetNonDmMessages);
}

json::Json ProfileStatistics::toJson() const
{
    json::Json out = json::object();
    json::put(out, "targetUserId", targetUserId);
    json::put(out, "targetDmMessages", numbers(targetDmMessages));
    json::put(out, "targetNonDmMessages", numbers(targetNonDmMessages));
    if (currentUserId) {
        json::put(out, "currentUserId", *currentUserId);
    }
    if (currentDmMessages) {
        json::put(out, "currentDmMessages", numbers(*currentDmMessages));
    }
    if (currentNonDmMessages) {
        json::put(out, "currentNonDmMessages", numbers(*currentNonDmMessages));
    }
    return out;
}

Result<ProfileStatistics> ProfileStatistics::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("ProfileStatistics"));
    ProfileStatistics statistics{
        .targetUserId = r.string("targetUserId"),
        .targetDmMessages = requiredNumbers(r, "targetDmMessages"),
        .targetNonDmMessages = requiredNumbers(r, "targetNonDmMessages"),
        .currentUserId = r.optString("currentUserId"),
        .currentDmMessages = optNumbers(r, "currentDmMessages"),
        .currentNonDmMessages = optNumbers(r, "currentNonDmMessages"),
    };
    return r.finish(std::move(statistics));
}

} // namespace ondrel
