#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An OAuth2 client's scope; the Google calendar and mail scopes are Google's published scope
// addresses.
#define ONDREL_WIRE_VALUES_OAuth2Scope(V)                                                          \
    V(admin, "admin")                                                                              \
    V(identity, "identity")                                                                        \
    V(profileColonRead, "profile:read")                                                            \
    V(profileColonWrite, "profile:write")                                                          \
    V(channelsColonRead, "channels:read")                                                          \
    V(channelsColonWrite, "channels:write")                                                        \
    V(channelsColonJoin, "channels:join")                                                          \
    V(channelsColonHistory, "channels:history")                                                    \
    V(mcpColonRead, "mcp:read")                                                                    \
    V(mcpColonWrite, "mcp:write")                                                                  \
    V(ondColonRead, "ond:read")                                                                    \
    V(ondColonWrite, "ond:write")                                                                  \
    V(googleCalendarReadonly, "https://www.googleapis.com/auth/calendar.readonly")                 \
    V(googleCalendar, "https://www.googleapis.com/auth/calendar")                                  \
    V(gmailReadonly, "https://www.googleapis.com/auth/gmail.readonly")                             \
    V(gmailModify, "https://www.googleapis.com/auth/gmail.modify")                                 \
    V(gmailSend, "https://www.googleapis.com/auth/gmail.send")                                     \
    V(slackColonRead, "slack:read")                                                                \
    V(slackColonWrite, "slack:write")                                                              \
    V(microsoftColonGraphColonRead, "microsoft:graph:read")                                        \
    V(microsoftColonGraphColonWrite, "microsoft:graph:write")                                      \
    V(githubColonRead, "github:read")                                                              \
    V(githubColonWrite, "github:write")                                                            \
    V(notionColonRead, "notion:read")                                                              \
    V(notionColonWrite, "notion:write")
ONDREL_WIRE_ENUM(OAuth2Scope)

} // namespace ondrel::api_client
