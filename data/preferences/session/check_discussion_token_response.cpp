#include "data/preferences/session/check_discussion_token_response.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using Json = nlohmann::ordered_json;

Json CheckDiscussionTokenDataResponse::toJson() const
{
    Json out = Json::object();
    out["workspace_guid"] = workspaceGuid.toStdString();
    out["channel_guid"] = channelGuid.toStdString();
    out["message_guid"] = messageGuid.toStdString();
    json::put(out, "parent_message_guid", parentMessageGuid);
    out["user_guid"] = userGuid.toStdString();
    out["login"] = login;
    json::put(out, "title", title);
    json::put(out, "image_url", imageUrl);
    return out;
}

Json CheckDiscussionTokenResponse::toJson() const
{
    Json out = Json::object();
    json::put(out, "success", success);
    out["has_access"] = hasAccess;
    out["token_data"] = tokenData.toJson();
    json::put(out, "user_guid", userGuid);
    json::put(out, "email_txt", emailTxt);
    json::put(out, "phone_txt", phoneTxt);
    return out;
}

} // namespace ondrel
