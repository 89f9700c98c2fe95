#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// What a discussion token points at.
struct CheckDiscussionTokenDataResponse
{
    QString workspaceGuid = {};
    QString channelGuid = {};
    QString messageGuid = {};
    std::optional<QString> parentMessageGuid = std::nullopt;
    QString userGuid = {};
    // Absent in the service's answer reads as false.
    bool login = false;
    std::optional<QString> title = std::nullopt;
    std::optional<QString> imageUrl = std::nullopt;

    // The eight keys in order ("workspace_guid" ... "image_url"); absent values as null.
    nlohmann::ordered_json toJson() const;
    QString toString() const { return QStringLiteral("CheckDiscussionTokenDataResponse"); }

    friend bool operator==(const CheckDiscussionTokenDataResponse&,
                           const CheckDiscussionTokenDataResponse&) = default;
};

// The service's answer to checking what a discussion token gives access to.
struct CheckDiscussionTokenResponse
{
    // Not filled by the client's own mapping.
    std::optional<bool> success = std::nullopt;
    bool hasAccess = false;
    CheckDiscussionTokenDataResponse tokenData = {};
    std::optional<QString> userGuid = std::nullopt;
    std::optional<QString> emailTxt = std::nullopt;
    std::optional<QString> phoneTxt = std::nullopt;

    // "success", "has_access", "token_data" (the nested record's own form), "user_guid",
    // "email_txt", "phone_txt"; absent values as null.
    nlohmann::ordered_json toJson() const;
    QString toString() const { return QStringLiteral("CheckDiscussionTokenResponse"); }

    friend bool operator==(const CheckDiscussionTokenResponse&,
                           const CheckDiscussionTokenResponse&) = default;
};

} // namespace ondrel
