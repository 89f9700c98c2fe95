#include "domain/users/my_profile.h"

#include "domain/core/string_extensions.h"
#include "domain/core/wrapped.h"
#include "domain/users/phone_formatter.h"
#include "domain/users/profile_settings.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// "settings": an object whose values are texts or null.
std::optional<QMap<QString, std::optional<QString>>> readSettings(json::JsonReader& r)
{
    const json::Json* value = r.find("settings");
    if (!value || !r.ok()) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        r.fail(QStringLiteral("key \"settings\" is not an object"));
        return std::nullopt;
    }
    QMap<QString, std::optional<QString>> settings;
    for (const auto& [key, entry] : value->items()) {
        if (entry.is_null()) {
            settings.insert(QString::fromStdString(key), std::nullopt);
        } else if (entry.is_string()) {
            settings.insert(QString::fromStdString(key), json::toQString(entry));
        } else {
            r.fail(
                QStringLiteral("setting \"%1\" is not a string").arg(QString::fromStdString(key)));
            return std::nullopt;
        }
    }
    return settings;
}

} // namespace

MyProfile MyProfile::copyWith(const Changes& c) const
{
    MyProfile copy = *this;
    copy.firstName = pick(c.firstName, firstName);
    copy.lastName = keepOr(c.lastName, lastName);
    copy.imageUrl = keepOr(c.imageUrl, imageUrl);
    copy.userSettings = keepOr(c.userSettings, userSettings);
    copy.notificationSettings = keepOr(c.notificationSettings, notificationSettings);
    copy.voiceIds = pick(c.voiceIds, voiceIds);
    copy.voiceGender = pick(c.voiceGender, voiceGender);
    copy.ttsMode = pick(c.ttsMode, ttsMode);
    copy.autoTranslationMode = pick(c.autoTranslationMode, autoTranslationMode);
    copy.lifecycleEvents = pick(c.lifecycleEvents, lifecycleEvents);
    return copy;
}

MyProfile MyProfile::withMagicKey(std::optional<QString> key) const
{
    MyProfile copy = *this;
    copy.magicKey = std::move(key);
    return copy;
}

std::optional<QString> MyProfile::primaryEmail() const
{
    for (const UserIdentity& identity : identities.value_or(QList<UserIdentity>())) {
        if (identity.providerEmail && !identity.providerEmail->isEmpty()) {
            return identity.providerEmail;
        }
    }
    return email;
}

std::optional<QString> MyProfile::primaryPhone() const
{
    for (const UserIdentity& identity : identities.value_or(QList<UserIdentity>())) {
        if (identity.providerPhone && !identity.providerPhone->isEmpty()) {
            return identity.providerPhone;
        }
    }
    return phone;
}

std::optional<QString> MyProfile::identifierOrNull() const
{
    return keepOr(primaryEmail(), primaryPhone());
}

QString MyProfile::identifier() const
{
    if (std::optional<QString> address = primaryEmail()) {
        return *address;
    }
    if (std::optional<QString> number = primaryPhone()) {
        return PhoneFormatter::format(*number);
    }
    return tr(QStringLiteral("no_user_identifier"));
}

bool MyProfile::isDefaultFirstName() const
{
    return firstName.isEmpty() || firstName == QStringLiteral("Phone") ||
           firstName == QStringLiteral("Email") || isValidPhoneFormat(firstName) ||
           isEmail(firstName);
}

bool MyProfile::isDefaultLastName() const
{
    return !lastName || lastName->isEmpty() || *lastName == QStringLiteral("Phone") ||
           *lastName == QStringLiteral("Email");
}

QString MyProfile::firstLanguageId() const
{
    return languageIds.isEmpty() ? QStringLiteral("english") : languageIds.first();
}

bool MyProfile::hasHalventIdentity() const
{
    const QStringList domains = ProfileSettings::current()->companyMailDomains;
    for (const UserIdentity& identity : identities.value_or(QList<UserIdentity>())) {
        if (!identity.providerEmail || identity.isVerified != QStringLiteral("Y")) {
            continue;
        }
        // Only the part after the last "@" counts, so "company.com@mail.example" or
        // "x@company.com.example" do not pass.
        const QString& address = *identity.providerEmail;
        const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
        if (at < 0) {
            continue;
        }
        const QString domain = address.mid(at + 1).toLower();
        for (const QString& company : domains) {
            const QString wanted = company.toLower();
            if (!wanted.isEmpty() &&
                (domain == wanted || domain.endsWith(QLatin1Char('.') + wanted))) {
                return true;
            }
        }
    }
    return false;
}

bool MyProfile::hasOndrelLinkPlaceholderName() const
{
    return firstName == QStringLiteral("New") && lastName == QStringLiteral("OndrelLink User");
}

bool MyProfile::operator==(const MyProfile& o) const
{
    return id == o.id && firstName == o.firstName && lastName == o.lastName &&
           displayImageUrl() == o.displayImageUrl() && settings == o.settings &&
           userSettings == o.userSettings && identities == o.identities && email == o.email &&
           phone == o.phone && magicKey == o.magicKey &&
           timezoneOffsetMinutes == o.timezoneOffsetMinutes && lastSeenTs == o.lastSeenTs &&
           notificationSettings == o.notificationSettings && environments == o.environments &&
           languageIds == o.languageIds && hasFcmToken == o.hasFcmToken && uuid == o.uuid &&
           voiceIds == o.voiceIds && ttsMode == o.ttsMode &&
           autoTranslationMode == o.autoTranslationMode && voiceGender == o.voiceGender &&
           createdTs == o.createdTs && lifecycleEvents == o.lifecycleEvents;
}

json::Json MyProfile::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "firstName", firstName);
    json::put(out, "lastName", lastName);
    json::put(out, "image", imageUrl);
    if (settings) {
        json::Json map = json::object();
        for (auto it = settings->cbegin(); it != settings->cend(); ++it) {
            map[it.key().toStdString()] =
                it.value() ? json::fromQString(*it.value()) : json::Json(nullptr);
        }
        json::put(out, "settings", map);
    } else {
        json::put(out, "settings", json::Json(nullptr));
    }
    json::put(out, "userSettings", userSettings ? userSettings->toJson() : json::Json(nullptr));
    json::put(out, "identities",
              identities ? json::recordListToJson(*identities) : json::Json(nullptr));
    json::put(out, "email", email);
    json::put(out, "phone", phone);
    json::put(out, "magicKey", std::optional<QString>());
    json::put(out, "timezoneOffsetMinutes", timezoneOffsetMinutes);
    json::put(out, "lastSeenTs", lastSeenTs);
    json::put(out, "notificationSettings",
              notificationSettings ? notificationSettings->toJson() : json::Json(nullptr));
    json::put(out, "environments", json::recordListToJson(environments));
    json::put(out, "languageIds", languageIds);
    json::put(out, "hasFcmToken", hasFcmToken);
    json::put(out, "uuid", uuid);
    json::put(out, "voiceIds", voiceIds);
    json::putEnum(out, "ttsMode", kTtsModeNames, ttsMode);
    json::putEnum(out, "autoTranslationMode", kAutoTranslationModeNames, autoTranslationMode);
    json::putEnum(out, "voiceGender", kVoiceGenderNames, voiceGender);
    json::put(out, "createdTs", createdTs);
    json::put(out, "lifecycleEvents", json::recordListToJson(lifecycleEvents));
    return out;
}

Result<MyProfile> MyProfile::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MyProfile"));
    MyProfile p;
    p.id = r.string("id");
    p.firstName = r.string("firstName");
    p.lastName = r.optString("lastName");
    p.imageUrl = r.optString("image");
    p.settings = readSettings(r);
    p.userSettings = r.optRecord<UserSettings>("userSettings", &UserSettings::fromJson);
    if (r.has("identities")) {
        p.identities = r.recordList<UserIdentity>("identities", &UserIdentity::fromJson);
    }
    p.email = r.optString("email");
    p.phone = r.optString("phone");
    p.magicKey = r.optString("magicKey");
    p.timezoneOffsetMinutes = r.optInteger("timezoneOffsetMinutes");
    p.lastSeenTs = r.optInteger("lastSeenTs");
    p.notificationSettings =
        r.optRecord<NotificationSettings>("notificationSettings", &NotificationSettings::fromJson);
    p.environments = r.recordList<UserEnvironment>("environments", &UserEnvironment::fromJson);
    p.languageIds = r.optStringList("languageIds").value_or(QStringList{QStringLiteral("english")});
    p.hasFcmToken = r.optBoolean("hasFcmToken").value_or(false);
    p.uuid = r.optString("uuid");
    p.voiceIds = r.optStringList("voiceIds").value_or(QStringList());
    p.ttsMode = r.optEnumValue("ttsMode", kTtsModeNames).value_or(TtsMode::standard);
    p.autoTranslationMode = r.optEnumValue("autoTranslationMode", kAutoTranslationModeNames)
                                .value_or(AutoTranslationMode::off);
    p.voiceGender = r.optEnumValue("voiceGender", kVoiceGenderNames).value_or(VoiceGender::male);
    p.createdTs = r.optInteger("createdTs").value_or(0);
    p.lifecycleEvents = r.recordList<LifecycleEvent>("lifecycleEvents", &LifecycleEvent::fromJson);
    return r.finish(std::move(p));
}

} // namespace ondrel
