#include "data/messages/store/message_document_text.h"

#include "data/messages/local_data_sources/local_message_migration_helper.h"
#include "data/messages/mappers/sembast_message_mapper.h"
#include "domain/core/json_utils.h"

#include <QHash>
#include <bitset>
#include <limits>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// The document's keys, as `SembastMessageMapper::toSembast` writes them.
enum class Key : std::uint8_t {
    messageId,
    creatorId,
    messageTs,
    lastUpdatedAt,
    lastHeardAt,
    clientUpdatedAt,
    channelSequence,
    durationMs,
    workspaceId,
    conversationId,
    serverHeardMs,
    clientHeardMs,
    notify,
    status,
    audioDelivery,
    reactionSummary,
    parentMessageId,
    utmData,
    notes,
    name,
    deletedAt,
    isTextMessage,
    wordCloud,
    wordCloudIsTopic,
    audio,
    transcript,
    timeCodes,
    aiSummary,
    language,
    availableLanguages,
    isOriginalLanguage,
    sourceMessageId,
    caughtUpStatus,
    forwardId,
    folderId,
    messageType,
    taggedUserIds,
    // Older content lists: such a document is left to the tree reading.
    legacyContent,
    // Keys whose values the row keeps elsewhere and puts back over the document's.
    fromRow,
    count,
};
constexpr std::size_t kKeyCount = std::size_t(Key::count);

const QHash<QByteArray, Key>& keysByName()
{
    static const QHash<QByteArray, Key> keys = [] {
        const std::pair<const char*, Key> named[] = {
            {"messageId", Key::messageId},
            {"creatorId", Key::creatorId},
            {"messageTs", Key::messageTs},
            {"lastUpdatedAt", Key::lastUpdatedAt},
            {"lastHeardAt", Key::lastHeardAt},
            {"clientUpdatedAt", Key::clientUpdatedAt},
            {"channelSequence", Key::channelSequence},
            {"durationMs", Key::durationMs},
            {"workspaceId", Key::workspaceId},
            {"conversationId", Key::conversationId},
            {"serverHeardMs", Key::serverHeardMs},
            {"clientHeardMs", Key::clientHeardMs},
            {"notify", Key::notify},
            {"status", Key::status},
            {"audioDelivery", Key::audioDelivery},
            {"reactionSummary", Key::reactionSummary},
            {"parentMessageId", Key::parentMessageId},
            {"utmData", Key::utmData},
            {"notes", Key::notes},
            {"name", Key::name},
            {"deletedAt", Key::deletedAt},
            {"isTextMessage", Key::isTextMessage},
            {"wordCloud", Key::wordCloud},
            {"wordCloudIsTopic", Key::wordCloudIsTopic},
            {"audio", Key::audio},
            {"transcript", Key::transcript},
            {"timeCodes", Key::timeCodes},
            {"aiSummary", Key::aiSummary},
            {"language", Key::language},
            {"availableLanguages", Key::availableLanguages},
            {"isOriginalLanguage", Key::isOriginalLanguage},
            {"sourceMessageId", Key::sourceMessageId},
            {"caughtUpStatus", Key::caughtUpStatus},
            {"forwardId", Key::forwardId},
            {"folderId", Key::folderId},
            {"messageType", Key::messageType},
            {"taggedUserIds", Key::taggedUserIds},
            {"textModels", Key::legacyContent},
            {"audioModels", Key::legacyContent},
            {"attachments", Key::fromRow},
            {"labelIds", Key::fromRow},
            {"clientId", Key::fromRow},
        };
        QHash<QByteArray, Key> byName;
        for (const auto& [name, key] : named) {
            byName.insert(QByteArray(name), key);
        }
        return byName;
    }();
    return keys;
}

// Deeper documents are left to the tree reading, which applies its own limit.
constexpr int kMaxDepth = 16;

// The values of the top-level keys as read so far.
struct Fields
{
    std::bitset<kKeyCount> present; // present and not null
    QString messageId, creatorId, workspaceId;
    qint64 messageTs = 0, durationMs = 0, serverHeardMs = 0, clientHeardMs = 0;
    std::optional<qint64> channelSequence;
    std::optional<DateTime> lastUpdatedAt, lastHeardAt, clientUpdatedAt, deletedAt;
    std::optional<QString> conversationId, parentMessageId, utmData, notes, name, wordCloud,
        transcript, aiSummary, language, sourceMessageId, forwardId, folderId, messageType;
    std::optional<bool> notify, isTextMessage, wordCloudIsTopic, isOriginalLanguage;
    std::optional<MessageStatus> status;
    std::optional<AudioDelivery> audioDelivery;
    std::optional<CaughtUpStatus> caughtUpStatus;
    std::optional<QStringList> availableLanguages, taggedUserIds;
    // Nested values read through the tree readers once the text is read.
    json::Json nested = json::Json::object();
};

// Builds the tree of one nested value.
class SubtreeBuilder
{
public:
    bool building() const { return !m_open.empty(); }
    void key(std::string name) { m_key = std::move(name); }
    void value(json::Json value)
    {
        json::Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
        } else {
            parent[m_key] = std::move(value);
        }
    }
    // Opens `container` in the current one, or as the root.
    void open(json::Json container)
    {
        if (m_open.empty()) {
            m_root = std::move(container);
            m_open.push_back(&m_root);
            return;
        }
        json::Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(container));
            m_open.push_back(&parent.back());
        } else {
            json::Json& child = parent[m_key];
            child = std::move(container);
            m_open.push_back(&child);
        }
    }
    // Answers the root once it closed.
    std::optional<json::Json> close()
    {
        m_open.pop_back();
        if (m_open.empty()) {
            return std::move(m_root);
        }
        return std::nullopt;
    }

private:
    json::Json m_root;
    // Pointers stay valid: only the innermost open container grows.
    std::vector<json::Json*> m_open;
    std::string m_key;
};

QString textOf(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The reading, as nlohmann's event interface calls it. Every handler answers false to stop as
// soon as the document is one this reading declines.
class DocumentEvents
{
public:
    using Sax = nlohmann::json;

    explicit DocumentEvents(Fields& fields) : m_fields(fields) {}

    bool null()
    {
        return nestedValue(nullptr) && topValue([&] { return nullValue(); });
    }
    bool boolean(bool value)
    {
        return nestedValue(value) && topValue([&] { return booleanValue(value); });
    }
    bool number_integer(Sax::number_integer_t value)
    {
        return nestedValue(value) && topValue([&] { return integerValue(value); });
    }
    bool number_unsigned(Sax::number_unsigned_t value)
    {
        if (!nestedValue(value)) {
            return false;
        }
        return topValue([&] {
            return value <= std::uint64_t(std::numeric_limits<qint64>::max()) &&
                   integerValue(qint64(value));
        });
    }
    bool number_float(Sax::number_float_t value, const Sax::string_t&)
    {
        // Whole numbers written as reals are left to the tree reading.
        return nestedValue(value) && topValue([&] { return otherValue(); });
    }
    bool string(Sax::string_t& value)
    {
        if (m_builder.building()) {
            m_builder.value(json::Json(std::move(value)));
            return true;
        }
        if (m_skipDepth) {
            return true;
        }
        if (m_inList) {
            m_list.append(textOf(value));
            return true;
        }
        return m_depth == 1 && stringValue(value);
    }
    bool binary(Sax::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(json::Json::object(), false); }
    bool start_array(std::size_t) { return open(json::Json::array(), true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Sax::string_t& name)
    {
        if (m_builder.building()) {
            m_builder.key(std::move(name));
            return true;
        }
        if (m_skipDepth) {
            return true;
        }
        const QHash<QByteArray, Key>& keys = keysByName();
        auto known = keys.constFind(QByteArray::fromRawData(name.data(), qsizetype(name.size())));
        if (known == keys.cend()) {
            m_key = std::nullopt;
            return true;
        }
        // A key given twice (the tree keeps the last value) is left to the tree reading.
        if (*known != Key::fromRow && m_seen.test(std::size_t(*known))) {
            return false;
        }
        m_seen.set(std::size_t(*known));
        m_key = *known;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return false;
    }

private:
    // A scalar inside a nested value being built or skipped; false only for a scalar inside a
    // list of texts.
    template <class T> bool nestedValue(T&& value)
    {
        if (m_builder.building()) {
            m_builder.value(json::Json(std::forward<T>(value)));
        }
        return !m_inList;
    }

    template <class F> bool topValue(F&& read)
    {
        if (m_builder.building() || m_skipDepth) {
            return true;
        }
        return m_depth == 1 && read();
    }

    bool open(json::Json container, bool isArray)
    {
        if (++m_depth > kMaxDepth) {
            return false;
        }
        if (m_depth == 1) {
            return !isArray; // the document is an object
        }
        if (m_builder.building()) {
            m_builder.open(std::move(container));
            return true;
        }
        if (m_skipDepth) {
            return true;
        }
        if (m_inList) {
            return false; // not a list of texts
        }
        // A container as the value of a top-level key.
        if (!m_key) {
            m_skipDepth = m_depth;
            return true;
        }
        switch (*m_key) {
        case Key::reactionSummary:
        case Key::audio:
        case Key::timeCodes:
            m_builder.open(std::move(container));
            return true;
        case Key::availableLanguages:
        case Key::taggedUserIds:
            if (!isArray) {
                return false;
            }
            m_inList = true;
            m_list = {};
            return true;
        case Key::caughtUpStatus:
            m_fields.present.reset(std::size_t(Key::caughtUpStatus));
            m_fields.caughtUpStatus = CaughtUpStatus::none;
            m_skipDepth = m_depth;
            return true;
        case Key::fromRow:
            m_skipDepth = m_depth;
            return true;
        default:
            return false;
        }
    }

    bool close()
    {
        const int depth = m_depth--;
        if (m_builder.building()) {
            if (std::optional<json::Json> root = m_builder.close()) {
                return keepNested(std::move(*root));
            }
            return true;
        }
        if (m_skipDepth) {
            if (depth == m_skipDepth) {
                m_skipDepth = 0;
            }
            return true;
        }
        if (m_inList) {
            m_inList = false;
            if (*m_key == Key::availableLanguages) {
                m_fields.availableLanguages = std::move(m_list);
            } else {
                m_fields.taggedUserIds = std::move(m_list);
            }
            m_fields.present.set(std::size_t(*m_key));
            return true;
        }
        return true; // the document itself
    }

    bool keepNested(json::Json value)
    {
        const char* name = *m_key == Key::audio       ? "audio"
                           : *m_key == Key::timeCodes ? "timeCodes"
                                                      : "reactionSummary";
        m_fields.nested[name] = std::move(value);
        m_fields.present.set(std::size_t(*m_key));
        return true;
    }

    // An absent optional; a required key stays missing.
    bool nullValue()
    {
        if (m_key == Key::caughtUpStatus) {
            m_fields.caughtUpStatus = CaughtUpStatus::none;
        }
        return true;
    }

    bool booleanValue(bool value)
    {
        if (!m_key) {
            return true;
        }
        std::optional<bool>* target = nullptr;
        switch (*m_key) {
        case Key::notify:
            target = &m_fields.notify;
            break;
        case Key::isTextMessage:
            target = &m_fields.isTextMessage;
            break;
        case Key::wordCloudIsTopic:
            target = &m_fields.wordCloudIsTopic;
            break;
        case Key::isOriginalLanguage:
            target = &m_fields.isOriginalLanguage;
            break;
        default:
            return otherValue();
        }
        *target = value;
        m_fields.present.set(std::size_t(*m_key));
        return true;
    }

    bool integerValue(qint64 value)
    {
        if (!m_key) {
            return true;
        }
        switch (*m_key) {
        case Key::messageTs:
            m_fields.messageTs = value;
            break;
        case Key::durationMs:
            m_fields.durationMs = value;
            break;
        case Key::serverHeardMs:
            m_fields.serverHeardMs = value;
            break;
        case Key::clientHeardMs:
            m_fields.clientHeardMs = value;
            break;
        case Key::channelSequence:
            m_fields.channelSequence = value;
            break;
        default:
            return otherValue();
        }
        m_fields.present.set(std::size_t(*m_key));
        return true;
    }

    // A value of a kind the key does not take here: left to the tree reading, except where the
    // reading ignores the value.
    bool otherValue()
    {
        if (!m_key) {
            return true;
        }
        switch (*m_key) {
        case Key::fromRow:
            return true;
        case Key::caughtUpStatus:
            m_fields.present.reset(std::size_t(Key::caughtUpStatus));
            m_fields.caughtUpStatus = CaughtUpStatus::none;
            return true;
        default:
            return false;
        }
    }

    bool stringValue(const std::string& value)
    {
        if (!m_key) {
            return true;
        }
        Fields& f = m_fields;
        auto text = [&](std::optional<QString>& target) {
            target = textOf(value);
            return true;
        };
        auto time = [&](std::optional<DateTime>& target) {
            // The three times of a message are mostly one text.
            if (!m_lastTime || value != m_lastTimeText) {
                m_lastTime = DateTime::tryParse(textOf(value));
                m_lastTimeText = value;
            }
            target = *m_lastTime;
            return target.has_value();
        };
        bool read = true;
        switch (*m_key) {
        case Key::messageId:
            f.messageId = textOf(value);
            break;
        case Key::creatorId:
            f.creatorId = textOf(value);
            break;
        case Key::workspaceId:
            f.workspaceId = textOf(value);
            break;
        case Key::lastUpdatedAt:
            read = time(f.lastUpdatedAt);
            break;
        case Key::lastHeardAt:
            read = time(f.lastHeardAt);
            break;
        case Key::clientUpdatedAt:
            read = time(f.clientUpdatedAt);
            break;
        case Key::deletedAt:
            read = time(f.deletedAt);
            break;
        case Key::conversationId:
            read = text(f.conversationId);
            break;
        case Key::parentMessageId:
            read = text(f.parentMessageId);
            break;
        case Key::utmData:
            read = text(f.utmData);
            break;
        case Key::notes:
            read = text(f.notes);
            break;
        case Key::name:
            read = text(f.name);
            break;
        case Key::wordCloud:
            read = text(f.wordCloud);
            break;
        case Key::transcript:
            read = text(f.transcript);
            break;
        case Key::aiSummary:
            read = text(f.aiSummary);
            break;
        case Key::language:
            read = text(f.language);
            break;
        case Key::sourceMessageId:
            read = text(f.sourceMessageId);
            break;
        case Key::forwardId:
            read = text(f.forwardId);
            break;
        case Key::folderId:
            read = text(f.folderId);
            break;
        case Key::messageType:
            read = text(f.messageType);
            break;
        case Key::status:
            f.status = enumFromText(kMessageStatusNames, textOf(value));
            read = f.status.has_value();
            break;
        case Key::audioDelivery:
            f.audioDelivery = enumFromText(kAudioDeliveryNames, textOf(value));
            read = f.audioDelivery.has_value();
            break;
        case Key::caughtUpStatus:
            f.caughtUpStatus = value == "all"    ? CaughtUpStatus::all
                               : value == "some" ? CaughtUpStatus::some
                                                 : CaughtUpStatus::none;
            break;
        case Key::fromRow:
            return true;
        default:
            return false; // a text where the key takes another kind
        }
        if (read) {
            f.present.set(std::size_t(*m_key));
        }
        return read;
    }

    Fields& m_fields;
    SubtreeBuilder m_builder;
    int m_depth = 0;
    // The depth of the container being skipped; 0: none.
    int m_skipDepth = 0;
    bool m_inList = false;
    QStringList m_list;
    std::optional<Key> m_key;
    std::bitset<kKeyCount> m_seen;
    // The last date-time text read, and what it read as.
    std::string m_lastTimeText;
    std::optional<std::optional<DateTime>> m_lastTime;
};

bool has(const Fields& f, Key key)
{
    return f.present.test(std::size_t(key));
}

} // namespace

std::optional<Message> MessageDocumentText::read(std::string_view document, RowParts parts)
{
    Fields f;
    DocumentEvents events(f);
    if (!nlohmann::json::sax_parse(document.data(), document.data() + document.size(), &events)) {
        return std::nullopt;
    }
    for (Key required : {Key::messageId, Key::creatorId, Key::messageTs, Key::lastUpdatedAt,
                         Key::durationMs, Key::workspaceId, Key::serverHeardMs, Key::clientHeardMs,
                         Key::notify, Key::audioDelivery}) {
        if (!has(f, required)) {
            return std::nullopt;
        }
    }
    // The nested values, through the same readers as the tree reading.
    Result<QList<UserReaction>> reactions =
        LocalMessageMigrationHelper::reactionSummaryFromData(f.nested);
    if (!reactions) {
        return std::nullopt;
    }
    json::JsonReader r(f.nested, QStringLiteral("message record"));
    std::optional<MessageAudio> audio =
        r.optRecord<MessageAudio>("audio", &SembastMessageMapper::audioFromSembast);
    QList<TranscriptionTimeCodes> timeCodes =
        r.recordList<TranscriptionTimeCodes>("timeCodes", &TranscriptionTimeCodes::fromJson);
    if (!r.ok()) {
        return std::nullopt;
    }
    std::optional<UtmData> utmData;
    if (f.utmData) {
        Result<UtmData> data = UtmData::fromJson(f.utmData->toUtf8());
        if (!data) {
            return std::nullopt;
        }
        utmData = std::move(*data);
    }
    std::optional<MessageType> type;
    if (f.messageType) {
        type = enumFromText(kMessageTypeNames, *f.messageType);
        if (!type) {
            return std::nullopt;
        }
    } else {
        type = LocalMessageMigrationHelper::messageTypeFromLabel(parts.labelIds);
    }
    const DateTime lastUpdatedAt = *f.lastUpdatedAt;
    return Message{
        .messageId = std::move(f.messageId),
        .creatorId = std::move(f.creatorId),
        .messageTs = f.messageTs,
        .lastUpdatedAt = lastUpdatedAt,
        .durationMs = f.durationMs,
        .workspaceGuid = std::move(f.workspaceId),
        .conversationId = std::move(f.conversationId),
        .serverHeardMs = f.serverHeardMs,
        .clientHeardMs = f.clientHeardMs,
        .notify = f.notify,
        // A record written before statuses were stored is a deleted message.
        .status = f.status.value_or(MessageStatus::deleted),
        .audioDelivery = *f.audioDelivery,
        .parentMessageId = std::move(f.parentMessageId),
        .reactionSummary = std::move(*reactions),
        .utmData = std::move(utmData),
        .attachments = std::move(parts.attachments),
        .notes = std::move(f.notes),
        .name = std::move(f.name),
        .deletedAt = f.deletedAt,
        .isTextMessage = f.isTextMessage.value_or(false),
        .audio = std::move(audio),
        .transcript = std::move(f.transcript),
        .timeCodes = std::move(timeCodes),
        .aiSummary = std::move(f.aiSummary),
        .language = std::move(f.language),
        .availableLanguages = f.availableLanguages.value_or(QStringList{}),
        .isOriginalLanguage = f.isOriginalLanguage.value_or(true),
        .labelIds = std::move(parts.labelIds),
        .sourceMessageId = std::move(f.sourceMessageId),
        .caughtUpStatus = f.caughtUpStatus.value_or(CaughtUpStatus::none),
        .forwardId = std::move(f.forwardId),
        .lastHeardAt = f.lastHeardAt.value_or(lastUpdatedAt),
        .channelSequence = f.channelSequence.value_or(0),
        .clientUpdatedAt = f.clientUpdatedAt.value_or(lastUpdatedAt),
        .folderId = std::move(f.folderId),
        .type = type,
        .taggedUserIds = f.taggedUserIds.value_or(QStringList{}),
        .clientId = std::move(parts.clientId),
        .wordCloud = std::move(f.wordCloud),
        .wordCloudIsTopic = f.wordCloudIsTopic.value_or(false),
        .hasUserState = true,
    };
}

} // namespace ondrel
