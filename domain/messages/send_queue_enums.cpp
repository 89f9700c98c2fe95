#include "domain/messages/send_queue_enums.h"

namespace ondrel {

const EnumTable<PendingMessageType, 5> kPendingMessageTypeNames{{
    {PendingMessageType::channel, "channel"},
    {PendingMessageType::welcome, "welcome"},
    {PendingMessageType::preRecorded, "preRecorded"},
    {PendingMessageType::labeled, "labeled"},
    {PendingMessageType::voiceMemo, "voiceMemo"},
}};

const EnumTable<DeleteReason, 15> kDeleteReasonNames{{
    {DeleteReason::badMessage, "badMessage"},
    {DeleteReason::noData, "noData"},
    {DeleteReason::otherAppUsingMic, "otherAppUsingMic"},
    {DeleteReason::recorderAbandoned, "recorderAbandoned"},
    {DeleteReason::recorderBusy, "recorderBusy"},
    {DeleteReason::recorderFailed, "recorderFailed"},
    {DeleteReason::recorderStopped, "recorderStopped"},
    {DeleteReason::recordingRetried, "recordingRetried"},
    {DeleteReason::recordingSuperseded, "recordingSuperseded"},
    {DeleteReason::sendingFinished, "sendingFinished"},
    {DeleteReason::serverCleanup, "serverCleanup"},
    {DeleteReason::silentAudio, "silentAudio"},
    {DeleteReason::stuckRetired, "stuckRetired"},
    {DeleteReason::userCanceled, "userCanceled"},
    {DeleteReason::userDeleted, "userDeleted"},
}};

const EnumTable<EndStreamReason, 3> kEndStreamReasonNames{{
    {EndStreamReason::recordingFinished, "recordingFinished"},
    {EndStreamReason::userCompleted, "userCompleted"},
    {EndStreamReason::stuckRecovery, "stuckRecovery"},
}};

const EnumTable<SendQueueStartReason, 10> kSendQueueStartReasonNames{{
    {SendQueueStartReason::appInitialized, "appInitialized"},
    {SendQueueStartReason::appResumed, "appResumed"},
    {SendQueueStartReason::internetConnected, "internetConnected"},
    {SendQueueStartReason::socketConnected, "socketConnected"},
    {SendQueueStartReason::messageAdded, "messageAdded"},
    {SendQueueStartReason::packetAdded, "packetAdded"},
    {SendQueueStartReason::retry, "retry"},
    {SendQueueStartReason::circuitBreakerClosed, "circuitBreakerClosed"},
    {SendQueueStartReason::serverCausedRetry, "serverCausedRetry"},
    {SendQueueStartReason::reauthenticated, "reauthenticated"},
}};

const EnumTable<StreamingMessageEvent, 5> kStreamingMessageEventNames{{
    {StreamingMessageEvent::newMessage, "newMessage"},
    {StreamingMessageEvent::newPacket, "newPacket"},
    {StreamingMessageEvent::newTranscription, "newTranscription"},
    {StreamingMessageEvent::internetConnected, "internetConnected"},
    {StreamingMessageEvent::internetDisconnected, "internetDisconnected"},
}};

const EnumTable<StartAttemptState, 4> kStartAttemptStateNames{{
    {StartAttemptState::inFlight, "inFlight"},
    {StartAttemptState::succeeded, "succeeded"},
    {StartAttemptState::failed, "failed"},
    {StartAttemptState::timedOut, "timedOut"},
}};

const EnumTable<StartMessageFailureKind, 3> kStartMessageFailureKindNames{{
    {StartMessageFailureKind::timeout, "timeout"},
    {StartMessageFailureKind::transport, "transport"},
    {StartMessageFailureKind::http, "http"},
}};

const EnumTable<StuckMessageReason, 2> kStuckMessageReasonNames{{
    {StuckMessageReason::allPacketsSent, "allPacketsSent"},
    {StuckMessageReason::packetStoreEmpty, "packetStoreEmpty"},
}};

const EnumTable<SendingStage, 3> kSendingStageNames{{
    {SendingStage::startingMessage, "startingMessage"},
    {SendingStage::streamingPackets, "streamingPackets"},
    {SendingStage::paused, "paused"},
}};

} // namespace ondrel
