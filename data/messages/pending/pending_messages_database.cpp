#include "data/messages/pending/pending_messages_database.h"

#include "data/core/open_drift_store.h"
#include "domain/core/json_utils.h"
#include "platform/sqlite/schema_change_policy.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace pending_messages_db {

namespace {

using sqlite::ColumnDecl;
using sqlite::Migrator;
using sqlite::SqlResult;

SqlResult<void> addIfMissing(Migrator& migrator, const char* name)
{
    const auto* declared = table().column(QString::fromLatin1(name));
    return sqlite::addColumnIfMissing(migrator, table(), *declared);
}

SqlResult<void> upgrade(Migrator& migrator, int from, int)
{
    if (from < 2) {
        if (auto added = addIfMissing(migrator, "end_stream_reason"); !added) {
            return added;
        }
    }
    if (from < 3) {
        for (const char* name : {"start_attempt_state", "last_start_status_code"}) {
            if (auto added = addIfMissing(migrator, name); !added) {
                return added;
            }
        }
        // A message that tried to start and never got a server id: a failed start.
        auto marked = migrator.execute(QStringLiteral(
            "UPDATE pending_messages SET start_attempt_state = 'failed' WHERE start_attempt_state "
            "IS NULL AND server_guid IS NULL AND send_attempts > 0"));
        if (!marked) {
            return std::unexpected(marked.error());
        }
    }
    return {};
}

} // namespace

QString tableName()
{
    return QStringLiteral("pending_messages");
}

const sqlite::TableDecl& table()
{
    static const sqlite::TableDecl declared{
        tableName(),
        {
            ColumnDecl::of("unique_message_id", "TEXT NOT NULL PRIMARY KEY"),
            ColumnDecl::of("workspace_guid", "TEXT NOT NULL"),
            ColumnDecl::of("channel_guid", "TEXT NULL"),
            ColumnDecl::of("folder_id", "TEXT NULL"),
            ColumnDecl::of("parent_message_guid", "TEXT NULL"),
            ColumnDecl::of("for_phone_txt", "TEXT NULL"),
            ColumnDecl::of("duration", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("status", "TEXT NOT NULL"),
            ColumnDecl::of("file_path", "TEXT NULL"),
            ColumnDecl::of("transcription_text", "TEXT NULL"),
            ColumnDecl::flag("is_partial_transcription", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("transcription_time_codes_json", "TEXT NULL"),
            ColumnDecl::flag("is_prerecorded_message", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("pre_attachments_json", "TEXT NULL"),
            ColumnDecl::of("message_name", "TEXT NULL"),
            ColumnDecl::flag("is_text_message", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("release_date_ms", "INTEGER NULL"),
            ColumnDecl::of("type", "TEXT NOT NULL"),
            ColumnDecl::flag("is_voicemail", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("server_guid", "TEXT NULL"),
            ColumnDecl::of("utm_data_json", "TEXT NULL"),
            ColumnDecl::of("send_attempts", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("total_packets", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("packets_sent", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("stream_key", "TEXT NULL"),
            ColumnDecl::of("created_at_ms", "INTEGER NULL"),
            ColumnDecl::of("audio_delivery", "TEXT NOT NULL"),
            ColumnDecl::of("label", "TEXT NULL"),
            ColumnDecl::flag("stream_finished", "INTEGER NOT NULL"),
            ColumnDecl::of("completed_at_ms", "INTEGER NULL"),
            ColumnDecl::of("minimum_retry_time_ms", "INTEGER NULL"),
            ColumnDecl::of("user_guid", "TEXT NOT NULL DEFAULT ''"),
            ColumnDecl::of("tagged_user_ids_json", "TEXT NULL"),
            ColumnDecl::of("end_stream_reason", "TEXT NULL"),
            ColumnDecl::of("start_attempt_state", "TEXT NULL"),
            ColumnDecl::of("last_start_status_code", "INTEGER NULL"),
        },
        {},
        false};
    return declared;
}

sqlite::Schema schema()
{
    return sqlite::Schema{
        .version = kSchemaVersion,
        .entities = {table(),
                     sqlite::IndexDecl{QStringLiteral("idx_pending_messages_status"),
                                       QStringLiteral("CREATE INDEX idx_pending_messages_status ON "
                                                      "pending_messages (status)")}}};
}

DriftStoreSteps steps()
{
    DriftStoreSteps steps;
    steps.upgrade = &upgrade;
    return steps;
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(DriftStore::pendingMessages, DriftStoreOpenOptions{.folder = folder,
                                                                             .schema = schema(),
                                                                             .steps = steps(),
                                                                             .updateRules = {},
                                                                             .clock = clock});
}

} // namespace pending_messages_db

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> decodeJson(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    auto parsed = json::parse(text->toUtf8());
    if (!parsed) {
        return std::nullopt;
    }
    return *parsed;
}

std::optional<Json> decodeJsonList(const std::optional<QString>& text)
{
    auto value = decodeJson(text);
    if (!value || !value->is_array()) {
        return std::nullopt;
    }
    return value;
}

QStringList decodeStringList(const std::optional<QString>& text)
{
    QStringList list;
    if (auto value = decodeJsonList(text)) {
        for (const auto& item : *value) {
            if (item.is_string()) {
                list.append(json::toQString(item));
            }
        }
    }
    return list;
}

QList<TranscriptionTimeCodes> decodeTimeCodes(const std::optional<QString>& text)
{
    QList<TranscriptionTimeCodes> codes;
    if (auto value = decodeJsonList(text)) {
        for (const auto& item : *value) {
            if (!item.is_object()) {
                continue;
            }
            // An element without both numbers is skipped (this system always writes both).
            if (auto code = TranscriptionTimeCodes::fromJson(item)) {
                codes.append(*code);
            }
        }
    }
    return codes;
}

std::optional<MessageData> decodeUtmData(const std::optional<QString>& text)
{
    auto value = decodeJson(text);
    if (!value || !value->is_object()) {
        return std::nullopt;
    }
    const auto textOf = [&](const char* key) -> std::optional<QString> {
        auto it = value->find(key);
        if (it == value->end() || !it->is_string()) {
            return std::nullopt;
        }
        return json::toQString(*it);
    };
    return MessageData{.utmSource = textOf("utmSource"),
                       .utmMedium = textOf("utmMedium"),
                       .utmCampaign = textOf("utmCampaign"),
                       .utmTerm = textOf("utmTerm"),
                       .utmContent = textOf("utmContent")};
}

std::optional<DateTime> dateFrom(std::optional<qint64> milliseconds)
{
    if (!milliseconds) {
        return std::nullopt;
    }
    return DateTime::fromMillisecondsSinceEpoch(*milliseconds);
}

sqlite::SqlValue encodeStringList(const QStringList& list)
{
    if (list.isEmpty()) {
        return {};
    }
    Json array = Json::array();
    for (const QString& item : list) {
        array.push_back(json::fromQString(item));
    }
    return QString::fromStdString(array.dump());
}

sqlite::SqlValue encodeTimeCodes(const QList<TranscriptionTimeCodes>& codes)
{
    if (codes.isEmpty()) {
        return {};
    }
    Json array = Json::array();
    for (const auto& code : codes) {
        Json object = Json::object();
        json::put(object, "words", code.words);
        json::put(object, "startMs", code.startMs);
        json::put(object, "endMs", code.endMs);
        array.push_back(std::move(object));
    }
    return QString::fromStdString(array.dump());
}

sqlite::SqlValue encodeUtmData(const std::optional<MessageData>& data)
{
    if (!data) {
        return {};
    }
    return QString::fromStdString(data->toJson().dump());
}

sqlite::SqlValue timeValue(const std::optional<DateTime>& time)
{
    if (!time) {
        return {};
    }
    return PendingMessageRowMapper::millisecondsOf(*time);
}

template <class E, std::size_t N>
std::optional<E> enumOf(const sqlite::Row& row, QStringView column, const EnumTable<E, N>& table)
{
    auto text = row.text(column);
    return text ? enumFromText(table, *text) : std::nullopt;
}

// The stored name of an enum value that may be absent (NULL).
template <class E, std::size_t N>
sqlite::SqlValue nullableEnumText(const EnumTable<E, N>& table, const std::optional<E>& value)
{
    return value ? sqlite::SqlValue(enumToText(table, *value)) : sqlite::SqlValue();
}

Json textOrNull(const std::optional<QString>& text)
{
    return text ? json::fromQString(*text) : Json(nullptr);
}

Json isoOrNull(std::optional<qint64> milliseconds)
{
    auto time = dateFrom(milliseconds);
    return time ? json::fromQString(time->toIso8601String()) : Json(nullptr);
}

Json integerOrNull(std::optional<qint64> value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json stringArray(const std::optional<QString>& text)
{
    Json array = Json::array();
    for (const QString& item : decodeStringList(text)) {
        array.push_back(json::fromQString(item));
    }
    return array;
}

} // namespace

qint64 PendingMessageRowMapper::millisecondsOf(const DateTime& time)
{
    const qint64 micros = time.microsecondsSinceEpoch();
    return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

sqlite::SqlResult<PendingMessage> PendingMessageRowMapper::fromRow(const sqlite::Row& row)
{
    auto id = row.requireText(u"unique_message_id");
    if (!id) {
        return std::unexpected(id.error());
    }
    auto workspace = row.requireText(u"workspace_guid");
    if (!workspace) {
        return std::unexpected(workspace.error());
    }
    const auto flag = [&](QStringView column) -> std::optional<bool> {
        return row.integer(column).value_or(0) != 0;
    };
    return PendingMessage{
        .createdAt = dateFrom(row.integer(u"created_at_ms")),
        .type =
            enumOf(row, u"type", kPendingMessageTypeNames).value_or(PendingMessageType::channel),
        .workspaceGuid = *workspace,
        .channelGuid = row.text(u"channel_guid").value_or(QString()),
        .parentMessageGuid = row.text(u"parent_message_guid"),
        .forPhoneTxt = row.text(u"for_phone_txt"),
        .duration = row.integer(u"duration").value_or(0),
        .status = enumOf(row, u"status", kMessageStatusNames).value_or(MessageStatus::queued),
        .filePath = row.text(u"file_path"),
        .uniqueMessageId = *id,
        .transcriptionText = row.text(u"transcription_text"),
        .isPartialTranscription = flag(u"is_partial_transcription"),
        .transcriptionTimeCodes = decodeTimeCodes(row.text(u"transcription_time_codes_json")),
        .isPrerecordedMessage = flag(u"is_prerecorded_message"),
        .messageName = row.text(u"message_name"),
        .isTextMessage = flag(u"is_text_message"),
        .releaseDate = dateFrom(row.integer(u"release_date_ms")),
        .isVoicemail = flag(u"is_voicemail"),
        .serverGuid = row.text(u"server_guid"),
        .messageData = decodeUtmData(row.text(u"utm_data_json")),
        .sendAttempts = row.integer(u"send_attempts").value_or(0),
        .totalPackets = row.integer(u"total_packets").value_or(0),
        .packetsSent = row.integer(u"packets_sent").value_or(0),
        .streamKey = row.text(u"stream_key"),
        .audioDelivery =
            enumOf(row, u"audio_delivery", kAudioDeliveryNames).value_or(AudioDelivery::streaming),
        .label = row.text(u"label"),
        .streamFinished = flag(u"stream_finished"),
        .completedAt = dateFrom(row.integer(u"completed_at_ms")),
        .minimumRetryTime = dateFrom(row.integer(u"minimum_retry_time_ms")),
        .userGuid = row.text(u"user_guid").value_or(QString()),
        .folderId = row.text(u"folder_id"),
        .taggedUserIds = decodeStringList(row.text(u"tagged_user_ids_json")),
        .endStreamReason = enumOf(row, u"end_stream_reason", kEndStreamReasonNames),
        .startAttemptState = enumOf(row, u"start_attempt_state", kStartAttemptStateNames),
        .lastStartStatusCode = row.integer(u"last_start_status_code"),
    };
}

sqlite::SqlResult<QList<PendingMessage>> PendingMessageRowMapper::fromRows(const sqlite::Rows& rows)
{
    QList<PendingMessage> messages;
    messages.reserve(qsizetype(rows.size()));
    for (const auto& row : rows) {
        auto message = fromRow(row);
        if (!message) {
            return std::unexpected(message.error());
        }
        messages.append(std::move(*message));
    }
    return messages;
}

sqlite::Companion PendingMessageRowMapper::toCompanion(const PendingMessage& m)
{
    const auto orNull = [](const QString& text) -> sqlite::SqlValue {
        return text.isEmpty() ? sqlite::SqlValue() : sqlite::SqlValue(text);
    };
    sqlite::Companion c;
    c.set(QStringLiteral("unique_message_id"), m.uniqueMessageId)
        .set(QStringLiteral("workspace_guid"), m.workspaceGuid)
        .set(QStringLiteral("channel_guid"), orNull(m.channelGuid))
        .set(QStringLiteral("folder_id"), m.folderId)
        .set(QStringLiteral("parent_message_guid"), m.parentMessageGuid)
        .set(QStringLiteral("for_phone_txt"), m.forPhoneTxt)
        .set(QStringLiteral("duration"), m.duration)
        .set(QStringLiteral("status"), enumToText(kMessageStatusNames, m.status))
        .set(QStringLiteral("file_path"), m.filePath)
        .set(QStringLiteral("transcription_text"), m.transcriptionText)
        .set(QStringLiteral("is_partial_transcription"), m.isPartialTranscription.value_or(false))
        .set(QStringLiteral("transcription_time_codes_json"),
             encodeTimeCodes(m.transcriptionTimeCodes))
        .set(QStringLiteral("is_prerecorded_message"), m.isPrerecordedMessage.value_or(false))
        .set(QStringLiteral("message_name"), m.messageName)
        .set(QStringLiteral("is_text_message"), m.isTextMessage.value_or(false))
        .set(QStringLiteral("release_date_ms"), timeValue(m.releaseDate))
        .set(QStringLiteral("type"), enumToText(kPendingMessageTypeNames, m.type))
        .set(QStringLiteral("is_voicemail"), m.isVoicemail.value_or(false))
        .set(QStringLiteral("server_guid"), m.serverGuid)
        .set(QStringLiteral("utm_data_json"), encodeUtmData(m.messageData))
        .set(QStringLiteral("send_attempts"), m.sendAttempts)
        .set(QStringLiteral("total_packets"), m.totalPackets)
        .set(QStringLiteral("packets_sent"), m.packetsSent)
        .set(QStringLiteral("stream_key"), m.streamKey)
        .set(QStringLiteral("created_at_ms"), timeValue(m.createdAt))
        .set(QStringLiteral("audio_delivery"), enumToText(kAudioDeliveryNames, m.audioDelivery))
        .set(QStringLiteral("label"), m.label)
        .set(QStringLiteral("stream_finished"), m.streamFinished.value_or(false))
        .set(QStringLiteral("completed_at_ms"), timeValue(m.completedAt))
        .set(QStringLiteral("minimum_retry_time_ms"), timeValue(m.minimumRetryTime))
        .set(QStringLiteral("user_guid"), m.userGuid)
        .set(QStringLiteral("tagged_user_ids_json"), encodeStringList(m.taggedUserIds))
        .set(QStringLiteral("end_stream_reason"),
             nullableEnumText(kEndStreamReasonNames, m.endStreamReason))
        .set(QStringLiteral("start_attempt_state"),
             nullableEnumText(kStartAttemptStateNames, m.startAttemptState))
        .set(QStringLiteral("last_start_status_code"), m.lastStartStatusCode);
    return c;
}

Json PendingMessageRowMapper::storageMapFromRow(const sqlite::Row& row)
{
    const auto flag = [&](QStringView column) { return row.integer(column).value_or(0) != 0; };
    Json map = Json::object();
    map["workspaceGuid"] = textOrNull(row.text(u"workspace_guid"));
    map["channelGuid"] = textOrNull(row.text(u"channel_guid"));
    map["forPhoneTxt"] = textOrNull(row.text(u"for_phone_txt"));
    map["duration"] = integerOrNull(row.integer(u"duration"));
    map["parentMessageGuid"] = textOrNull(row.text(u"parent_message_guid"));
    map["filePath"] = textOrNull(row.text(u"file_path"));
    map["transcriptionText"] = textOrNull(row.text(u"transcription_text"));
    map["uniqueMessageId"] = textOrNull(row.text(u"unique_message_id"));
    map["isPartialTranscription"] = flag(u"is_partial_transcription");
    auto codes = decodeJsonList(row.text(u"transcription_time_codes_json"));
    map["transcriptionTimeCodes"] = codes ? *codes : Json(nullptr);
    map["isPrerecordedMessage"] = flag(u"is_prerecorded_message");
    map["preAttachments"] = stringArray(row.text(u"pre_attachments_json"));
    map["messageName"] = textOrNull(row.text(u"message_name"));
    map["isTextMessage"] = flag(u"is_text_message");
    map["releaseDate"] = isoOrNull(row.integer(u"release_date_ms"));
    map["type"] = textOrNull(row.text(u"type"));
    map["isVoicemail"] = flag(u"is_voicemail");
    map["status"] = textOrNull(row.text(u"status"));
    map["serverGuid"] = textOrNull(row.text(u"server_guid"));
    auto utm = decodeJson(row.text(u"utm_data_json"));
    map["messageData"] = utm ? *utm : Json(nullptr);
    map["sendAttempts"] = integerOrNull(row.integer(u"send_attempts"));
    map["totalPackets"] = integerOrNull(row.integer(u"total_packets"));
    map["packetsSent"] = integerOrNull(row.integer(u"packets_sent"));
    map["streamKey"] = textOrNull(row.text(u"stream_key"));
    map["createdAt"] = isoOrNull(row.integer(u"created_at_ms"));
    map["audioDelivery"] = textOrNull(row.text(u"audio_delivery"));
    map["label"] = textOrNull(row.text(u"label"));
    map["streamFinished"] = flag(u"stream_finished");
    map["completedAt"] = isoOrNull(row.integer(u"completed_at_ms"));
    map["minimumRetryTime"] = isoOrNull(row.integer(u"minimum_retry_time_ms"));
    map["folderId"] = textOrNull(row.text(u"folder_id"));
    map["userGuid"] = textOrNull(row.text(u"user_guid"));
    map["taggedUserIds"] = stringArray(row.text(u"tagged_user_ids_json"));
    map["endStreamReason"] = textOrNull(row.text(u"end_stream_reason"));
    map["startAttemptState"] = textOrNull(row.text(u"start_attempt_state"));
    map["lastStartStatusCode"] = integerOrNull(row.integer(u"last_start_status_code"));
    return map;
}

} // namespace ondrel
