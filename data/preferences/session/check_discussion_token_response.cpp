#include "data/preferences/session/check_discussion_token_response.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using Json = nlohmann::ordered_json;

Json orNull(const std::optional<QString>& text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

Json orNull(const std::optional<bool>& flag)
{
    return flag ? Json(*flag) : Json(nullptr);
}

} // namespace

Json CheckDiscussionTokenDataResponse::toJson() const
{
    Json json = Json::object();
    json["workspace_guid"] = workspaceGuid.toStdString();
    json["channel_guid"] = channelGuid.toStdString();
    json["message_guid"] = messageGuid.toStdString();
    json["parent_message_guid"] = orNull(parentMessageGuid);
    json["user_guid"] = userGuid.toStdString();
    json["login"] = login;
    json["title"] = orNull(title);
    json["image_url"] = orNull(imageUrl);
    return json;
}

Json CheckDiscussionTokenResponse::toJson() const
{
    Json json = Json::object();
    json["success"] = orNull(success);
    json["has_access"] = hasAccess;
    json["token_data"] = tokenData.toJson();
    json["user_guid"] = orNull(userGuid);
    json["email_txt"] = orNull(emailTxt);
    json["phone_txt"] = orNull(phoneTxt);
    return json;
}

} // namespace ondrel
