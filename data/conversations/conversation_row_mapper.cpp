#include "data/conversations/conversation_row_mapper.h"

#include "data/conversations/avatar_mapper.h"
#include "data/conversations/conversation_mapping_failure.h"
#include "domain/users/settings_mapper.h"

#include <QHash>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::SqlValue;

QString jsonText(const json::Json& value)
{
    return QString::fromUtf8(json::dump(value));
}

// Decodes a JSON column; `what` names it in the failure.
Result<json::Json> decodeColumn(const QString& text, const char* what)
{
    auto parsed = json::parse(text.toUtf8());
    if (!parsed) {
        return conversationMappingFailure(
            QStringLiteral("%1 is not valid JSON: %2")
                .arg(QString::fromLatin1(what), parsed.error().message));
    }
    return std::move(*parsed);
}

template <typename T>
Result<std::optional<QList<T>>> listColumn(const std::optional<QString>& column, const char* what)
{
    if (!column) {
        return std::optional<QList<T>>();
    }
    auto decoded = decodeColumn(*column, what);
    if (!decoded) {
        return failure(decoded.error());
    }
    if (!decoded->is_array()) {
        return conversationMappingFailure(
            QStringLiteral("%1 is not a JSON array").arg(QString::fromLatin1(what)));
    }
    QList<T> out;
    for (const json::Json& element : *decoded) {
        if (!element.is_object()) {
            return conversationMappingFailure(
                QStringLiteral("an element of %1 is not an object").arg(QString::fromLatin1(what)));
        }
        auto read = T::fromJson(element);
        if (!read) {
            return failure(read.error());
        }
        out.append(std::move(*read));
    }
    return std::optional<QList<T>>(std::move(out));
}

template <typename T> std::optional<QString> listText(const std::optional<QList<T>>& list)
{
    if (!list) {
        return std::nullopt;
    }
    json::Json out = json::Json::array();
    for (const T& item : *list) {
        out.push_back(item.toJson());
    }
    return jsonText(out);
}

std::optional<qint64> millisecondsOf(const std::optional<DateTime>& time)
{
    return time ? std::optional<qint64>(time->millisecondsSinceEpoch()) : std::nullopt;
}

std::optional<DateTime> localTimeOf(std::optional<qint64> milliseconds)
{
    return milliseconds
               ? std::optional<DateTime>(DateTime::fromMillisecondsSinceEpoch(*milliseconds))
               : std::nullopt;
}

} // namespace

ConversationType conversationTypeFromString(const std::optional<QString>& text)
{
    if (!text) {
        return ConversationType::namedConversation;
    }
    return enumFromText(kConversationTypeNames, *text)
        .value_or(ConversationType::namedConversation);
}

ConversationVisibility conversationVisibilityFromString(const std::optional<QString>& text)
{
    if (!text) {
        return ConversationVisibility::public_;
    }
    return enumFromText(kConversationVisibilityNames, *text)
        .value_or(ConversationVisibility::public_);
}

ConversationRow ConversationRow::withClientLastUpdated(qint64 milliseconds) const
{
    ConversationRow copy = *this;
    copy.clientLastUpdated = milliseconds;
    return copy;
}

const QString& ConversationRow::selectColumns()
{
    static const QString columns = QStringLiteral(
        "id, workspace_id, channel_name, channel_description, image_url, is_favorite, unread_cnt, "
        "last_updated_ts, client_last_updated, last_heard_ts, created_ts, deleted_ts, type, kind, "
        "visibility, dm_hash, retention_days, last_time_visited_ts, sort_order, "
        "engagement_percentage, max_sequence_number, default_role, seen_seq, active_member, "
        "avatars_json, attachments_json, settings_json, meetings_json");
    return columns;
}

sqlite::Companion ConversationRow::toCompanion() const
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    std::vector<SqlValue> values{id,
                                 workspaceId,
                                 channelName,
                                 channelDescription,
                                 imageUrl,
                                 isFavorite,
                                 unreadCnt,
                                 lastUpdatedTs,
                                 clientLastUpdated,
                                 lastHeardTs,
                                 createdTs,
                                 deletedTs,
                                 type,
                                 kind,
                                 visibility,
                                 dmHash,
                                 retentionDays,
                                 lastTimeVisitedTs,
                                 sortOrder,
                                 engagementPercentage,
                                 maxSequenceNumber,
                                 defaultRole,
                                 seenSeq,
                                 activeMember,
                                 avatarsJson,
                                 attachmentsJson,
                                 settingsJson,
                                 meetingsJson};
    return sqlite::Companion::ofColumns(names, std::move(values));
}

sqlite::SqlResult<ConversationRow> ConversationRow::fromSqlRow(const sqlite::Row& row)
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    auto columns = sqlite::PositionalRow::of(row, names, QStringLiteral("conversations"));
    if (!columns) {
        return std::unexpected(columns.error());
    }
    auto integer = [&](int i) { return columns->integer(i); };
    auto text = [&](int i) { return columns->text(i); };
    auto optInteger = [&](int i) { return columns->optInteger(i); };
    auto rowText = [&](int i) { return columns->optText(i); };
    return columns->finish(ConversationRow{
        .id = text(0),
        .workspaceId = text(1),
        .channelName = rowText(2),
        .channelDescription = rowText(3),
        .imageUrl = rowText(4),
        .isFavorite = integer(5) != 0,
        .unreadCnt = integer(6),
        .lastUpdatedTs = integer(7),
        .clientLastUpdated = integer(8),
        .lastHeardTs = optInteger(9),
        .createdTs = integer(10),
        .deletedTs = optInteger(11),
        .type = text(12),
        .kind = text(13),
        .visibility = rowText(14),
        .dmHash = rowText(15),
        .retentionDays = optInteger(16),
        .lastTimeVisitedTs = optInteger(17),
        .sortOrder = optInteger(18),
        .engagementPercentage = optInteger(19),
        .maxSequenceNumber = integer(20),
        .defaultRole = rowText(21),
        .seenSeq = optInteger(22),
        .activeMember = optInteger(23) ? std::optional<bool>(*optInteger(23) != 0) : std::nullopt,
        .avatarsJson = rowText(24),
        .attachmentsJson = rowText(25),
        .settingsJson = rowText(26),
        .meetingsJson = rowText(27),
    });
}

sqlite::Companion CollaboratorRow::toCompanion() const
{
    sqlite::Companion companion;
    companion.set(QStringLiteral("conversation_id"), conversationId)
        .set(QStringLiteral("user_guid"), userGuid)
        .set(QStringLiteral("role_cd"), roleCd)
        .set(QStringLiteral("status"), status)
        .set(QStringLiteral("first_accessed_at"), firstAccessedAt)
        .set(QStringLiteral("position"), position);
    return companion;
}

const QString& CollaboratorRow::selectColumns()
{
    static const QString columns =
        QStringLiteral("conversation_id, user_guid, role_cd, status, first_accessed_at, position");
    return columns;
}

sqlite::SqlResult<CollaboratorRow> CollaboratorRow::fromSqlRow(const sqlite::Row& row)
{
    if (row.columnCount() < 6 || row.value(0).isNull() || row.value(1).isNull() ||
        row.value(2).isNull() || row.value(3).isNull()) {
        return std::unexpected(
            sqlite::SqliteError::mapping(QStringLiteral("a collaborator row lacks a column")));
    }
    return CollaboratorRow{.conversationId = row.value(0).toText().value_or(QString()),
                           .userGuid = row.value(1).toText().value_or(QString()),
                           .roleCd = row.value(2).toText().value_or(QString()),
                           .status = row.value(3).toText().value_or(QString()),
                           .firstAccessedAt = row.value(4).toInteger(),
                           .position = row.value(5).toInteger().value_or(0)};
}

const QString& SourceRow::selectColumns()
{
    static const QString columns = QStringLiteral("row_id, conversation_id, type, value");
    return columns;
}

sqlite::SqlResult<SourceRow> SourceRow::fromSqlRow(const sqlite::Row& row)
{
    if (row.columnCount() < 4 || row.value(1).isNull() || row.value(2).isNull() ||
        row.value(3).isNull()) {
        return std::unexpected(
            sqlite::SqliteError::mapping(QStringLiteral("a source row lacks a column")));
    }
    return SourceRow{.rowId = row.value(0).toInteger().value_or(0),
                     .conversationId = row.value(1).toText().value_or(QString()),
                     .type = row.value(2).toText().value_or(QString()),
                     .value = row.value(3).toText().value_or(QString())};
}

qint64 ConversationRowMapper::seenSeqOf(std::optional<qint64> stored, qint64 maxSequenceNumber)
{
    if (stored) {
        return *stored;
    }
    return maxSequenceNumber >= 1 ? maxSequenceNumber - 1 : 0;
}

Result<Channel> ConversationRowMapper::fromRow(const ConversationRow& row,
                                               const std::vector<CollaboratorRow>& collaborators,
                                               const std::vector<SourceRow>& sources)
{
    std::optional<AvatarLayout> avatars;
    if (row.avatarsJson) {
        auto decoded = decodeColumn(*row.avatarsJson, "avatars_json");
        if (!decoded) {
            return failure(decoded.error());
        }
        auto layout = AvatarMapper::fromSembastAvatarLayout(*decoded);
        if (!layout) {
            return failure(layout.error());
        }
        avatars = std::move(*layout);
    }
    auto attachments = listColumn<Attachment>(row.attachmentsJson, "attachments_json");
    if (!attachments) {
        return failure(attachments.error());
    }
    auto meetings = listColumn<Meeting>(row.meetingsJson, "meetings_json");
    if (!meetings) {
        return failure(meetings.error());
    }
    SettingsMap settings;
    if (row.settingsJson) {
        auto decoded = decodeColumn(*row.settingsJson, "settings_json");
        if (!decoded) {
            return failure(decoded.error());
        }
        if (!decoded->is_object()) {
            return conversationMappingFailure(QStringLiteral("settings_json is not an object"));
        }
        auto read = SettingsMapper::fromSembast(*decoded);
        if (!read) {
            return failure(read.error());
        }
        settings = std::move(*read);
    }
    QList<Collaborator> members;
    members.reserve(qsizetype(collaborators.size()));
    for (const CollaboratorRow& collaborator : collaborators) {
        members.append(Collaborator{
            .userGuid = collaborator.userGuid,
            .roleCd = collaboratorRoleFromString(collaborator.roleCd),
            .firstAccessedAt = localTimeOf(collaborator.firstAccessedAt),
            .status = enumFromText(kCollaboratorStatusNames, collaborator.status)
                          .value_or(CollaboratorStatus::active),
        });
    }
    QList<DerivedConversationSource> derivedFrom;
    derivedFrom.reserve(qsizetype(sources.size()));
    for (const SourceRow& source : sources) {
        derivedFrom.append(DerivedConversationSource{
            .type = enumFromText(kDerviedConversationSourceTypeNames, source.type)
                        .value_or(DerviedConversationSourceType::unknown),
            .value = source.value});
    }
    std::optional<Role> defaultRole;
    if (row.defaultRole) {
        defaultRole = enumFromText(kRoleNames, *row.defaultRole);
    }
    return Channel{
        .workspaceGuid = row.workspaceId,
        .channelGuid = row.id,
        .channelName = row.channelName,
        .channelDescription = row.channelDescription,
        .imageUrl = row.imageUrl,
        .isFavorite = row.isFavorite,
        .unreadCnt = row.unreadCnt,
        .lastUpdatedTs = row.lastUpdatedTs,
        .clientLastUpdated = DateTime::fromMillisecondsSinceEpoch(row.clientLastUpdated),
        .lastHeardTs = row.lastHeardTs,
        .createdTs = row.createdTs,
        .deletedTs = row.deletedTs,
        .avatars = std::move(avatars),
        .collaborators = std::move(members),
        .attachments = std::move(*attachments),
        .settings = std::move(settings),
        .type = conversationTypeFromString(row.type),
        .meetings = std::move(*meetings),
        .visibility = row.visibility ? std::optional<ConversationVisibility>(
                                           conversationVisibilityFromString(row.visibility))
                                     : std::nullopt,
        .dmHash = row.dmHash,
        .retentionDays = row.retentionDays,
        .lastTimeVisitedTs = row.lastTimeVisitedTs,
        .sortOrder = localTimeOf(row.sortOrder),
        .engagementPercentage = row.engagementPercentage,
        .maxSequenceNumber = row.maxSequenceNumber,
        .defaultRole = defaultRole,
        .kind = conversationKindFromString(row.kind),
        .sources = std::move(derivedFrom),
        .seenSeq = seenSeqOf(row.seenSeq, row.maxSequenceNumber),
    };
}

ConversationRow ConversationRowMapper::toDataRow(const Channel& channel, const QString& memberId)
{
    bool active = false;
    for (const Collaborator& collaborator : channel.collaborators) {
        active = active || (collaborator.userGuid == memberId &&
                            collaborator.status == CollaboratorStatus::active);
    }
    return toDataRow(channel, std::optional<bool>(active));
}

ConversationRow ConversationRowMapper::toDataRow(const Channel& channel,
                                                 std::optional<bool> activeMember)
{
    return ConversationRow{
        .id = channel.channelGuid,
        .workspaceId = channel.workspaceGuid,
        .channelName = channel.channelName,
        .channelDescription = channel.channelDescription,
        .imageUrl = channel.imageUrl,
        .isFavorite = channel.isFavorite,
        .unreadCnt = channel.unreadCnt,
        .lastUpdatedTs = channel.lastUpdatedTs,
        .clientLastUpdated = channel.clientLastUpdated.millisecondsSinceEpoch(),
        .lastHeardTs = channel.lastHeardTs,
        .createdTs = channel.createdTs,
        .deletedTs = channel.deletedTs,
        .type = enumToText(kConversationTypeNames, channel.type),
        .kind = enumToText(kConversationKindNames, channel.kind),
        .visibility = channel.visibility ? std::optional<QString>(enumToText(
                                               kConversationVisibilityNames, *channel.visibility))
                                         : std::nullopt,
        .dmHash = channel.dmHash,
        .retentionDays = channel.retentionDays,
        .lastTimeVisitedTs = channel.lastTimeVisitedTs,
        .sortOrder = millisecondsOf(channel.sortOrder),
        .engagementPercentage = channel.engagementPercentage,
        .maxSequenceNumber = channel.maxSequenceNumber,
        .defaultRole = channel.defaultRole
                           ? std::optional<QString>(enumToText(kRoleNames, *channel.defaultRole))
                           : std::nullopt,
        .seenSeq = channel.seenSeq,
        .activeMember = activeMember,
        .avatarsJson = channel.avatars ? std::optional<QString>(jsonText(
                                             AvatarMapper::toSembastAvatarLayout(channel.avatars)))
                                       : std::nullopt,
        .attachmentsJson = listText(channel.attachments),
        .settingsJson = jsonText(SettingsMapper::toSembast(channel.settings)),
        .meetingsJson = listText(channel.meetings),
    };
}

std::vector<qsizetype>
ConversationRowMapper::storedCollaboratorIndices(const QList<Collaborator>& collaborators)
{
    QHash<QString, qsizetype> last;
    last.reserve(collaborators.size());
    bool repeated = false;
    for (qsizetype i = 0; i < collaborators.size(); ++i) {
        auto found = last.find(collaborators[i].userGuid);
        if (found != last.end()) {
            repeated = true;
            found.value() = i;
        } else {
            last.insert(collaborators[i].userGuid, i);
        }
    }
    std::vector<qsizetype> indices;
    indices.reserve(std::size_t(last.size()));
    if (!repeated) {
        for (qsizetype i = 0; i < collaborators.size(); ++i) {
            indices.push_back(i);
        }
        return indices;
    }
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        indices.push_back(it.value());
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

QList<Collaborator>
ConversationRowMapper::storedCollaboratorForm(const QList<Collaborator>& collaborators)
{
    const std::vector<qsizetype> indices = storedCollaboratorIndices(collaborators);
    QList<Collaborator> stored;
    stored.reserve(qsizetype(indices.size()));
    for (qsizetype i : indices) {
        // The first access as a read gives it back: whole milliseconds, local time.
        Collaborator kept = collaborators[i];
        kept.firstAccessedAt = localTimeOf(millisecondsOf(kept.firstAccessedAt));
        stored.append(std::move(kept));
    }
    return stored;
}

std::vector<CollaboratorRow> ConversationRowMapper::collaboratorRows(const Channel& channel)
{
    std::vector<CollaboratorRow> rows;
    for (qsizetype i : storedCollaboratorIndices(channel.collaborators)) {
        const Collaborator& collaborator = channel.collaborators[i];
        rows.push_back(CollaboratorRow{
            .conversationId = channel.channelGuid,
            .userGuid = collaborator.userGuid,
            .roleCd = enumToText(kCollaboratorRoleTexts, collaborator.roleCd),
            .status = enumToText(kCollaboratorStatusNames, collaborator.status),
            .firstAccessedAt = millisecondsOf(collaborator.firstAccessedAt),
            .position = i,
        });
    }
    return rows;
}

std::vector<sqlite::Companion> ConversationRowMapper::sourceRows(const Channel& channel)
{
    std::vector<sqlite::Companion> rows;
    for (const DerivedConversationSource& source : channel.sources) {
        sqlite::Companion row;
        row.set(QStringLiteral("conversation_id"), channel.channelGuid)
            .set(QStringLiteral("type"),
                 enumToText(kDerviedConversationSourceTypeNames, source.type))
            .set(QStringLiteral("value"), source.value);
        rows.push_back(std::move(row));
    }
    return rows;
}

ConversationListEntry ConversationRowMapper::listEntryFromQueryRow(const sqlite::Row& row)
{
    const qint64 maxSequence = row.integer(u"max_sequence_number").value_or(0);
    const std::optional<qint64> activeMember = row.integer(u"active_member");
    return ConversationListEntry{
        .id = row.text(u"id").value_or(QString()),
        .workspaceId = row.text(u"workspace_id").value_or(QString()),
        .name = row.text(u"channel_name"),
        .sortOrder = row.integer(u"sort_order"),
        .lastUpdatedTs = row.integer(u"last_updated_ts").value_or(0),
        .unreadCount = row.integer(u"unread_cnt").value_or(0),
        .isFavorite = row.integer(u"is_favorite").value_or(0) != 0,
        .type = conversationTypeFromString(row.text(u"type")),
        .kind = conversationKindFromString(row.text(u"kind").value_or(QString())),
        .activeMember = activeMember ? std::optional<bool>(*activeMember != 0) : std::nullopt,
        .seenSeq = seenSeqOf(row.integer(u"seen_seq"), maxSequence),
        .maxSequenceNumber = maxSequence,
    };
}

} // namespace ondrel
