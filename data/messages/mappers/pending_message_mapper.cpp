#include "data/messages/mappers/pending_message_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// An old record's enumeration by exact value name; anything else (other text, another kind,
// nothing) is none, for the caller's fallback.
template <class E, std::size_t N>
std::optional<E> pendingEnum(const json::JsonReader& r, const char* key,
                             const EnumTable<E, N>& table)
{
    const json::Json* stored = r.find(key);
    if (!stored || !stored->is_string()) {
        return std::nullopt;
    }
    return enumFromText(table, json::toQString(*stored));
}

} // namespace

Result<PendingMessage> PendingMessageMapper::fromSembast(const json::Json& record)
{
    json::JsonReader r(record, QStringLiteral("pending message record"));
    PendingMessage m{
        .createdAt = r.optDateTime("createdAt"),
        .type =
            pendingEnum(r, "type", kPendingMessageTypeNames).value_or(PendingMessageType::channel),
        .workspaceGuid = r.string("workspaceGuid"),
        .channelGuid = r.optString("channelGuid").value_or(QString()),
        .parentMessageGuid = r.optString("parentMessageGuid"),
        .forPhoneTxt = r.optString("forPhoneTxt"),
        .duration = r.optInteger("duration").value_or(0),
        .status = pendingEnum(r, "status", kMessageStatusNames).value_or(MessageStatus::queued),
        .filePath = r.optString("filePath"),
        .uniqueMessageId = r.string("uniqueMessageId"),
        .transcriptionText = r.optString("transcriptionText"),
        .isPartialTranscription = r.optBoolean("isPartialTranscription").value_or(false),
        .transcriptionTimeCodes = r.recordList<TranscriptionTimeCodes>(
            "transcriptionTimeCodes", &TranscriptionTimeCodes::fromJson),
        .isPrerecordedMessage = r.optBoolean("isPrerecordedMessage").value_or(false),
        .messageName = r.optString("messageName"),
        .isTextMessage = r.optBoolean("isTextMessage").value_or(false),
        .releaseDate = r.optDateTime("releaseDate"),
        .isVoicemail = r.optBoolean("isVoicemail").value_or(false),
        .serverGuid = r.optString("serverGuid"),
        .messageData = r.optRecord<MessageData>("messageData", &fromSembastMessageData),
        .sendAttempts = r.optInteger("sendAttempts").value_or(0),
        .totalPackets = r.optInteger("totalPackets").value_or(0),
        .packetsSent = r.optInteger("packetsSent").value_or(0),
        .streamKey = r.optString("streamKey"),
        .audioDelivery =
            pendingEnum(r, "audioDelivery", kAudioDeliveryNames).value_or(AudioDelivery::streaming),
        .label = r.optString("label"),
        .streamFinished = r.boolean("streamFinished"),
        .completedAt = r.optDateTime("completedAt"),
        .minimumRetryTime = r.optDateTime("minimumRetryTime"),
        .userGuid = r.optString("userGuid").value_or(QString()),
        .folderId = r.optString("folderId"),
        .taggedUserIds = r.optStringList("taggedUserIds").value_or(QStringList{}),
        .endStreamReason = pendingEnum(r, "endStreamReason", kEndStreamReasonNames),
    };
    return r.finish(std::move(m));
}

Result<MessageData> PendingMessageMapper::fromSembastMessageData(const json::Json& map)
{
    return MessageData::fromJson(map);
}

} // namespace ondrel
