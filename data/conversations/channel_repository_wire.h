#pragma once

// What the repository's operation files share in reading and writing the clients' answers.
#include "api/http/http_body.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/frame/request_options.h"
#include "domain/conversations/conversation_enums.h"

#include <variant>

namespace ondrel::channel_repository_wire {

// Whether a raw answer's body asks for a forced logout (a refusal is then the REST layer's alone).
inline bool bodyAsksForceLogout(const api_client::RawResponse& raw)
{
    if (const auto* text = std::get_if<QString>(&raw.body)) {
        return bodyRequestsForceLogout(HttpBody::fromText(*text));
    }
    if (const auto* json = std::get_if<wire::JsonValue>(&raw.body)) {
        return bodyRequestsForceLogout(HttpBody::fromJson(json->sharedDocument()));
    }
    return false;
}

// A visibility in one of the clients' enums, which all spell the three values alike.
template <class WireVisibility> WireVisibility wireVisibility(ConversationVisibility visibility)
{
    switch (visibility) {
    case ConversationVisibility::public_:
        return WireVisibility::public_;
    case ConversationVisibility::workspace:
        return WireVisibility::workspace;
    case ConversationVisibility::private_:
        break;
    }
    return WireVisibility::private_;
}

} // namespace ondrel::channel_repository_wire
