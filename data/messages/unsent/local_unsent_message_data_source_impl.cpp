#include "data/messages/unsent/local_unsent_message_data_source_impl.h"

#include "data/core/sqlite_error_cause.h"
#include "data/messages/unsent/insert_rows.h"
#include "data/messages/unsent/unsent_messages_database.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "platform/sqlite/companion.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

QString jsonTypeName(const docstore::Json& value)
{
    return QString::fromLatin1(value.type_name());
}

} // namespace

LocalUnsentMessageDataSourceImpl::LocalUnsentMessageDataSourceImpl(Deps deps)
    : m_database(std::move(deps.database)), m_legacyDatabase(std::move(deps.legacyDatabase)),
      m_logger(LoggerFactory::getLogger(QStringLiteral("LocalUnsentMessageDataSourceImpl")))
{}

QCoro::Task<void> LocalUnsentMessageDataSourceImpl::requireLegacyDrained()
{
    if (m_drained) {
        co_return;
    }
    auto self = shared_from_this();
    if (m_move) {
        Completer<VoidResult> running = *m_move;
        co_await running.future();
        co_return;
    }
    Completer<VoidResult> move;
    m_move = move;
    VoidResult outcome = co_await moveLegacy();
    if (outcome) {
        if (!m_drained) {
            m_move.reset(); // the next operation tries again
        }
        m_logger->e(QStringLiteral("Moving the legacy drafts failed; they stay where they are and "
                                   "the next call retries"),
                    {.cause = *outcome});
    } else {
        m_drained = true;
        m_move.reset();
    }
    move.complete(outcome);
}

QCoro::Task<VoidResult> LocalUnsentMessageDataSourceImpl::moveLegacy()
{
    if (!m_legacyDatabase) {
        co_return std::nullopt;
    }
    docstore::DocumentDatabase legacy = *m_legacyDatabase;
    auto records = co_await legacy.getAll(legacyStoreName());
    if (!records) {
        co_return toOndrelError(records.error());
    }
    if (records->empty()) {
        co_return std::nullopt;
    }
    std::vector<sqlite::BoundStatement> inserts;
    for (const docstore::Record& record : *records) {
        const docstore::Json& value = record.json();
        std::optional<QString> text;
        if (value.is_object()) {
            if (auto found = value.find("text"); found != value.end() && !found->is_null()) {
                if (found->is_string()) {
                    text = QString::fromStdString(found->get<std::string>());
                } else {
                    m_logger->w(QStringLiteral("Unsent message ") + record.key +
                                QStringLiteral(" had a non-string text (") + jsonTypeName(*found) +
                                QStringLiteral("); migrating it as empty"));
                }
            }
        }
        auto insert =
            sqlite::insertStatement(unsent_messages_db::table(),
                                    sqlite::Companion()
                                        .set(QStringLiteral("id"), record.key)
                                        .set(QStringLiteral("draft_text"), sqlite::SqlValue(text)),
                                    sqlite::InsertMode::InsertOrIgnore);
        if (!insert) {
            co_return ondrelErrorFromSqlite(insert.error());
        }
        inserts.push_back(std::move(*insert));
    }
    auto written =
        co_await insertRows(m_database, std::move(inserts), unsent_messages_db::tableName());
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    m_logger->i(QStringLiteral("Moved %1 legacy drafts into unsent_messages").arg(*written));
    // A store without records is gone.
    auto dropped = co_await legacy.clear(legacyStoreName());
    if (!dropped) {
        co_return toOndrelError(dropped.error());
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalUnsentMessageDataSourceImpl::upsert(UnsentMessage message)
{
    co_await requireLegacyDrained();
    auto statement = sqlite::insertStatement(
        unsent_messages_db::table(),
        sqlite::Companion()
            .set(QStringLiteral("id"), message.id)
            .set(QStringLiteral("draft_text"), sqlite::SqlValue(message.text)),
        sqlite::InsertMode::Upsert);
    if (!statement) {
        co_return ondrelErrorFromSqlite(statement.error());
    }
    auto written = co_await m_database->execute(statement->sql, statement->values,
                                                sqlite::writesTo(unsent_messages_db::tableName()));
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<std::optional<UnsentMessage>>> LocalUnsentMessageDataSourceImpl::read(QString id)
{
    co_await requireLegacyDrained();
    std::vector<sqlite::SqlValue> key{id};
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT id, draft_text FROM unsent_messages WHERE id = ?"), std::move(key));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    if (!*row) {
        co_return std::optional<UnsentMessage>();
    }
    co_return std::optional<UnsentMessage>(
        UnsentMessage{.id = (*row)->text(u"id").value_or(id), .text = (*row)->text(u"draft_text")});
}

QCoro::Task<VoidResult> LocalUnsentMessageDataSourceImpl::remove(QString id)
{
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    co_await requireLegacyDrained();
    if (!m_drained && m_legacyDatabase) {
        // So a later successful move cannot bring the draft back.
        auto removed = co_await m_legacyDatabase->remove(legacyStoreName(), id);
        if (!removed) {
            m_logger->e(QStringLiteral("Failed to delete the legacy draft"),
                        {.cause = toOndrelError(removed.error())});
        }
    }
    std::vector<sqlite::SqlValue> key{id};
    auto deleted = co_await m_database->execute(
        QStringLiteral("DELETE FROM unsent_messages WHERE id = ?"), std::move(key),
        sqlite::writesTo(unsent_messages_db::tableName(), sqlite::UpdateKind::Delete));
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    co_return std::nullopt;
}

QCoro::Task<void> LocalUnsentMessageDataSourceImpl::clear()
{
    auto self = shared_from_this();
    m_drained = true; // no later move imports legacy drafts
    if (m_move) {
        Completer<VoidResult> running = *m_move;
        if (VoidResult failed = co_await running.future()) {
            m_logger->e(QStringLiteral("Failed to finish the in-flight draft migration"),
                        {.cause = *failed});
        }
    }
    auto deleted = co_await m_database->execute(
        QStringLiteral("DELETE FROM unsent_messages"), {},
        sqlite::writesTo(unsent_messages_db::tableName(), sqlite::UpdateKind::Delete));
    if (!deleted) {
        m_logger->e(QStringLiteral("Failed to delete the drafts"),
                    {.cause = ondrelErrorFromSqlite(deleted.error())});
    }
    if (m_legacyDatabase) {
        auto dropped = co_await m_legacyDatabase->clear(legacyStoreName());
        if (!dropped) {
            m_logger->e(QStringLiteral("Failed to drop the legacy drafts"),
                        {.cause = toOndrelError(dropped.error())});
        }
    }
}

} // namespace ondrel
