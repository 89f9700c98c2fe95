#pragma once

#include "domain/conversations/channel.h"
#include "domain/conversations/conversation_list_entry.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/row.h"

#include <optional>
#include <vector>

namespace ondrel {

// The exact, case-sensitive name of a conversation type; any other text (none included) is
// `namedConversation`. Shared by the answer mappers and the stored rows.
ConversationType conversationTypeFromString(const std::optional<QString>& text);
// The exact name of a visibility ("public", "private", "workspace"); anything else is `public_`.
ConversationVisibility conversationVisibilityFromString(const std::optional<QString>& text);

// One row of "conversations", column for column. Times are whole milliseconds since the epoch.
struct ConversationRow
{
    QString id = {};
    QString workspaceId = {};
    std::optional<QString> channelName = {};
    std::optional<QString> channelDescription = {};
    std::optional<QString> imageUrl = {};
    bool isFavorite = false;
    qint64 unreadCnt = 0;
    qint64 lastUpdatedTs = 0;
    qint64 clientLastUpdated = 0;
    std::optional<qint64> lastHeardTs = {};
    qint64 createdTs = 0;
    std::optional<qint64> deletedTs = {};
    QString type = {};
    QString kind = {};
    std::optional<QString> visibility = {};
    std::optional<QString> dmHash = {};
    std::optional<qint64> retentionDays = {};
    std::optional<qint64> lastTimeVisitedTs = {};
    std::optional<qint64> sortOrder = {};
    std::optional<qint64> engagementPercentage = {};
    qint64 maxSequenceNumber = 0;
    std::optional<QString> defaultRole = {};
    std::optional<qint64> seenSeq = {};
    std::optional<bool> activeMember = {};
    std::optional<QString> avatarsJson = {};
    std::optional<QString> attachmentsJson = {};
    std::optional<QString> settingsJson = {};
    std::optional<QString> meetingsJson = {};

    // The same row with another client time (a change of that time alone is no change).
    ConversationRow withClientLastUpdated(qint64 milliseconds) const;
    // Every column present, empty ones as NULL.
    sqlite::Companion toCompanion() const;

    // "id, workspace_id, ..., meetings_json": the select list `fromSqlRow` reads.
    static const QString& selectColumns();
    static constexpr int kColumnCount = 28;
    // A row read with `selectColumns()` first; a NULL in a NOT NULL column fails, naming it.
    static sqlite::SqlResult<ConversationRow> fromSqlRow(const sqlite::Row& row);

    bool operator==(const ConversationRow&) const = default;
};

// One row of "conversation_collaborators".
struct CollaboratorRow
{
    QString conversationId = {};
    QString userGuid = {};
    QString roleCd = {};
    QString status = {};
    std::optional<qint64> firstAccessedAt = {};
    qint64 position = 0;

    sqlite::Companion toCompanion() const;
    static const QString& selectColumns();
    static sqlite::SqlResult<CollaboratorRow> fromSqlRow(const sqlite::Row& row);

    bool operator==(const CollaboratorRow&) const = default;
};

// One row of "conversation_sources"; the row id is SQLite's and never reused.
struct SourceRow
{
    qint64 rowId = 0;
    QString conversationId = {};
    QString type = {};
    QString value = {};

    static const QString& selectColumns();
    static sqlite::SqlResult<SourceRow> fromSqlRow(const sqlite::Row& row);

    bool operator==(const SourceRow&) const = default;
};

// Between a `Channel` and its conversation row, collaborator rows and source rows. Enum values
// are stored as their names, times as milliseconds, the four nested values as compact JSON with a
// fixed key order (so writing the same record twice gives the same text, which the store compares
// to skip unchanged rows). Pure conversions.
class ConversationRowMapper
{
public:
    // `collaborators` in position order, `sources` in row-id order. Fails when a JSON column
    // cannot be read; enum texts never fail (they take their fallbacks).
    static Result<Channel> fromRow(const ConversationRow& row,
                                   const std::vector<CollaboratorRow>& collaborators,
                                   const std::vector<SourceRow>& sources);
    // The row with active_member true when some active collaborator is `memberId`.
    static ConversationRow toDataRow(const Channel& channel, const QString& memberId);
    static ConversationRow toDataRow(const Channel& channel, std::optional<bool> activeMember);
    // One row per stored index of the collaborators, in ascending index order (the position).
    static std::vector<CollaboratorRow> collaboratorRows(const Channel& channel);
    // One insert per source, in order; the row id is left to SQLite.
    static std::vector<sqlite::Companion> sourceRows(const Channel& channel);
    // The list as the database keeps it and a read gives it back: one entry per user, the last
    // occurrence, in order, first accesses in whole milliseconds of local time.
    static QList<Collaborator> storedCollaboratorForm(const QList<Collaborator>& collaborators);
    // 0..n-1 without repeats; otherwise the index of each user's last occurrence, ascending.
    static std::vector<qsizetype>
    storedCollaboratorIndices(const QList<Collaborator>& collaborators);
    // A row of a list query (the list-entry columns, by name).
    static ConversationListEntry listEntryFromQueryRow(const sqlite::Row& row);
    // A stored seen_seq, or the one before the newest message when none is stored.
    static qint64 seenSeqOf(std::optional<qint64> stored, qint64 maxSequenceNumber);
};

} // namespace ondrel
