#pragma once

#include "api_client/src/model/contact.h"
#include "api_client/src/model/notification.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The start-up bundle of notifications, workspaces, conversations and contacts. No call reads it;
// it is kept so that its JSON form is fixed.
#define ONDREL_WIRE_FIELDS_StartupResponse(F)                                                      \
    F(wire::List<Notification>, notifications, "notifications", always)                            \
    F(wire::List<Workspace>, workspaces, "workspaces", always)                                     \
    F(wire::List<PersonalizedChannel>, channels, "channels", always)                               \
    F(wire::List<Contact>, contacts, "contacts", always)
ONDREL_WIRE_RECORD(StartupResponse)

} // namespace ondrel::api_client
