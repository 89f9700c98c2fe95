#include "platform/sqlite/database.h"

#include "platform/async/detached.h"
#include "platform/sqlite/schema_change_policy.h"

namespace ondrel::sqlite {

namespace {

SqliteError describeOpenFailure(const QString& name, SqliteError error)
{
    if (isCorruptionFailure(error)) {
        error.message = name +
                        QStringLiteral(" cannot be opened: its file is damaged or is not an SQLite "
                                       "database (") +
                        error.message + QLatin1Char(')');
    }
    return error;
}

// Creates every declared entity; the default creation step.
SqlResult<void> createEverything(Migrator& migrator)
{
    for (const auto& entity : migrator.entities()) {
        if (auto created = migrator.createIfNotExists(entity); !created) {
            return created;
        }
    }
    return {};
}

} // namespace

std::shared_ptr<Database> Database::create(DatabaseOptions options)
{
    return std::make_shared<Database>(Passkey{}, std::move(options));
}

Database::Database(Passkey, DatabaseOptions options)
    : m_options(std::move(options)), m_core(std::make_unique<Core>(m_options)),
      m_worker(std::make_unique<SerialWorker>(QStringLiteral("db:") + m_options.name))
{}

Database::~Database()
{
    m_externalCheck.cancel();
    if (!m_closeStarted) {
        // The connection and its statements belong to the worker: close them there, then join.
        Core* core = m_core.get();
        m_worker->post([core] {
            core->closed = true;
            core->connection.reset();
        });
    }
    m_worker->stop();
    m_worker.reset();
}

quint64 Database::statementCount() const
{
    return m_core->statements.load();
}

std::optional<SqliteError> Database::enter(Core& core, bool stopped)
{
    if (stopped || core.closed) {
        return SqliteError::closed(core.options.name);
    }
    if (core.connection) {
        return std::nullopt;
    }
    if (core.openError) {
        return core.openError;
    }

    const DatabaseOptions& options = core.options;
    auto opened = Connection::open(options.path, options.busyTimeout);
    if (!opened) {
        return describeOpenFailure(options.name, opened.error());
    }
    Connection& connection = **opened;

    auto fail = [&](SqliteError error) -> std::optional<SqliteError> {
        core.statements.store(connection.statementsRun());
        error = describeOpenFailure(options.name, std::move(error));
        if (!isLockFailure(error)) {
            core.openError = error; // every later statement fails the same way
        }
        return error; // the connection closes as `opened` goes out of scope
    };

    if (options.setup) {
        if (auto setUp = options.setup(connection); !setUp) {
            return fail(setUp.error());
        }
    }
    auto version = connection.userVersion();
    if (!version) {
        return fail(version.error());
    }
    const int declared = options.schema.version;
    if (*version > declared) {
        // A file written by a newer build is never rewritten here: it may hold work that only
        // that build can read.
        return fail(refuseSchemaChangeError(options.name, *version, declared));
    }

    Migrator migrator(connection, options.schema, options.name);
    SqlResult<void> migrated;
    if (*version != declared) {
        migrated = connection.transaction([&]() -> SqlResult<void> {
            SqlResult<void> step;
            if (*version == 0) {
                step = options.migration.onCreate ? options.migration.onCreate(migrator)
                                                  : createEverything(migrator);
            } else if (options.migration.onUpgrade) {
                step = options.migration.onUpgrade(migrator, *version, declared);
            } else {
                step = std::unexpected(refuseSchemaChangeError(options.name, *version, declared));
            }
            if (!step) {
                return step;
            }
            return connection.setUserVersion(declared);
        });
    }
    if (migrated && options.migration.beforeOpen) {
        migrated = options.migration.beforeOpen(migrator, OpeningDetails{*version, declared});
    }
    auto notes = migrator.takeNotes();
    core.notes.insert(core.notes.end(), std::make_move_iterator(notes.begin()),
                      std::make_move_iterator(notes.end()));
    if (!migrated) {
        return fail(migrated.error());
    }
    // Writes made while opening are no news to anyone: nobody could have read the store yet.
    connection.takeCommittedUpdates();
    if (auto dataVersion = connection.selectValue(QStringLiteral("PRAGMA data_version"))) {
        core.dataVersion = dataVersion->toInteger();
    }
    core.connection = std::move(*opened);
    return std::nullopt;
}

void Database::leave(Core& core, TableUpdates& updates, std::vector<DiagnosticNote>& notes)
{
    if (core.connection) {
        updates = core.connection->takeCommittedUpdates();
        core.statements.store(core.connection->statementsRun());
    }
    notes = std::exchange(core.notes, {});
}

void Database::finishJob(TableUpdates updates, const std::vector<DiagnosticNote>& notes)
{
    Diagnostics::deliver(notes);
    if (!updates.empty()) {
        m_updates.add(applyRules(updates, m_options.updateRules));
    }
}

QCoro::Task<SqlResult<void>> Database::open()
{
    return run<void>([](Connection&) -> SqlResult<void> { return {}; });
}

QCoro::Task<SqlResult<Rows>> Database::select(QString sql, std::vector<SqlValue> params)
{
    return run<Rows>([sql = std::move(sql), params = std::move(params)](Connection& connection) {
        return connection.select(sql, params);
    });
}

QCoro::Task<SqlResult<std::optional<Row>>> Database::selectOne(QString sql,
                                                               std::vector<SqlValue> params)
{
    return run<std::optional<Row>>(
        [sql = std::move(sql), params = std::move(params)](Connection& connection) {
            return connection.selectOne(sql, params);
        });
}

QCoro::Task<SqlResult<ExecResult>> Database::execute(QString sql, std::vector<SqlValue> params,
                                                     TableUpdates writes)
{
    return run<ExecResult>([sql = std::move(sql), params = std::move(params),
                            writes = std::move(writes)](Connection& connection) {
        return connection.execute(sql, params, writes);
    });
}

QCoro::Task<SqlResult<std::vector<Rows>>>
Database::selectBatch(std::vector<BoundStatement> statements)
{
    return run<std::vector<Rows>>([statements = std::move(statements)](
                                      Connection& connection) -> SqlResult<std::vector<Rows>> {
        auto readAll = [&]() -> SqlResult<std::vector<Rows>> {
            std::vector<Rows> answers;
            answers.reserve(statements.size());
            for (const BoundStatement& statement : statements) {
                auto rows = connection.select(statement.sql, statement.values);
                if (!rows) {
                    return std::unexpected(rows.error());
                }
                answers.push_back(std::move(*rows));
            }
            return answers;
        };
        if (statements.size() < 2) {
            return readAll(); // one statement is one state of the file already
        }
        return connection.readTransaction(readAll);
    });
}

Stream<TableUpdates> Database::tableUpdates(QStringList tables, bool otherConnections)
{
    std::weak_ptr<Database> weak = weak_from_this();
    return detail::makeStream<TableUpdates>(
        [weak, tables, otherConnections](const std::shared_ptr<detail::Sink<TableUpdates>>& sink) {
            auto self = weak.lock();
            if (!self || self->m_closeStarted) {
                detail::completeLater(sink);
                return;
            }
            detail::pipe(self->m_updates.stream(), sink,
                         [tables](detail::Sink<TableUpdates>& down, const TableUpdates& updates) {
                             if (touches(updates, tables)) {
                                 down.deliver(updates);
                             }
                         });
            if (!otherConnections) {
                return;
            }
            self->listenerJoined();
            // Released with the listener: the check for other connections' commits runs only
            // while somebody listens.
            sink->hold(std::shared_ptr<void>(nullptr, [weak](void*) {
                if (auto db = weak.lock()) {
                    db->listenerLeft();
                }
            }));
        });
}

void Database::notifyUpdates(TableUpdates updates)
{
    if (!updates.empty()) {
        m_updates.add(applyRules(updates, m_options.updateRules));
    }
}

void Database::listenerJoined()
{
    if (++m_listeners != 1 || m_closeStarted) {
        return;
    }
    std::weak_ptr<Database> weak = weak_from_this();
    m_externalCheck = clock().periodic(m_options.externalChangeInterval, [weak] {
        if (auto db = weak.lock()) {
            runDetached(db->checkExternalChanges(), QStringLiteral("data_version check"));
        }
    });
}

void Database::listenerLeft()
{
    if (--m_listeners == 0) {
        m_externalCheck.cancel();
    }
}

QCoro::Task<void> Database::checkExternalChanges()
{
    if (m_checkInFlight || m_closeStarted) {
        co_return;
    }
    m_checkInFlight = true;
    auto self = shared_from_this();
    Core* core = m_core.get();
    WorkerCall<bool> call(*m_worker, [core](bool stopped) {
        if (stopped || core->closed || !core->connection) {
            return false; // nothing open yet: nobody can have read stale rows
        }
        auto value = core->connection->selectValue(QStringLiteral("PRAGMA data_version"));
        if (!value) {
            return false;
        }
        const auto now = value->toInteger();
        const bool moved = core->dataVersion && now && *core->dataVersion != *now;
        core->dataVersion = now;
        return moved;
    });
    const bool changed = co_await call;
    self->m_checkInFlight = false;
    if (changed) {
        self->m_updates.add(TableUpdates{TableUpdate{}});
    }
}

QCoro::Task<SqlResult<void>> Database::close()
{
    if (!m_closeStarted) {
        m_closeStarted = true;
        m_externalCheck.cancel();
        runDetached(closeInBackground(shared_from_this()), QStringLiteral("close ") + name());
    }
    return m_closed.future();
}

QCoro::Task<void> Database::closeInBackground(std::shared_ptr<Database> self)
{
    Core* core = self->m_core.get();
    WorkerCall<SqlResult<void>> call(*self->m_worker, [core](bool stopped) {
        if (!stopped) {
            core->closed = true;
            core->connection.reset(); // finalizes the statements and closes, on this thread
        }
        return SqlResult<void>();
    });
    auto result = co_await call;
    self->m_worker->stop();
    self->m_updates.close();
    self->m_closed.complete(result);
}

} // namespace ondrel::sqlite
