#pragma once

#include "domain/core/json_utils.h"

// Small records a message carries: reactions, campaign data and people not to notify.
namespace ondrel {

struct UserReaction
{
    QString reactionId = {};
    QString userId = {};

    bool operator==(const UserReaction&) const = default;
    json::Json toJson() const;
    // Both keys are required.
    static Result<UserReaction> fromJson(const json::Json& value);
};

// Campaign data a message arrived with.
struct UtmData
{
    std::optional<QString> source = {};
    std::optional<QString> medium = {};
    std::optional<QString> campaign = {};
    std::optional<QString> term = {};
    std::optional<QString> content = {};

    bool operator==(const UtmData&) const = default;
    // The map form: "source", "medium", "campaign", "term", "content".
    json::Json toMap() const;
    static Result<UtmData> fromMap(const json::Json& map);
    // The map form as JSON text.
    QByteArray toJson() const;
    static Result<UtmData> fromJson(const QByteArray& text);
};

struct UsersNotAllowedReceiveNotifications
{
    QString userId = {};
    QString phone = {};

    bool operator==(const UsersNotAllowedReceiveNotifications&) const = default;
    json::Json toJson() const;
    static Result<UsersNotAllowedReceiveNotifications> fromJson(const json::Json& value);
};

} // namespace ondrel
