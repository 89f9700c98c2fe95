#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The onboarding steps the service counts per user.
#define ONDREL_TRANSFER_VALUES_LifecycleEventType(V)                                               \
    V(login, "Login")                                                                              \
    V(useddiscussionlink, "UsedDiscussionLink")                                                    \
    V(identityaddded, "IdentityAddded")                                                            \
    V(createdplaylist, "CreatedPlaylist")                                                          \
    V(createdworkspace, "CreatedWorkspace")                                                        \
    V(createdpersonalondrellink, "CreatedPersonalOndrelLink")                                      \
    V(notifiedmessageaccess, "NotifiedMessageAccess")                                              \
    V(voicememocreated, "VoiceMemoCreated")                                                        \
    V(conversationmessagecreated, "ConversationMessageCreated")                                    \
    V(airesponsegenerated, "AIResponseGenerated")                                                  \
    V(joinedconversation, "JoinedConversation")                                                    \
    V(joinedworkspace, "JoinedWorkspace")                                                          \
    V(personalizedtts, "PersonalizedTTS")                                                          \
    V(downloadedapp, "DownloadedApp")                                                              \
    V(checkedusers, "CheckedUsers")                                                                \
    V(setphoto, "SetPhoto")                                                                        \
    V(inviteduser, "InvitedUser")                                                                  \
    V(watchedgestureguide, "WatchedGestureGuide")                                                  \
    V(watchedwelcomevideo, "WatchedWelcomeVideo")
ONDREL_TRANSFER_ENUM(LifecycleEventType)

} // namespace ondrel::second_api_client
