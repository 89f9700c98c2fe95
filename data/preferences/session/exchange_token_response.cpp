#include "data/preferences/session/exchange_token_response.h"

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

Json ExchangeTokenResponse::toJson() const
{
    Json json = Json::object();
    json["success"] = orNull(success);
    json["accesstoken"] = orNull(accesstoken);
    json["for_user_display"] = orNull(forUserDisplay);
    json["hvtoken"] = orNull(hvtoken);
    return json;
}

} // namespace ondrel
