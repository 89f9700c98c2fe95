#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The events a registered webhook subscription listens to; a "." in the wire text is the word
// Period in the value name.
#define ONDREL_WIRE_VALUES_SubscribedUserSubscriptionsEnum(V)                                      \
    V(messagePeriodInitializing, "message.initializing")                                           \
    V(messagePeriodStarted, "message.started")                                                     \
    V(messagePeriodPaused, "message.paused")                                                       \
    V(messagePeriodResumed, "message.resumed")                                                     \
    V(messagePeriodOffline, "message.offline")                                                     \
    V(messagePeriodProcessing, "message.processing")                                               \
    V(messagePeriodFinished, "message.finished")                                                   \
    V(messagePeriodDeleted, "message.deleted")                                                     \
    V(messagePeriodDiscussionNotesPeriodAdded, "message.discussion-notes.added")                   \
    V(messagePeriodLabelPeriodAdded, "message.label.added")                                        \
    V(messagePeriodAttachmentPeriodAdded, "message.attachment.added")                              \
    V(messagePeriodAttachmentPeriodUploaded, "message.attachment.uploaded")                        \
    V(messagePeriodPostedPeriodToPeriodChannel, "message.posted.to.channel")                       \
    V(messagePeriodVoicememoPeriodCreated, "message.voicememo.created")                            \
    V(channelPeriodCreated, "channel.created")                                                     \
    V(channelPeriodDeleted, "channel.deleted")                                                     \
    V(channelPeriodUserPeriodJoined, "channel.user.joined")                                        \
    V(channelPeriodUsersPeriodAdded, "channel.users.added")                                        \
    V(channelPeriodUserPeriodLeft, "channel.user.left")                                            \
    V(channelPeriodUserPeriodRemoved, "channel.user.removed")                                      \
    V(channelPeriodAsyncCheckPeriodMid, "channel.async-check.mid")                                 \
    V(channelPeriodAsyncCheckPeriodEnding, "channel.async-check.ending")                           \
    V(channelPeriodAsyncPeriodEnded, "channel.async.ended")                                        \
    V(channelPeriodAsyncPeriodExtended, "channel.async.extended")                                  \
    V(channelPeriodAsyncPeriodShortened, "channel.async.shortened")                                \
    V(channelPeriodAiSummaryPeriodGenerated, "channel.ai-summary.generated")                       \
    V(workspacePeriodUserPeriodJoined, "workspace.user.joined")                                    \
    V(workspacePeriodUserPeriodAdded, "workspace.user.added")                                      \
    V(workspacePeriodUserPeriodLeft, "workspace.user.left")                                        \
    V(workspacePeriodUserPeriodRemoved, "workspace.user.removed")                                  \
    V(workspacePeriodFindableChannelPeriodCreated, "workspace.findable-channel.created")           \
    V(aiPeriodPromptPeriodResponsePeriodGenerated, "ai.prompt.response.generated")                 \
    V(actionItemPeriodCreated, "action-item.created")                                              \
    V(actionItemPeriodUpdated, "action-item.updated")                                              \
    V(actionItemPeriodDeleted, "action-item.deleted")                                              \
    V(actionItemPeriodStatusPeriodChanged, "action-item.status.changed")                           \
    V(askPeriodAnswered, "ask.answered")
ONDREL_WIRE_ENUM(SubscribedUserSubscriptionsEnum)

} // namespace ondrel::api_client
