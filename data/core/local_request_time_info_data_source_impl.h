#pragma once

#include "data/core/local_request_time_info_data_source.h"
#include "domain/core/ondrel_logger.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"

#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

// The end of the sync-cursor chain: positions kept in the document store "request_time_info",
// keyed by their storage key. Workspace positions live in the workspace file and the channel
// membership backfill in the conversations file while those split files are open; everything
// else in the main file.
class LocalRequestTimeInfoDataSourceImpl final : public LocalRequestTimeInfoDataSource
{
public:
    // The split document files that may hold positions, in the order `readAll` reads them.
    enum class SplitFile { messages, conversations, workspace, contacts };
    // The open split file, or none.
    using SplitLookup = std::function<std::optional<docstore::DocumentDatabase>(SplitFile)>;

    explicit LocalRequestTimeInfoDataSourceImpl(docstore::DocumentDatabase main,
                                                SplitLookup splits = {});

    static QString storeName() { return QStringLiteral("request_time_info"); }

    QCoro::Task<Result<std::optional<RequestTimeInfo>>> read(QString id,
                                                             RequestTimeInfoType type) override;
    QCoro::Task<Result<QList<RequestTimeInfo>>> readAll() override;
    QCoro::Task<VoidResult> upsert(RequestTimeInfo info) override;
    QCoro::Task<VoidResult> clear() override;

    // Deletes the positions of the main file whose key begins with one of `prefixes` (the
    // message-search positions of older builds); answers how many.
    QCoro::Task<Result<int>> removeWithKeyPrefixes(QStringList prefixes);

private:
    docstore::DocumentDatabase fileOf(RequestTimeInfoType type) const;
    std::optional<docstore::DocumentDatabase> split(SplitFile file) const;

    docstore::DocumentDatabase m_main;
    SplitLookup m_splits;
    std::shared_ptr<OndrelLogger> m_logger;
};

// The links the system's chain is built from; a store not open in this build is null and its
// link is left out.
struct RequestTimeInfoChainStores
{
    std::shared_ptr<sqlite::Database> messages = {};
    std::shared_ptr<sqlite::Database> conversations = {};
    std::shared_ptr<sqlite::Database> contacts = {};
    std::shared_ptr<LocalRequestTimeInfoDataSource> documentStore = {};
};

// The head of the chain: messages, then conversations, then contacts, then the document store.
std::shared_ptr<LocalRequestTimeInfoDataSource>
buildRequestTimeInfoChain(RequestTimeInfoChainStores stores);

} // namespace ondrel
