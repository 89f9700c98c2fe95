#pragma once

#include "app/recording/application/cubit/recording_audio_info.h"
#include "data/sync/listeners/ondrel_listener.h"
#include "domain/attachments/attachment_data_group.h"
#include "domain/conversations/channel.h"
#include "domain/conversations/notification_data.h"
#include "domain/core/enum_table.h"
#include "domain/core/wrapped.h"
#include "domain/messages/message.h"
#include "domain/messages/pending_message.h"
#include "domain/users/base_user.h"
#include "domain/users/my_profile.h"
#include "domain/workspaces/workspace.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

// Which outgoing-queue operation creates the take's pending message.
enum class RecordingType { conversation, labeled, voiceMemo, preRecorded, welcome, support };
inline constexpr EnumTable<RecordingType, 6> kRecordingTypeNames{{
    {RecordingType::conversation, "conversation"},
    {RecordingType::labeled, "labeled"},
    {RecordingType::voiceMemo, "voiceMemo"},
    {RecordingType::preRecorded, "preRecorded"},
    {RecordingType::welcome, "welcome"},
    {RecordingType::support, "support"},
}};

// The last known state of the microphone permission.
enum class MicPermissionStatus {
    denied,
    granted,
    restricted,
    limited,
    permanentlyDenied,
    provisional
};

// The quick-send panel's toast on another desktop host.
enum class ToastDisplayStatus { processing, active };

// The people who were not notified of the conversation's last message.
struct SMSNotification
{
    QString conversationId = {};
    NotificationData notification = {};
    QList<BaseUser> users = {};

    bool operator==(const SMSNotification&) const = default;
};

// How a send asked from outside the recording surface ended; compared by identity.
struct RecordingSendOutcome;
using RecordingSendOutcomePtr = std::shared_ptr<const RecordingSendOutcome>;

// The one state every recording surface renders from: what is recorded, the recorder's status,
// the connection flags of the network banner, the people around the recorder, one notice, and a
// few one-shot signals to the screen.
struct RecordingState
{
    std::optional<RecordingType> recordingType = {};
    bool isRecording = false;
    bool isPaused = false;
    bool isLoading = true;
    bool hasCapturedAudio = false;
    bool isReply = false;
    bool isFromOndrelLink = false;
    QList<Message> messageReplies = {};
    QList<Message> messageWithNotes = {};
    QList<AttachmentDataGroup> attachments = {};
    std::optional<Workspace> workspace = {};
    std::optional<Channel> conversation = {};
    std::optional<Message> parentMessage = {};
    std::optional<PendingMessage> pendingMessage = {};
    std::optional<Message> message = {};
    bool isWebsocketConnected = true;
    bool isInternetConnected = true;
    std::optional<MyProfile> myProfile = {};
    QList<OndrelListener> listeners = {};
    std::optional<OndrelListener> ondrelLinkListener = {};
    std::optional<bool> isBusinessListening = {};
    std::optional<RecordingAudioInfo> info = {};
    bool isError = false;
    bool isInterrupted = false;
    std::optional<MicPermissionStatus> micPermissionStatus = {};
    bool isRecordActionRequired = false;
    bool goBackToPreviousScreen = false;
    QMap<QString, BaseUser> conversationUsers = {};
    QMap<QString, BaseUser> messageCreatorForPersonalNotes = {};
    std::optional<BaseUser> parentMessageCreator = {};
    bool isLocked = true;
    bool isFromShareLink = false;
    bool isFromCreateConversation = false;
    bool isRecordingCompleted = false;
    bool isFromMessageInfo = false;
    bool isFromDiscussionView = false;
    bool isFromLive = false;
    bool isCloseRequested = false;
    RecordingSendOutcomePtr sendOutcome = {};
    QSet<QString> taggedUserIds = {};
    qint64 silentTakeDiscardCount = 0;
    std::optional<QString> silentTakeDiscardedDevice = {};

    bool operator==(const RecordingState&) const = default;

    // An omitted field keeps its value. The four wrapped ones can be cleared with an empty box and
    // the send outcome with a null pointer; the other optional fields can be set but not cleared
    // here.
    struct Changes
    {
        std::optional<RecordingType> recordingType = {};
        std::optional<bool> isRecording = {};
        std::optional<bool> isPaused = {};
        std::optional<bool> isLoading = {};
        std::optional<bool> hasCapturedAudio = {};
        std::optional<bool> isReply = {};
        std::optional<bool> isFromOndrelLink = {};
        std::optional<QList<Message>> messageReplies = {};
        std::optional<QList<Message>> messageWithNotes = {};
        std::optional<QList<AttachmentDataGroup>> attachments = {};
        std::optional<Workspace> workspace = {};
        std::optional<Channel> conversation = {};
        std::optional<Message> parentMessage = {};
        std::optional<Wrapped<PendingMessage>> pendingMessage = {};
        std::optional<Message> message = {};
        std::optional<bool> isWebsocketConnected = {};
        std::optional<bool> isInternetConnected = {};
        std::optional<MyProfile> myProfile = {};
        std::optional<QList<OndrelListener>> listeners = {};
        std::optional<OndrelListener> ondrelLinkListener = {};
        std::optional<bool> isBusinessListening = {};
        std::optional<Wrapped<RecordingAudioInfo>> info = {};
        std::optional<bool> isError = {};
        std::optional<bool> isInterrupted = {};
        std::optional<MicPermissionStatus> micPermissionStatus = {};
        std::optional<bool> isRecordActionRequired = {};
        std::optional<bool> goBackToPreviousScreen = {};
        std::optional<QMap<QString, BaseUser>> conversationUsers = {};
        std::optional<QMap<QString, BaseUser>> messageCreatorForPersonalNotes = {};
        std::optional<Wrapped<BaseUser>> parentMessageCreator = {};
        std::optional<bool> isLocked = {};
        std::optional<bool> isFromShareLink = {};
        std::optional<bool> isFromCreateConversation = {};
        std::optional<bool> isRecordingCompleted = {};
        std::optional<bool> isFromMessageInfo = {};
        std::optional<bool> isFromDiscussionView = {};
        std::optional<bool> isFromLive = {};
        std::optional<bool> isCloseRequested = {};
        std::optional<RecordingSendOutcomePtr> sendOutcome = {};
        std::optional<QSet<QString>> taggedUserIds = {};
        std::optional<qint64> silentTakeDiscardCount = {};
        std::optional<Wrapped<QString>> silentTakeDiscardedDevice = {};
    };
    RecordingState copyWith(const Changes& changes) const;

    // The conversation's name, "" without one.
    QString channelName() const;
    QString workspaceGuid() const;
    QString userId() const;
    // True unless the microphone permission is known to be granted.
    bool shouldShowPermissionDialog() const;
    bool canResumeRecording() const;
    bool canPauseRecording() const;
    bool showButtonLabel() const;
    bool bannerVisible() const;
    bool shouldSkipDeleteDialog() const;
    // The parent's summary, else its transcription; none without a profile or a parent.
    std::optional<QString> parentTopic() const;
    QString userImageUrl() const;
    QString workspaceCreatorName() const;
    std::optional<QColor> workspaceBackgroundColor() const;
    bool shouldShowWorkspaceWatermark() const;
};

} // namespace ondrel
