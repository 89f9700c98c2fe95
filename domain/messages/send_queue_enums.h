#pragma once

#include "domain/core/enum_table.h"

// The enums with which the send queue logs, stores and reports what it does. The names are
// exact: the stores write them and analytics report them.
namespace ondrel {

enum class PendingMessageType { channel, welcome, preRecorded, labeled, voiceMemo };
extern const EnumTable<PendingMessageType, 5> kPendingMessageTypeNames;

// Why a pending message was removed; reported as "delete_reason".
enum class DeleteReason {
    badMessage,
    noData,
    otherAppUsingMic,
    recorderAbandoned,
    recorderBusy,
    recorderFailed,
    recorderStopped,
    recordingRetried,
    recordingSuperseded,
    sendingFinished,
    serverCleanup,
    silentAudio,
    stuckRetired,
    userCanceled,
    userDeleted,
};
extern const EnumTable<DeleteReason, 15> kDeleteReasonNames;

enum class EndStreamReason { recordingFinished, userCompleted, stuckRecovery };
extern const EnumTable<EndStreamReason, 3> kEndStreamReasonNames;

// Why the send loop was started.
enum class SendQueueStartReason {
    appInitialized,
    appResumed,
    internetConnected,
    socketConnected,
    messageAdded,
    packetAdded,
    retry,
    circuitBreakerClosed,
    serverCausedRetry,
    reauthenticated,
};
extern const EnumTable<SendQueueStartReason, 10> kSendQueueStartReasonNames;

enum class StreamingMessageEvent {
    newMessage,
    newPacket,
    newTranscription,
    internetConnected,
    internetDisconnected,
};
extern const EnumTable<StreamingMessageEvent, 5> kStreamingMessageEventNames;

enum class StartAttemptState { inFlight, succeeded, failed, timedOut };
extern const EnumTable<StartAttemptState, 4> kStartAttemptStateNames;

enum class StartMessageFailureKind { timeout, transport, http };
extern const EnumTable<StartMessageFailureKind, 3> kStartMessageFailureKindNames;

enum class StuckMessageReason { allPacketsSent, packetStoreEmpty };
extern const EnumTable<StuckMessageReason, 2> kStuckMessageReasonNames;

enum class SendingStage { startingMessage, streamingPackets, paused };
extern const EnumTable<SendingStage, 3> kSendingStageNames;

} // namespace ondrel
