#pragma once

#include "second_api_client/models/notify_by_methods.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The channels of each kind of notification; a kind without methods is written as null.
#define ONDREL_TRANSFER_FIELDS_NotifyBy(F)                                                         \
    F(NotifyByMethods, dailyDigest, "DAILY_DIGEST", optional)                                      \
    F(NotifyByMethods, convAddedNamed, "CONV_ADDED_NAMED", optional)                               \
    F(NotifyByMethods, msgNew, "MSG_NEW", optional)                                                \
    F(NotifyByMethods, emoticonRsp, "EMOTICON_RSP", optional)                                      \
    F(NotifyByMethods, meetNew, "MEET_NEW", optional)                                              \
    F(NotifyByMethods, meetUpdateCreator, "MEET_UPDATE_CREATOR", optional)                         \
    F(NotifyByMethods, meetUpdateMember, "MEET_UPDATE_MEMBER", optional)                           \
    F(NotifyByMethods, meetEnded, "MEET_ENDED", optional)                                          \
    F(NotifyByMethods, meetJoined, "MEET_JOINED", optional)                                        \
    F(NotifyByMethods, wsInvite, "WS_INVITE", optional)                                            \
    F(NotifyByMethods, wsJoined, "WS_JOINED", optional)
ONDREL_TRANSFER_OBJECT(NotifyBy)

} // namespace ondrel::second_api_client
