#pragma once

#include "data/preferences/document_store/record_change_dto.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/async/stream.h"
#include "platform/docstore/document_database.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

// Turns every committed change of one document store into a batch of RecordChangeDTO and lets a
// subclass read each batch as deleted keys, added records and updated records, with rules that
// decide what counts as a change and what as a deletion. Keeps no cache. The first batch is the
// whole store as read at construction (every record "added").
template <typename T> class BaseDatabaseWatcher
{
public:
    // Answers for the stored value before and after a change (either may be absent).
    using Rule =
        std::function<bool(const docstore::Json* oldValue, const docstore::Json* newValue)>;

    struct RecordUpdates
    {
        QStringList deleted;
        QList<T> added;
        QList<T> updated;
    };

    BaseDatabaseWatcher(docstore::DocumentDatabase database, QString storeName)
        : m_state(std::make_shared<State>())
    {
        m_state->database = std::move(database);
        m_state->store = std::move(storeName);
        std::weak_ptr<State> weak = m_state;
        m_state->listener = m_state->database.addChangeListener(
            m_state->store, [weak](const std::vector<docstore::RecordChange>& changes) {
                if (auto state = weak.lock()) {
                    std::vector<RecordChangeDTO> batch;
                    batch.reserve(changes.size());
                    for (const docstore::RecordChange& change : changes) {
                        if (change.oldValue || change.newValue) {
                            batch.push_back(RecordChangeDTO::fromRecordChange(change));
                        }
                    }
                    state->changes.add(std::move(batch));
                }
            });
        runDetached(readFirst(m_state), QStringLiteral("document store watcher first read"));
    }

    virtual ~BaseDatabaseWatcher() { m_state->convert = nullptr; }
    BaseDatabaseWatcher(const BaseDatabaseWatcher&) = delete;
    BaseDatabaseWatcher& operator=(const BaseDatabaseWatcher&) = delete;

    // One triple per batch, the latest batch first. Walking each batch in order: no old value
    // means added; no new value means deleted; both mean deleted when `wasDeleted` says so, else
    // updated when `didChange` says so, else nothing. A value `fromMap` cannot read is left out.
    Stream<RecordUpdates> watchRecordUpdates(Rule didChange, Rule wasDeleted = {})
    {
        if (!m_state->convert) {
            m_state->convert = [this](const docstore::Json& value) { return fromMap(value); };
        }
        std::weak_ptr<State> weak = m_state;
        return m_state->changes.stream().map([weak, didChange = std::move(didChange),
                                              wasDeleted = std::move(wasDeleted)](
                                                 const std::vector<RecordChangeDTO>& batch) {
            RecordUpdates updates;
            auto state = weak.lock();
            if (!state || !state->convert) {
                return updates;
            }
            for (const RecordChangeDTO& change : batch) {
                if (!change.newValue) {
                    updates.deleted.push_back(change.key);
                } else if (!change.oldValue) {
                    if (auto value = state->convert(*change.newValue)) {
                        updates.added.push_back(std::move(*value));
                    }
                } else if (wasDeleted && wasDeleted(change.oldValue.get(), change.newValue.get())) {
                    updates.deleted.push_back(change.key);
                } else if (didChange && didChange(change.oldValue.get(), change.newValue.get())) {
                    if (auto value = state->convert(*change.newValue)) {
                        updates.updated.push_back(std::move(*value));
                    }
                }
            }
            return updates;
        });
    }

protected:
    // The subclass's own stored form.
    virtual std::optional<T> fromMap(const docstore::Json& value) const = 0;

    // The raw batches, the latest first (an empty batch before the first read completes).
    Stream<std::vector<RecordChangeDTO>> changes() const { return m_state->changes.stream(); }

private:
    struct State
    {
        docstore::DocumentDatabase database;
        QString store;
        docstore::ChangeListener listener;
        BehaviorSubject<std::vector<RecordChangeDTO>> changes{std::vector<RecordChangeDTO>{}};
        std::function<std::optional<T>(const docstore::Json&)> convert;
    };

    static QCoro::Task<void> readFirst(std::shared_ptr<State> state)
    {
        auto records = co_await state->database.getAll(state->store);
        if (!records) {
            LoggerFactory::getLogger(QStringLiteral("BaseDatabaseWatcher"))
                ->e(QStringLiteral("Error reading ") + state->store,
                    {.cause = toOndrelError(records.error())});
            co_return;
        }
        std::vector<RecordChangeDTO> batch;
        batch.reserve(records->size());
        for (const docstore::Record& record : *records) {
            batch.push_back(RecordChangeDTO::firstRun(record.key, record.value));
        }
        state->changes.add(std::move(batch));
    }

    std::shared_ptr<State> m_state;
};

} // namespace ondrel
