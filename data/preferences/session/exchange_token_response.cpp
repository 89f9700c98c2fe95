#include "data/preferences/session/exchange_token_response.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using Json = nlohmann::ordered_json;

Json ExchangeTokenResponse::toJson() const
{
    Json out = json::object();
    json::put(out, "success", success);
    json::put(out, "accesstoken", accesstoken);
    json::put(out, "for_user_display", forUserDisplay);
    json::put(out, "hvtoken", hvtoken);
    return out;
}

} // namespace ondrel
