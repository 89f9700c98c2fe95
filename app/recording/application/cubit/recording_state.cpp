#include "app/recording/application/cubit/recording_state.h"

namespace ondrel {

RecordingState RecordingState::copyWith(const Changes& c) const
{
    RecordingState copy = *this;
    copy.recordingType = keepOr(c.recordingType, recordingType);
    copy.isRecording = pick(c.isRecording, isRecording);
    copy.isPaused = pick(c.isPaused, isPaused);
    copy.isLoading = pick(c.isLoading, isLoading);
    copy.hasCapturedAudio = pick(c.hasCapturedAudio, hasCapturedAudio);
    copy.isReply = pick(c.isReply, isReply);
    copy.isFromOndrelLink = pick(c.isFromOndrelLink, isFromOndrelLink);
    copy.messageReplies = pick(c.messageReplies, messageReplies);
    copy.messageWithNotes = pick(c.messageWithNotes, messageWithNotes);
    copy.attachments = pick(c.attachments, attachments);
    copy.workspace = keepOr(c.workspace, workspace);
    copy.conversation = keepOr(c.conversation, conversation);
    copy.parentMessage = keepOr(c.parentMessage, parentMessage);
    copy.pendingMessage = pick(c.pendingMessage, pendingMessage);
    copy.message = keepOr(c.message, message);
    copy.isWebsocketConnected = pick(c.isWebsocketConnected, isWebsocketConnected);
    copy.isInternetConnected = pick(c.isInternetConnected, isInternetConnected);
    copy.myProfile = keepOr(c.myProfile, myProfile);
    copy.listeners = pick(c.listeners, listeners);
    copy.ondrelLinkListener = keepOr(c.ondrelLinkListener, ondrelLinkListener);
    copy.isBusinessListening = keepOr(c.isBusinessListening, isBusinessListening);
    copy.info = pick(c.info, info);
    copy.isError = pick(c.isError, isError);
    copy.isInterrupted = pick(c.isInterrupted, isInterrupted);
    copy.micPermissionStatus = keepOr(c.micPermissionStatus, micPermissionStatus);
    copy.isRecordActionRequired = pick(c.isRecordActionRequired, isRecordActionRequired);
    copy.goBackToPreviousScreen = pick(c.goBackToPreviousScreen, goBackToPreviousScreen);
    copy.conversationUsers = pick(c.conversationUsers, conversationUsers);
    copy.messageCreatorForPersonalNotes =
        pick(c.messageCreatorForPersonalNotes, messageCreatorForPersonalNotes);
    copy.parentMessageCreator = pick(c.parentMessageCreator, parentMessageCreator);
    copy.isLocked = pick(c.isLocked, isLocked);
    copy.isFromShareLink = pick(c.isFromShareLink, isFromShareLink);
    copy.isFromCreateConversation = pick(c.isFromCreateConversation, isFromCreateConversation);
    copy.isRecordingCompleted = pick(c.isRecordingCompleted, isRecordingCompleted);
    copy.isFromMessageInfo = pick(c.isFromMessageInfo, isFromMessageInfo);
    copy.isFromDiscussionView = pick(c.isFromDiscussionView, isFromDiscussionView);
    copy.isFromLive = pick(c.isFromLive, isFromLive);
    copy.isCloseRequested = pick(c.isCloseRequested, isCloseRequested);
    copy.sendOutcome = pick(c.sendOutcome, sendOutcome);
    copy.taggedUserIds = pick(c.taggedUserIds, taggedUserIds);
    copy.silentTakeDiscardCount = pick(c.silentTakeDiscardCount, silentTakeDiscardCount);
    copy.silentTakeDiscardedDevice = pick(c.silentTakeDiscardedDevice, silentTakeDiscardedDevice);
    return copy;
}

QString RecordingState::channelName() const
{
    return conversation ? conversation->channelName.value_or(QString()) : QString();
}

QString RecordingState::workspaceGuid() const
{
    return workspace ? workspace->workspaceId : QString();
}

QString RecordingState::userId() const
{
    return myProfile ? myProfile->id : QString();
}

bool RecordingState::shouldShowPermissionDialog() const
{
    return micPermissionStatus != MicPermissionStatus::granted;
}

bool RecordingState::canResumeRecording() const
{
    return !(isError && !hasCapturedAudio);
}

bool RecordingState::canPauseRecording() const
{
    return canResumeRecording() && !(info && info->type == RecordingAudioInfoType::recorderStopped);
}

bool RecordingState::showButtonLabel() const
{
    return isRecordActionRequired || (isError && !hasCapturedAudio);
}

bool RecordingState::bannerVisible() const
{
    if (isRecording && (!isInternetConnected || !isWebsocketConnected)) {
        return true;
    }
    return info.has_value();
}

bool RecordingState::shouldSkipDeleteDialog() const
{
    if (hasCapturedAudio) {
        return false;
    }
    return info == RecordingAudioInfo::failedAccessingMic() || !pendingMessage;
}

std::optional<QString> RecordingState::parentTopic() const
{
    if (!myProfile || !parentMessage) {
        return std::nullopt;
    }
    if (parentMessage->aiSummary) {
        return parentMessage->aiSummary;
    }
    return parentMessage->defaultTranscription();
}

QString RecordingState::userImageUrl() const
{
    return myProfile ? myProfile->displayImageUrl() : QString();
}

QString RecordingState::workspaceCreatorName() const
{
    const QString none = QStringLiteral(" ...");
    if (!workspace) {
        return none;
    }
    const std::optional<Collaborator> creator = workspace->creatorOrOwner();
    if (!creator) {
        return workspace->workspaceName.isEmpty() ? none : workspace->workspaceName;
    }
    auto user = conversationUsers.constFind(creator->userGuid);
    if (user == conversationUsers.constEnd() || user->fullName().isEmpty()) {
        return none;
    }
    return user->fullName();
}

std::optional<QColor> RecordingState::workspaceBackgroundColor() const
{
    if (!workspace || !workspace->backgroundColor) {
        return std::nullopt;
    }
    return QColor::fromRgba(*workspace->backgroundColor);
}

bool RecordingState::shouldShowWorkspaceWatermark() const
{
    return workspace && myProfile && workspace->shouldShowWaterMark(myProfile->id);
}

} // namespace ondrel
