#include "platform/sqlite/schema_change_policy.h"

#include "platform/sqlite/companion.h"

#include <QRegularExpression>

namespace ondrel::sqlite {

namespace {

struct UserObject
{
    QString kind;
    QString name;
};

// The objects the file holds that are not SQLite's own (nor a platform's bookkeeping).
SqlResult<std::vector<UserObject>> userObjects(Migrator& migrator, const QStringList& kinds)
{
    std::vector<SqlValue> params;
    for (const auto& kind : kinds) {
        params.emplace_back(kind);
    }
    auto rows = migrator.select(
        QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND "
                       "name NOT LIKE 'android_%' AND name NOT LIKE 'internal_%' AND type IN (") +
            placeholderList(kinds.size()) + QLatin1Char(')'),
        params);
    if (!rows) {
        return std::unexpected(rows.error());
    }
    std::vector<UserObject> objects;
    for (const auto& row : *rows) {
        objects.push_back({row.text(u"type").value_or(QString()).toLower(),
                           row.text(u"name").value_or(QString())});
    }
    return objects;
}

QString versionText(std::optional<int> version)
{
    return version ? QString::number(*version) : QString();
}

QString changeLabel(std::optional<int> from, std::optional<int> to)
{
    if (!from && !to) {
        return QStringLiteral("onCreate");
    }
    return QStringLiteral("v") + versionText(from) + QStringLiteral(" -> v") + versionText(to);
}

EventProperties rebuildProperties(const QString& name, std::optional<int> from,
                                  std::optional<int> to, const SqliteError& cause)
{
    auto optionalVersion = [](std::optional<int> v) -> std::optional<QString> {
        if (v) {
            return QString::number(*v);
        }
        return std::nullopt;
    };
    return {{QStringLiteral("database_name"), name},
            {QStringLiteral("from_version"), optionalVersion(from)},
            {QStringLiteral("to_version"), optionalVersion(to)},
            {QStringLiteral("cause"), cause.toString()}};
}

QString noMigration(const QString& name, int from, int to)
{
    return QStringLiteral("No schema migration for %1 (v%2 -> v%3). ").arg(name).arg(from).arg(to);
}

QString missingUpgradeStep()
{
    return QStringLiteral("The schema version was raised without an upgrade step: add one to the "
                          "store's migration.");
}

QString newerFileSentence(const QString& name)
{
    return QStringLiteral(
               "This file was written by a newer build. Run that build again, or delete ") +
           name +
           QStringLiteral(".sqlite with its -wal and -shm files to start empty — its contents are "
                          "not recoverable here.");
}

// Brings every declared table's columns up to its declaration. `rebuildable` says whether a
// table whose column cannot be added may be rebuilt empty.
SqlResult<void> reconcileColumns(Migrator& migrator, const QString& name, bool rebuildable)
{
    for (const TableDecl* table : migrator.schema().tables()) {
        auto present = migrator.columnNames(table->name);
        if (!present) {
            return std::unexpected(present.error());
        }
        std::vector<const ColumnDecl*> missing;
        QStringList missingNames;
        for (const auto& column : table->columns) {
            if (!present->contains(column.name)) {
                missing.push_back(&column);
                missingNames.append(column.name);
            }
        }
        if (missing.empty()) {
            continue;
        }
        migrator.log(LogLevel::Warning, schemaPolicyTag(),
                     table->name + QStringLiteral(" was missing ") +
                         missingNames.join(QStringLiteral(", ")) +
                         QStringLiteral(" after createAll — the file predates them and CREATE "
                                        "TABLE IF NOT EXISTS could not add them. Reconciling."));
        for (const ColumnDecl* column : missing) {
            auto added = migrator.addColumn(*table, *column);
            if (added) {
                continue;
            }
            const SqliteError error = added.error();
            // Someone else may have added it meanwhile: then there is nothing to repair.
            if (auto again = migrator.columnNames(table->name);
                again && again->contains(column->name)) {
                continue;
            }
            if (!isSchemaShapedFailure(error)) {
                return std::unexpected(error);
            }
            if (!rebuildable) {
                migrator.log(LogLevel::Error, schemaPolicyTag(),
                             QStringLiteral("Could not add ") + column->name +
                                 QStringLiteral(" to ") + table->name + QStringLiteral(" in ") +
                                 name +
                                 QStringLiteral(", whose rows must not be dropped. Leaving the "
                                                "store as it is."),
                             error);
                return std::unexpected(
                    SqliteError::schemaChangeFailure(name, std::nullopt, std::nullopt, error));
            }
            auto properties = rebuildProperties(name, std::nullopt, std::nullopt, error);
            properties.insert(properties.begin() + 1, {QStringLiteral("table_name"), table->name});
            migrator.report(storeRebuiltEvent(), std::move(properties));
            migrator.log(LogLevel::Error, schemaPolicyTag(),
                         QStringLiteral("Could not add ") + column->name + QStringLiteral(" to ") +
                             table->name + QStringLiteral("; rebuilding the table empty instead."),
                         error);
            if (auto dropped = migrator.execute(QStringLiteral("DROP TABLE IF EXISTS ") +
                                                quoteIdentifier(table->name));
                !dropped) {
                return std::unexpected(dropped.error());
            }
            if (auto created = migrator.createTable(*table); !created) {
                return created;
            }
            break; // the table now has every declared column
        }
    }
    return {};
}

SqlResult<void> createAll(Migrator& migrator, const QString& name, bool rebuildable)
{
    if (auto dropped = dropIndexes(migrator); !dropped) {
        return dropped;
    }
    for (const TableDecl* table : migrator.schema().tables()) {
        if (auto created = migrator.createTable(*table); !created) {
            return created;
        }
    }
    if (auto reconciled = reconcileColumns(migrator, name, rebuildable); !reconciled) {
        return reconciled;
    }
    for (const auto& entity : migrator.entities()) {
        SqlResult<void> created;
        if (std::holds_alternative<TableDecl>(entity)) {
            continue;
        }
        if (const auto* index = std::get_if<IndexDecl>(&entity)) {
            created = createIndexIfMissing(migrator, *index);
        } else {
            created = migrator.createIfNotExists(entity);
        }
        if (!created) {
            return created;
        }
    }
    return {};
}

} // namespace

SqlResult<void> dropIndexes(Migrator& migrator)
{
    auto objects = userObjects(migrator, {QStringLiteral("index")});
    if (!objects) {
        return std::unexpected(objects.error());
    }
    for (const auto& object : *objects) {
        if (auto dropped = migrator.execute(QStringLiteral("DROP INDEX IF EXISTS ") +
                                            quoteIdentifier(object.name));
            !dropped) {
            return std::unexpected(dropped.error());
        }
    }
    return {};
}

SqlResult<void> dropEverything(Migrator& migrator)
{
    auto objects = userObjects(migrator, {QStringLiteral("table"), QStringLiteral("view"),
                                          QStringLiteral("trigger"), QStringLiteral("index")});
    if (!objects) {
        return std::unexpected(objects.error());
    }
    for (const QString& kind : {QStringLiteral("trigger"), QStringLiteral("view"),
                                QStringLiteral("index"), QStringLiteral("table")}) {
        for (const auto& object : *objects) {
            if (object.kind != kind) {
                continue;
            }
            // The kind is one of the four fixed words above; the name is quoted.
            if (auto dropped =
                    migrator.execute(QStringLiteral("DROP ") + kind +
                                     QStringLiteral(" IF EXISTS ") + quoteIdentifier(object.name));
                !dropped) {
                return std::unexpected(dropped.error());
            }
        }
    }
    return {};
}

SqlResult<void> createIndexIfMissing(Migrator& migrator, const IndexDecl& index)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql = index.createStatement;
    const auto match = head.match(sql);
    if (match.hasMatch()) {
        sql.replace(match.capturedStart(), match.capturedLength(),
                    QStringLiteral("CREATE ") + match.captured(1) +
                        QStringLiteral("INDEX IF NOT EXISTS "));
    }
    return migrator.connection().executeScript(sql);
}

SqlResult<void> addColumnIfMissing(Migrator& migrator, const TableDecl& table,
                                   const ColumnDecl& column)
{
    auto present = migrator.columnNames(table.name);
    if (!present) {
        return std::unexpected(present.error());
    }
    if (present->contains(column.name)) {
        return {};
    }
    return migrator.addColumn(table, column);
}

SqlResult<void> createAllIdempotent(Migrator& migrator, std::optional<QString> databaseName)
{
    return createAll(migrator, databaseName.value_or(migrator.databaseName()), true);
}

SqlResult<void> createAllIdempotentOrRefuse(Migrator& migrator, const QString& databaseName)
{
    return createAll(migrator, databaseName, false);
}

SqlResult<void> rebuildFromScratch(Migrator& migrator, const QString& databaseName)
{
    if (auto dropped = dropEverything(migrator); !dropped) {
        return dropped;
    }
    return createAll(migrator, databaseName, true);
}

SqliteError refuseSchemaChangeError(const QString& databaseName, int from, int to)
{
    return SqliteError::state(noMigration(databaseName, from, to) +
                              (to < from ? newerFileSentence(databaseName) : missingUpgradeStep()));
}

SqlResult<bool> recreateIfDowngraded(Migrator& migrator, const QString& databaseName, int from,
                                     int to)
{
    if (to >= from) {
        return false;
    }
    migrator.log(LogLevel::Warning, schemaDowngradeTag(),
                 databaseName + QStringLiteral(" was written by a newer build (schema v") +
                     QString::number(from) + QStringLiteral(") and is being opened by v") +
                     QString::number(to) +
                     QStringLiteral(". Refusing to open it — its contents are kept."));
    return std::unexpected(refuseSchemaChangeError(databaseName, from, to));
}

SqlResult<void> rebuildOnSchemaChange(Migrator& migrator, const QString& databaseName, int from,
                                      int to)
{
    auto downgraded = recreateIfDowngraded(migrator, databaseName, from, to);
    if (!downgraded) {
        return std::unexpected(downgraded.error());
    }
    migrator.log(LogLevel::Info, schemaPolicyTag(),
                 databaseName + QStringLiteral(" moved from schema v") + QString::number(from) +
                     QStringLiteral(" to v") + QString::number(to) +
                     QStringLiteral(". Rebuilding it — every row refetches."));
    return rebuildFromScratch(migrator, databaseName);
}

SqlResult<void> recreateOnDowngradeOnly(Migrator& migrator, const QString& databaseName, int from,
                                        int to)
{
    auto downgraded = recreateIfDowngraded(migrator, databaseName, from, to);
    if (!downgraded) {
        return std::unexpected(downgraded.error());
    }
    return std::unexpected(
        SqliteError::state(noMigration(databaseName, from, to) + missingUpgradeStep()));
}

SqlResult<void> refuseSchemaChange(const QString& databaseName, int from, int to)
{
    return std::unexpected(refuseSchemaChangeError(databaseName, from, to));
}

SqlResult<void> refuseIfDowngraded(const QString& databaseName, int from, int to)
{
    if (to < from) {
        return refuseSchemaChange(databaseName, from, to);
    }
    return {};
}

SqlResult<void> refuseUnhandledUpgrade(const QString& databaseName, int from, int to,
                                       int handledThrough)
{
    if (to <= handledThrough) {
        return {};
    }
    return std::unexpected(SqliteError::state(
        noMigration(databaseName, from, to) +
        QStringLiteral("Its migration handles versions up to v%1, but the schema version was "
                       "raised without the matching upgrade step. Add a step for the versions "
                       "below v%2 and raise the handled-through version to v%2.")
            .arg(handledThrough)
            .arg(to)));
}

SqlResult<void> recoverFromFailedSchemaChange(Migrator& migrator,
                                              const std::function<SqlResult<void>()>& change,
                                              const QString& databaseName, std::optional<int> from,
                                              std::optional<int> to)
{
    const QString label = changeLabel(from, to);
    auto first = migrator.attempt(change);
    if (first) {
        return {};
    }
    const SqliteError firstError = first.error();
    if (!isSchemaShapedFailure(firstError)) {
        migrator.log(LogLevel::Error, schemaPolicyTag(),
                     QStringLiteral("Schema change for ") + databaseName + QStringLiteral(" (") +
                         label +
                         QStringLiteral(") failed with an error a rebuild cannot fix. Leaving the "
                                        "store as it is."),
                     firstError);
        return std::unexpected(firstError);
    }
    migrator.log(LogLevel::Warning, schemaPolicyTag(),
                 QStringLiteral("Schema change for ") + databaseName + QStringLiteral(" (") +
                     label +
                     QStringLiteral(") hit a schema error; retrying once before treating the "
                                    "schema as unrecoverable."),
                 firstError);
    auto second = migrator.attempt(change);
    if (second) {
        return {};
    }
    if (!isSchemaShapedFailure(second.error())) {
        return std::unexpected(second.error());
    }
    migrator.report(storeRebuiltEvent(), rebuildProperties(databaseName, from, to, firstError));
    migrator.log(LogLevel::Error, schemaPolicyTag(),
                 QStringLiteral("Schema change for ") + databaseName + QStringLiteral(" (") +
                     label +
                     QStringLiteral(") failed. Rebuilding the store from scratch — its contents "
                                    "are dropped."),
                 firstError);
    auto rebuilt = migrator.attempt([&] { return rebuildFromScratch(migrator, databaseName); });
    if (rebuilt) {
        return {};
    }
    migrator.log(LogLevel::Error, schemaPolicyTag(),
                 QStringLiteral("Rebuilding ") + databaseName +
                     QStringLiteral(" after a failed schema change also failed; the store cannot "
                                    "be opened."),
                 rebuilt.error());
    migrator.report(storeRebuildFailedEvent(),
                    rebuildProperties(databaseName, from, to, rebuilt.error()));
    return std::unexpected(SqliteError::schemaChangeFailure(databaseName, from, to, firstError));
}

} // namespace ondrel::sqlite
