#pragma once

#include "domain/core/json_utils.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

// The small records nested in the signed-in user's profile. Their JSON forms are persisted with
// the profile: every key stays as written.
namespace ondrel {

// Account counters of the service.
struct UserSettings
{
    // The workspace that receives the user's feedback.
    std::optional<QString> sharefeedbackWorkspace = {};
    std::optional<qint64> memberCount = {};
    std::optional<qint64> adminCount = {};
    std::optional<qint64> ownerCount = {};

    bool operator==(const UserSettings&) const = default;
    json::Json toJson() const;
    static Result<UserSettings> fromJson(const json::Json& value);
};

// One login identity (e-mail, phone, provider account).
struct UserIdentity
{
    std::optional<QString> userGuid = {};
    std::optional<QString> providerEmail = {};
    std::optional<QString> providerPhone = {};
    std::optional<QString> provider = {};
    std::optional<QString> providerUid = {};
    std::optional<QString> imageUrl = {};
    std::optional<QString> firstName = {};
    std::optional<QString> lastName = {};
    // "Y" when verified.
    std::optional<QString> isVerified = {};
    std::optional<QString> roleCd = {};
    std::optional<qint64> createdTs = {};

    // The e-mail when there is one, else the formatted phone (of "" when there is none).
    QString getProviderData() const;
    // "UserIdentity: {" then one "      name = 'value'" line per field, then "}".
    QString toString() const;

    bool operator==(const UserIdentity&) const = default;
    json::Json toJson() const;
    static Result<UserIdentity> fromJson(const json::Json& value);
};

struct NotifyByMethods
{
    std::optional<bool> email = {};
    std::optional<bool> sms = {};
    std::optional<bool> push = {};

    bool operator==(const NotifyByMethods&) const = default;
    json::Json toJson() const;
    static Result<NotifyByMethods> fromJson(const json::Json& value);
};

// The channels per notification kind; members are named as their JSON keys.
struct NotifyBy
{
    std::optional<NotifyByMethods> dailydigest = {};
    std::optional<NotifyByMethods> convaddednamed = {};
    std::optional<NotifyByMethods> msgnew = {};
    std::optional<NotifyByMethods> emoticonrsp = {};
    std::optional<NotifyByMethods> meetnew = {};
    std::optional<NotifyByMethods> meetupdatecreator = {};
    std::optional<NotifyByMethods> meetupdatemember = {};
    std::optional<NotifyByMethods> meetended = {};
    std::optional<NotifyByMethods> meetjoined = {};
    std::optional<NotifyByMethods> wsinvite = {};
    std::optional<NotifyByMethods> wsjoined = {};
    std::optional<NotifyByMethods> reminder = {};

    using Kind = std::optional<NotifyByMethods> NotifyBy::*;
    // The twelve kinds with their JSON keys, in key order.
    static const std::array<std::pair<const char*, Kind>, 12> kKinds;

    // True only when all twelve kinds are present with that channel exactly true.
    bool isAllEmailOn() const;
    bool isAllSMSOn() const;
    bool isAllPushOn() const;

    bool operator==(const NotifyBy&) const = default;
    json::Json toJson() const;
    static Result<NotifyBy> fromJson(const json::Json& value);
};

// One conversation's notification setting.
struct ConversationNotificationSettings
{
    QString channelId = {};
    // "muted" means muted.
    std::optional<QString> state = {};
    std::optional<QString> soundStandard = {};
    std::optional<QString> soundUrgent = {};
    std::optional<QString> soundReply = {};

    bool isMuted() const { return state == QStringLiteral("muted"); }
    // Replaces the state only.
    ConversationNotificationSettings copyWith(std::optional<QString> newState) const
    {
        ConversationNotificationSettings copy = *this;
        copy.state = newState ? newState : state;
        return copy;
    }

    bool operator==(const ConversationNotificationSettings&) const = default;
    json::Json toJson() const;
    static Result<ConversationNotificationSettings> fromJson(const json::Json& value);
};

struct NotificationSettings
{
    std::optional<NotifyBy> notifyBy = {};
    std::optional<QString> primaryNotificationEmail = {};
    std::optional<QString> primaryNotificationPhone = {};
    std::optional<QString> productNotificationEmail = {};
    QList<ConversationNotificationSettings> conversationSettings = {};

    // Takes a new list of conversation settings and keeps the rest.
    NotificationSettings copyWith(QList<ConversationNotificationSettings> settings) const
    {
        NotificationSettings copy = *this;
        copy.conversationSettings = std::move(settings);
        return copy;
    }

    bool operator==(const NotificationSettings&) const = default;
    json::Json toJson() const;
    static Result<NotificationSettings> fromJson(const json::Json& value);
};

// A named server environment whose REST and socket URLs replace the built-in ones when chosen.
struct UserEnvironment
{
    QString name = {};
    QString apiUrl = {};
    QString wsUrl = {};

    bool operator==(const UserEnvironment&) const = default;
    json::Json toJson() const;
    static Result<UserEnvironment> fromJson(const json::Json& value);
};

} // namespace ondrel
