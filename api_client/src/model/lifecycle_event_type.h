#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The milestone kinds of a user's use of the product. The wire texts are the value names in Pascal
// case; "IdentityAddded" really has three d's on the wire.
#define ONDREL_WIRE_VALUES_LifecycleEventType(V)                                                   \
    V(login, "Login")                                                                              \
    V(usedDiscussionLink, "UsedDiscussionLink")                                                    \
    V(identityAddded, "IdentityAddded")                                                            \
    V(createdPlaylist, "CreatedPlaylist")                                                          \
    V(createdWorkspace, "CreatedWorkspace")                                                        \
    V(createdPersonalOndrelLink, "CreatedPersonalOndrelLink")                                      \
    V(notifiedMessageAccess, "NotifiedMessageAccess")                                              \
    V(voiceMemoCreated, "VoiceMemoCreated")                                                        \
    V(conversationMessageCreated, "ConversationMessageCreated")                                    \
    V(downgradedToLowerPlan, "DowngradedToLowerPlan")                                              \
    V(aIResponseGenerated, "AIResponseGenerated")                                                  \
    V(joinedConversation, "JoinedConversation")                                                    \
    V(joinedWorkspace, "JoinedWorkspace")                                                          \
    V(personalizedTTS, "PersonalizedTTS")                                                          \
    V(downloadedApp, "DownloadedApp")                                                              \
    V(checkedUsers, "CheckedUsers")                                                                \
    V(setPhoto, "SetPhoto")                                                                        \
    V(invitedUser, "InvitedUser")                                                                  \
    V(watchedGestureGuide, "WatchedGestureGuide")                                                  \
    V(watchedWelcomeVideo, "WatchedWelcomeVideo")
ONDREL_WIRE_ENUM(LifecycleEventType)

} // namespace ondrel::api_client
