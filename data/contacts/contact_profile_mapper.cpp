#include "data/contacts/contact_profile_mapper.h"

#include "platform/async/clock.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

json::Json profileEntryToSembast(const UserProfileEntry& entry)
{
    json::Json map = json::object();
    json::put(map, "entryGuid", entry.entryGuid);
    json::put(map, "groupCd", entry.groupCd);
    json::put(map, "typeCd", entry.typeCd);
    json::put(map, "labelTxt", entry.labelTxt);
    json::put(map, "valueTxt", entry.valueTxt);
    json::put(map, "alsoSupportsMask", entry.alsoSupportsMask);
    return map;
}

Result<UserProfileEntry> profileEntryFromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("UserProfileEntry"));
    UserProfileEntry entry{.entryGuid = r.optString("entryGuid"),
                           .groupCd = r.optString("groupCd"),
                           .typeCd = r.optString("typeCd"),
                           .labelTxt = r.optString("labelTxt"),
                           .valueTxt = r.optString("valueTxt"),
                           .alsoSupportsMask = r.optInteger("alsoSupportsMask")};
    return r.finish(std::move(entry));
}

Result<QMap<QString, std::optional<QString>>> profileSettingsFrom(const json::Json& value)
{
    if (!value.is_object()) {
        return failure(OndrelError{.message = QStringLiteral("Invalid ContactProfile JSON: "
                                                             "\"settings\" is not a map"),
                                   .type = OndrelErrorType::known});
    }
    QMap<QString, std::optional<QString>> settings;
    for (const auto& [key, setting] : value.items()) {
        if (!setting.is_null() && !setting.is_string()) {
            return failure(OndrelError{.message = QStringLiteral("Invalid ContactProfile JSON: a "
                                                                 "setting is not a text"),
                                       .type = OndrelErrorType::known});
        }
        settings.insert(QString::fromStdString(key),
                        setting.is_null() ? std::nullopt
                                          : std::optional<QString>(json::toQString(setting)));
    }
    return settings;
}

} // namespace

json::Json ContactProfileMapper::toSembast(const ContactProfile& profile, const Clock& clock)
{
    json::Json map = json::object();
    json::put(map, "id", profile.id);
    json::put(map, "firstName", profile.firstName);
    json::put(map, "lastName", profile.lastName);
    json::put(map, "image", profile.imageUrl);
    json::Json settings;
    if (profile.settings) {
        settings = json::object();
        for (auto it = profile.settings->begin(); it != profile.settings->end(); ++it) {
            json::put(settings, it.key().toUtf8().constData(), it.value());
        }
    }
    json::put(map, "settings", settings);
    json::put(map, "email", profile.email);
    json::put(map, "phone", profile.phone);
    json::put(map, "chatHandle", profile.chatHandle);
    json::put(map, "timezoneOffsetMinutes", profile.timezoneOffsetMinutes);
    json::put(map, "lastSeenTs", profile.lastSeenTs);
    json::put(map, "lastUpdatedAt", DateTime::now(clock).millisecondsSinceEpoch());
    if (profile.identities) {
        json::put(map, "identities", json::recordListToJson(*profile.identities));
    }
    if (profile.entries) {
        json::Json entries = json::Json::array();
        for (const UserProfileEntry& entry : *profile.entries) {
            entries.push_back(profileEntryToSembast(entry));
        }
        json::put(map, "entries", entries);
    }
    if (profile.statistics) {
        json::put(map, "statistics", profile.statistics->toJson());
    }
    return map;
}

Result<ContactProfile> ContactProfileMapper::fromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("ContactProfile"));
    ContactProfile profile;
    profile.id = r.string("id");
    profile.firstName = r.string("firstName");
    profile.lastName = r.optString("lastName");
    profile.imageUrl = r.optString("image");
    profile.email = r.optString("email");
    profile.phone = r.optString("phone");
    profile.chatHandle = r.optString("chatHandle");
    profile.timezoneOffsetMinutes = r.optInteger("timezoneOffsetMinutes");
    profile.lastSeenTs = r.optInteger("lastSeenTs");
    const std::function<Result<UserIdentity>(const json::Json&)> readIdentity =
        &UserIdentity::fromJson;
    const std::function<Result<UserProfileEntry>(const json::Json&)> readEntry =
        &profileEntryFromSembast;
    if (r.has("identities")) {
        profile.identities = r.recordList<UserIdentity>("identities", readIdentity);
    }
    if (r.has("entries")) {
        profile.entries = r.recordList<UserProfileEntry>("entries", readEntry);
    }
    const std::function<Result<ProfileStatistics>(const json::Json&)> readStatistics =
        &ProfileStatistics::fromJson;
    profile.statistics = r.optRecord<ProfileStatistics>("statistics", readStatistics);
    if (!r.ok()) {
        return failure(*r.error());
    }
    if (const json::Json* settings = r.find("settings")) {
        auto read = profileSettingsFrom(*settings);
        if (!read) {
            return failure(read.error());
        }
        profile.settings = std::move(*read);
    }
    return profile;
}

} // namespace ondrel
