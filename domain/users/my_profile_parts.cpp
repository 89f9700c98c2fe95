#include "domain/users/my_profile_parts.h"

#include "domain/users/phone_formatter.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace ondrel {

json::Json UserSettings::toJson() const
{
    json::Json out = json::object();
    json::put(out, "sharefeedback_workspace", sharefeedbackWorkspace);
    json::put(out, "member_count", memberCount);
    json::put(out, "admin_count", adminCount);
    json::put(out, "owner_count", ownerCount);
    return out;
}

Result<UserSettings> UserSettings::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UserSettings"));
    UserSettings settings{
        .sharefeedbackWorkspace = r.optString("sharefeedback_workspace"),
        .memberCount = r.optInteger("member_count"),
        .adminCount = r.optInteger("admin_count"),
        .ownerCount = r.optInteger("owner_count"),
    };
    return r.finish(std::move(settings));
}

QString UserIdentity::getProviderData() const
{
    if (providerEmail && !providerEmail->isEmpty()) {
        return *providerEmail;
    }
    return PhoneFormatter::format(providerPhone.value_or(QString()));
}

QString UserIdentity::toString() const
{
    const auto text = [](const std::optional<QString>& value) {
        return value ? *value : QStringLiteral("null");
    };
    const std::pair<const char*, QString> fields[] = {
        {"userGuid", text(userGuid)},
        {"providerEmail", text(providerEmail)},
        {"provider", text(provider)},
        {"providerUid", text(providerUid)},
        {"imageUrl", text(imageUrl)},
        {"firstName", text(firstName)},
        {"lastName", text(lastName)},
        {"isVerified", text(isVerified)},
        {"roleCd", text(roleCd)},
        {"createdTs", createdTs ? QString::number(*createdTs) : QStringLiteral("null")},
        {"providerPhone", text(providerPhone)},
    };
    QStringList lines{QStringLiteral("UserIdentity: {")};
    for (const auto& [name, value] : fields) {
        lines.append(QStringLiteral("      %1 = '%2'").arg(QString::fromLatin1(name), value));
    }
    lines.append(QStringLiteral("}"));
    return lines.join(QLatin1Char('\n'));
}

json::Json UserIdentity::toJson() const
{
    json::Json out = json::object();
    json::put(out, "userGuid", userGuid);
    json::put(out, "providerEmail", providerEmail);
    json::put(out, "providerPhone", providerPhone);
    json::put(out, "provider", provider);
    json::put(out, "providerUid", providerUid);
    json::put(out, "imageUrl", imageUrl);
    json::put(out, "firstName", firstName);
    json::put(out, "lastName", lastName);
    json::put(out, "isVerified", isVerified);
    json::put(out, "roleCd", roleCd);
    json::put(out, "createdTs", createdTs);
    return out;
}

Result<UserIdentity> UserIdentity::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UserIdentity"));
    UserIdentity identity{
        .userGuid = r.optString("userGuid"),
        .providerEmail = r.optString("providerEmail"),
        .providerPhone = r.optString("providerPhone"),
        .provider = r.optString("provider"),
        .providerUid = r.optString("providerUid"),
        .imageUrl = r.optString("imageUrl"),
        .firstName = r.optString("firstName"),
        .lastName = r.optString("lastName"),
        .isVerified = r.optString("isVerified"),
        .roleCd = r.optString("roleCd"),
        .createdTs = r.optInteger("createdTs"),
    };
    return r.finish(std::move(identity));
}

json::Json NotifyByMethods::toJson() const
{
    json::Json out = json::object();
    json::put(out, "email", email);
    json::put(out, "sms", sms);
    json::put(out, "push", push);
    return out;
}

Result<NotifyByMethods> NotifyByMethods::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("NotifyByMethods"));
    NotifyByMethods methods{
        .email = r.optBoolean("email"), .sms = r.optBoolean("sms"), .push = r.optBoolean("push")};
    return r.finish(methods);
}

const std::array<std::pair<const char*, NotifyBy::Kind>, 12> NotifyBy::kKinds{{
    {"dailydigest", &NotifyBy::dailydigest},
    {"convaddednamed", &NotifyBy::convaddednamed},
    {"msgnew", &NotifyBy::msgnew},
    {"emoticonrsp", &NotifyBy::emoticonrsp},
    {"meetnew", &NotifyBy::meetnew},
    {"meetupdatecreator", &NotifyBy::meetupdatecreator},
    {"meetupdatemember", &NotifyBy::meetupdatemember},
    {"meetended", &NotifyBy::meetended},
    {"meetjoined", &NotifyBy::meetjoined},
    {"wsinvite", &NotifyBy::wsinvite},
    {"wsjoined", &NotifyBy::wsjoined},
    {"reminder", &NotifyBy::reminder},
}};

namespace {

bool allOn(const NotifyBy& notifyBy, std::optional<bool> NotifyByMethods::*channel)
{
    for (const auto& [key, kind] : NotifyBy::kKinds) {
        const std::optional<NotifyByMethods>& methods = notifyBy.*kind;
        if (!methods || (*methods).*channel != true) {
            return false;
        }
    }
    return true;
}

} // namespace

bool NotifyBy::isAllEmailOn() const
{
    return allOn(*this, &NotifyByMethods::email);
}

bool NotifyBy::isAllSMSOn() const
{
    return allOn(*this, &NotifyByMethods::sms);
}

bool NotifyBy::isAllPushOn() const
{
    return allOn(*this, &NotifyByMethods::push);
}

json::Json NotifyBy::toJson() const
{
    json::Json out = json::object();
    for (const auto& [key, kind] : kKinds) {
        const std::optional<NotifyByMethods>& methods = this->*kind;
        out[key] = methods ? methods->toJson() : json::Json(nullptr);
    }
    return out;
}

Result<NotifyBy> NotifyBy::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("NotifyBy"));
    NotifyBy notifyBy;
    for (const auto& [key, kind] : kKinds) {
        notifyBy.*kind = r.optRecord<NotifyByMethods>(key, &NotifyByMethods::fromJson);
    }
    return r.finish(std::move(notifyBy));
}

json::Json ConversationNotificationSettings::toJson() const
{
    json::Json out = json::object();
    json::put(out, "channel_id", channelId);
    json::put(out, "state", state);
    json::put(out, "sound_standard", soundStandard);
    json::put(out, "sound_urgent", soundUrgent);
    json::put(out, "sound_reply", soundReply);
    return out;
}

Result<ConversationNotificationSettings>
ConversationNotificationSettings::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("ConversationNotificationSettings"));
    ConversationNotificationSettings settings{
        .channelId = r.string("channel_id"),
        .state = r.optString("state"),
        .soundStandard = r.optString("sound_standard"),
        .soundUrgent = r.optString("sound_urgent"),
        .soundReply = r.optString("sound_reply"),
    };
    return r.finish(std::move(settings));
}

json::Json NotificationSettings::toJson() const
{
    json::Json out = json::object();
    json::put(out, "notifyBy", notifyBy ? notifyBy->toJson() : json::Json(nullptr));
    json::put(out, "primaryNotificationEmail", primaryNotificationEmail);
    json::put(out, "primaryNotificationPhone", primaryNotificationPhone);
    json::put(out, "productNotificationEmail", productNotificationEmail);
    json::put(out, "conversationSettings", json::recordListToJson(conversationSettings));
    return out;
}

Result<NotificationSettings> NotificationSettings::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("NotificationSettings"));
    NotificationSettings settings{
        .notifyBy = r.optRecord<NotifyBy>("notifyBy", &NotifyBy::fromJson),
        .primaryNotificationEmail = r.optString("primaryNotificationEmail"),
        .primaryNotificationPhone = r.optString("primaryNotificationPhone"),
        .productNotificationEmail = r.optString("productNotificationEmail"),
        .conversationSettings = r.recordList<ConversationNotificationSettings>(
            "conversationSettings", &ConversationNotificationSettings::fromJson),
    };
    return r.finish(std::move(settings));
}

json::Json UserEnvironment::toJson() const
{
    json::Json out = json::object();
    json::put(out, "name", name);
    json::put(out, "apiUrl", apiUrl);
    json::put(out, "wsUrl", wsUrl);
    return out;
}

Result<UserEnvironment> UserEnvironment::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UserEnvironment"));
    UserEnvironment environment{
        .name = r.string("name"), .apiUrl = r.string("apiUrl"), .wsUrl = r.string("wsUrl")};
    return r.finish(std::move(environment));
}

} // namespace ondrel
