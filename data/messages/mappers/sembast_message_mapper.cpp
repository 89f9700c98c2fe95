#include "data/messages/mappers/sembast_message_mapper.h"

#include "data/messages/local_data_sources/local_message_migration_helper.h"
#include "data/messages/mappers/mapping_failure.h"
#include "data/preferences/document_store/waveform_codec.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

QList<double> storedWaveform(const json::Json* stored)
{
    if (!stored) {
        return {};
    }
    const std::vector<double> points =
        WaveformCodec::decodeStored(*stored).value_or(std::vector<double>{});
    return QList<double>(points.begin(), points.end());
}

json::Json timeCodesToJson(const QList<TranscriptionTimeCodes>& codes)
{
    return json::recordListToJson(codes);
}

Result<AudioEntry> legacyAudioEntry(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("audio model"));
    AudioEntry entry{.url = r.optString("url").value_or(QString()),
                     .format = r.optString("format"),
                     .streaming = r.optBoolean("streaming").value_or(false),
                     .languageId = r.optString("languageId").value_or(QString()),
                     .durationMs = r.optInteger("durationMs").value_or(0),
                     .waveformPercentages = storedWaveform(r.find("waveformPercentages")),
                     .isOriginalAudio = r.optBoolean("isOriginalAudio").value_or(false)};
    return r.finish(std::move(entry));
}

TextEntryKind legacyTextKind(const std::optional<QString>& type)
{
    if (type) {
        const std::optional<TextEntryKind> kind = enumFromText(kTextEntryKindNames, *type);
        if (kind) {
            return *kind;
        }
    }
    return TextEntryKind::transcript;
}

Result<TextEntry> legacyTextEntry(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("text model"));
    const json::Json* type = r.find("type");
    TextEntry entry{
        .kind = legacyTextKind(type && type->is_string() ? std::optional(json::toQString(*type))
                                                         : std::nullopt),
        .languageId = r.optString("languageId").value_or(QString()),
        .value = r.optString("value").value_or(QString()),
        .timecodes =
            r.recordList<TranscriptionTimeCodes>("timecodes", &TranscriptionTimeCodes::fromJson)};
    return r.finish(std::move(entry));
}

bool isPresent(const json::Json& record, const char* key)
{
    const auto it = record.find(key);
    return it != record.end() && !it->is_null();
}

// The seven content fields of a current record, each from its own key.
CollapsedContent storedContent(json::JsonReader& r)
{
    CollapsedContent content{
        .audio = r.optRecord<MessageAudio>("audio", &SembastMessageMapper::audioFromSembast),
        .transcript = r.optString("transcript"),
        .timeCodes =
            r.recordList<TranscriptionTimeCodes>("timeCodes", &TranscriptionTimeCodes::fromJson),
        .aiSummary = r.optString("aiSummary"),
        .language = r.optString("language"),
        .availableLanguages = r.optStringList("availableLanguages").value_or(QStringList{}),
        .isOriginalLanguage = r.optBoolean("isOriginalLanguage").value_or(true),
    };
    return content;
}

std::optional<CaughtUpStatus> caughtUpOf(const json::Json* stored)
{
    if (stored && stored->is_string()) {
        const QString text = json::toQString(*stored);
        if (text == QLatin1String("all")) {
            return CaughtUpStatus::all;
        }
        if (text == QLatin1String("some")) {
            return CaughtUpStatus::some;
        }
    }
    return CaughtUpStatus::none;
}

std::optional<UtmData> utmDataOf(json::JsonReader& r)
{
    const std::optional<QString> text = r.optString("utmData");
    if (!text) {
        return std::nullopt;
    }
    Result<UtmData> data = UtmData::fromJson(text->toUtf8());
    if (!data) {
        r.fail(QStringLiteral("\"utmData\" is not campaign data: %1").arg(data.error().message));
        return std::nullopt;
    }
    return *data;
}

std::optional<QList<Attachment>> attachmentsOf(json::JsonReader& r)
{
    if (!r.has("attachments")) {
        return std::nullopt;
    }
    return r.recordList<Attachment>("attachments", &Attachment::fromJson);
}

} // namespace

Result<json::Json> SembastMessageMapper::toSembast(const Message& m)
{
    const char* missing = !m.lastUpdatedAt     ? "lastUpdatedAt"
                          : !m.lastHeardAt     ? "lastHeardAt"
                          : !m.clientUpdatedAt ? "clientUpdatedAt"
                          : !m.workspaceGuid   ? "workspaceId"
                          : !m.notify          ? "notify"
                                               : nullptr;
    if (missing) {
        return failure(mappingFailure(QStringLiteral("Invalid message record"),
                                      QStringLiteral("message %1 has no \"%2\" to store")
                                          .arg(m.messageId, QString::fromUtf8(missing))));
    }
    json::Json out = json::object();
    json::put(out, "messageId", m.messageId);
    json::put(out, "creatorId", m.creatorId);
    json::put(out, "messageTs", m.messageTs);
    json::put(out, "lastUpdatedAt", m.lastUpdatedAt);
    json::put(out, "lastHeardAt", m.lastHeardAt);
    json::put(out, "clientUpdatedAt", m.clientUpdatedAt);
    json::put(out, "channelSequence", m.channelSequence);
    json::put(out, "durationMs", m.durationMs);
    json::put(out, "workspaceId", m.workspaceGuid);
    json::put(out, "conversationId", m.conversationId);
    json::put(out, "serverHeardMs", m.serverHeardMs);
    json::put(out, "clientHeardMs", m.clientHeardMs);
    json::put(out, "notify", m.notify);
    json::putEnum(out, "status", kMessageStatusNames, m.status);
    json::putEnum(out, "audioDelivery", kAudioDeliveryNames, m.audioDelivery);
    json::put(out, "reactionSummary", json::recordListToJson(m.reactionSummary));
    json::put(out, "parentMessageId", m.parentMessageId);
    json::put(out, "utmData",
              m.utmData ? std::optional(QString::fromUtf8(m.utmData->toJson())) : std::nullopt);
    json::put(out, "attachments",
              m.attachments ? json::recordListToJson(*m.attachments) : json::Json());
    json::put(out, "notes", m.notes);
    json::put(out, "name", m.name);
    json::put(out, "deletedAt", m.deletedAt);
    json::put(out, "isTextMessage", m.isTextMessage);
    json::put(out, "wordCloud", m.wordCloud);
    json::put(out, "wordCloudIsTopic", m.wordCloudIsTopic);
    json::put(out, "audio", m.audio ? audioToSembast(*m.audio) : json::Json());
    json::put(out, "transcript", m.transcript);
    json::put(out, "timeCodes", timeCodesToJson(m.timeCodes));
    json::put(out, "aiSummary", m.aiSummary);
    json::put(out, "language", m.language);
    json::put(out, "availableLanguages", m.availableLanguages);
    json::put(out, "isOriginalLanguage", m.isOriginalLanguage);
    json::put(out, "labelIds", m.labelIds);
    json::put(out, "sourceMessageId", m.sourceMessageId);
    json::put(out, "caughtUpStatus",
              m.caughtUpStatus ? std::optional(enumToText(kCaughtUpStatusNames, *m.caughtUpStatus))
                               : std::nullopt);
    json::put(out, "forwardId", m.forwardId);
    json::put(out, "folderId", m.folderId);
    json::put(out, "messageType",
              m.type ? std::optional(enumToText(kMessageTypeNames, *m.type)) : std::nullopt);
    json::put(out, "taggedUserIds", m.taggedUserIds);
    json::put(out, "clientId", m.clientId);
    return out;
}

Result<Message> SembastMessageMapper::mapFromJson(const json::Json& record)
{
    json::JsonReader r(record, QStringLiteral("message record"));
    if (!r.ok()) {
        return failure(*r.error());
    }
    // A record written before statuses were stored is a deleted message.
    const MessageStatus status =
        r.has("status") ? r.enumValue("status", kMessageStatusNames) : MessageStatus::deleted;
    const AudioDelivery delivery = r.enumValue("audioDelivery", kAudioDeliveryNames);
    Result<QList<UserReaction>> reactions =
        LocalMessageMigrationHelper::reactionSummaryFromData(record);
    if (!reactions) {
        return failure(reactions.error());
    }
    const DateTime lastUpdatedAt = r.dateTime("lastUpdatedAt");
    Result<std::optional<MessageType>> type =
        LocalMessageMigrationHelper::messageTypeFromData(record);
    if (!type) {
        return failure(type.error());
    }

    CollapsedContent content;
    const bool legacy = !isPresent(record, "transcript") && !isPresent(record, "audio") &&
                        (isPresent(record, "textModels") || isPresent(record, "audioModels"));
    if (legacy) {
        Result<CollapsedContent> rebuilt = legacyContent(record);
        if (!rebuilt) {
            return failure(rebuilt.error());
        }
        content = std::move(*rebuilt);
    } else {
        content = storedContent(r);
    }

    Message m{
        .messageId = r.string("messageId"),
        .creatorId = r.string("creatorId"),
        .messageTs = r.integer("messageTs"),
        .lastUpdatedAt = lastUpdatedAt,
        .durationMs = r.integer("durationMs"),
        .workspaceGuid = r.string("workspaceId"),
        .conversationId = r.optString("conversationId"),
        .serverHeardMs = r.integer("serverHeardMs"),
        .clientHeardMs = r.integer("clientHeardMs"),
        .notify = r.boolean("notify"),
        .status = status,
        .audioDelivery = delivery,
        .parentMessageId = r.optString("parentMessageId"),
        .reactionSummary = std::move(*reactions),
        .utmData = utmDataOf(r),
        .attachments = attachmentsOf(r),
        .notes = r.optString("notes"),
        .name = r.optString("name"),
        .deletedAt = r.optDateTime("deletedAt"),
        .isTextMessage = r.optBoolean("isTextMessage").value_or(false),
        .audio = std::move(content.audio),
        .transcript = std::move(content.transcript),
        .timeCodes = std::move(content.timeCodes),
        .aiSummary = std::move(content.aiSummary),
        .language = std::move(content.language),
        .availableLanguages = std::move(content.availableLanguages),
        .isOriginalLanguage = content.isOriginalLanguage,
        .labelIds = r.optStringList("labelIds").value_or(QStringList{}),
        .sourceMessageId = r.optString("sourceMessageId"),
        .caughtUpStatus = caughtUpOf(r.find("caughtUpStatus")),
        .forwardId = r.optString("forwardId"),
        .lastHeardAt = r.optDateTime("lastHeardAt").value_or(lastUpdatedAt),
        .channelSequence = r.optInteger("channelSequence").value_or(0),
        .clientUpdatedAt = r.optDateTime("clientUpdatedAt").value_or(lastUpdatedAt),
        .folderId = r.optString("folderId"),
        .type = *type,
        .taggedUserIds = r.optStringList("taggedUserIds").value_or(QStringList{}),
        .clientId = r.optString("clientId"),
        .wordCloud = r.optString("wordCloud"),
        .wordCloudIsTopic = r.optBoolean("wordCloudIsTopic").value_or(false),
        .hasUserState = true,
    };
    return r.finish(std::move(m));
}

json::Json SembastMessageMapper::audioToSembast(const MessageAudio& audio)
{
    json::Json map = audio.toJson();
    const std::vector<double> points(audio.waveformPercentages.begin(),
                                     audio.waveformPercentages.end());
    map["waveformPercentages"] = WaveformCodec::encode(points).toStdString();
    return map;
}

Result<MessageAudio> SembastMessageMapper::audioFromSembast(const json::Json& map)
{
    if (!map.is_object()) {
        return failure(mappingFailure(QStringLiteral("Invalid message record"),
                                      QStringLiteral("\"audio\" is not a map")));
    }
    json::Json copy = map;
    json::Json waveform = json::Json::array();
    const auto stored = map.find("waveformPercentages");
    for (double level : storedWaveform(stored == map.end() ? nullptr : &*stored)) {
        waveform.push_back(level);
    }
    copy["waveformPercentages"] = std::move(waveform);
    return MessageAudio::fromJson(copy);
}

Result<CollapsedContent> SembastMessageMapper::legacyContent(const json::Json& record)
{
    json::JsonReader r(record, QStringLiteral("message record"));
    const QList<AudioEntry> audio = r.recordList<AudioEntry>("audioModels", &legacyAudioEntry);
    const QList<TextEntry> texts = r.recordList<TextEntry>("textModels", &legacyTextEntry);
    if (!r.ok()) {
        return failure(*r.error());
    }
    return MessageContentCollapse::collapse(audio, texts);
}

} // namespace ondrel
