#include "data/messages/remote/local_message_interaction_data_source_impl.h"

#include "data/preferences/store_failure.h"
#include "platform/docstore/transaction.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

QString store()
{
    return QString::fromLatin1(LocalMessageInteractionDataSourceImpl::tableName);
}

} // namespace

QString LocalMessageInteractionDataSourceImpl::idOf(const MessageInteraction& interaction)
{
    return interaction.messageId + QLatin1Char('-') + interaction.userId;
}

QCoro::Task<VoidResult>
LocalMessageInteractionDataSourceImpl::bulkUpsert(QList<MessageInteraction> interactions)
{
    std::vector<std::pair<QString, docstore::Json>> records;
    records.reserve(interactions.size());
    for (const MessageInteraction& interaction : interactions) {
        records.emplace_back(idOf(interaction), interaction.toJson());
    }
    auto write = [records =
                      std::move(records)](docstore::Transaction& txn) -> docstore::StoreStatus {
        for (const auto& [key, value] : records) {
            docstore::Json merged = docstore::Json::object();
            if (std::optional<docstore::Record> stored = txn.get(store(), key)) {
                if (stored->json().is_object()) {
                    merged = stored->json();
                }
            }
            for (const auto& [name, member] : value.items()) {
                merged[name] = member;
            }
            txn.put(store(), key, std::move(merged));
        }
        return std::nullopt;
    };
    docstore::StoreStatus failed = co_await m_database.transaction(std::move(write));
    if (failed) {
        co_return toOndrelError(*failed);
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QList<MessageInteraction>>>
LocalMessageInteractionDataSourceImpl::readByMessageId(QString messageId)
{
    // An exact match of the field, never a match on the start of the key.
    docstore::Finder finder = docstore::Finder::where([messageId](const docstore::Json& value) {
        const auto it = value.find("messageId");
        return it != value.end() && it->is_string() &&
               QString::fromStdString(it->get<std::string>()) == messageId;
    });
    auto found = co_await m_database.find(store(), std::move(finder));
    if (!found) {
        co_return failure(toOndrelError(found.error()));
    }
    QList<MessageInteraction> interactions;
    for (const docstore::Record& record : *found) {
        Result<MessageInteraction> read = MessageInteraction::fromJson(record.json());
        if (!read) {
            co_return failure(read.error());
        }
        interactions.append(std::move(*read));
    }
    co_return interactions;
}

} // namespace ondrel
