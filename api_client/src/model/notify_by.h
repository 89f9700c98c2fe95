#pragma once

#include "api_client/src/model/notify_by_methods.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The delivery methods chosen per notification event kind; the field names are the wire keys.
#define ONDREL_WIRE_FIELDS_NotifyBy(F)                                                             \
    F(NotifyByMethods, DAILY_DIGEST, "DAILY_DIGEST", optional)                                     \
    F(NotifyByMethods, CONV_ADDED_NAMED, "CONV_ADDED_NAMED", optional)                             \
    F(NotifyByMethods, MSG_NEW, "MSG_NEW", optional)                                               \
    F(NotifyByMethods, EMOTICON_RSP, "EMOTICON_RSP", optional)                                     \
    F(NotifyByMethods, MEET_NEW, "MEET_NEW", optional)                                             \
    F(NotifyByMethods, MEET_UPDATE_CREATOR, "MEET_UPDATE_CREATOR", optional)                       \
    F(NotifyByMethods, MEET_UPDATE_MEMBER, "MEET_UPDATE_MEMBER", optional)                         \
    F(NotifyByMethods, MEET_ENDED, "MEET_ENDED", optional)                                         \
    F(NotifyByMethods, MEET_JOINED, "MEET_JOINED", optional)                                       \
    F(NotifyByMethods, WS_INVITE, "WS_INVITE", optional)                                           \
    F(NotifyByMethods, WS_JOINED, "WS_JOINED", optional)                                           \
    F(NotifyByMethods, WS_ADDED, "WS_ADDED", optional)                                             \
    F(NotifyByMethods, ACTION_ITEM_ASSIGNED_TO_ME, "ACTION_ITEM_ASSIGNED_TO_ME", optional)         \
    F(NotifyByMethods, ACTION_ITEM_DONE, "ACTION_ITEM_DONE", optional)                             \
    F(NotifyByMethods, CHANNEL_REMINDER, "CHANNEL_REMINDER", optional)
ONDREL_WIRE_RECORD(NotifyBy)

} // namespace ondrel::api_client
