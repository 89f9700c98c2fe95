#include "data/preferences/session/check_discussion_token_response.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using Json = nlohmann::ordered_json;

Json CheckDiscussionTokenDataResponse::toJson() const
{
    Json out = json::object();
    json::put(out, "workspace_guid", workspaceGuid);
    json::put(out, "channel_guid", channelGuid);
    json::put(out, "message_guid", messageGuid);
    json::put(out, "parent_message_guid", parentMessageGuid);
    json::put(out, "user_guid", userGuid);
    json::put(out, "login", login);
    json::put(out, "title", title);
    json::put(out, "image_url", imageUrl);
    return out;
}

Json CheckDiscussionTokenResponse::toJson() const
{
    Json out = json::object();
    json::put(out, "success", success);
    json::put(out, "has_access", hasAccess);
    json::put(out, "token_data", tokenData.toJson());
    json::put(out, "user_guid", userGuid);
    json::put(out, "email_txt", emailTxt);
    json::put(out, "phone_txt", phoneTxt);
    return out;
}

} // namespace ondrel
