#pragma once

#include "data/messages/unsent/local_unsent_message_data_source_impl.h"
#include "domain/messages/unsent_message_repository.h"

#include <memory>

namespace ondrel {

// The drafts of the composer, over their local data source. Registered as
// "UnsentMessageRepository" for the sign-out walk (which clears it unless unsent work is kept).
class UnsentMessageRepositoryImpl final : public UnsentMessageRepository
{
public:
    explicit UnsentMessageRepositoryImpl(std::shared_ptr<LocalUnsentMessageDataSourceImpl> local)
        : m_local(std::move(local))
    {}

    static QString registrationName() { return QStringLiteral("UnsentMessageRepository"); }

    QCoro::Task<VoidResult> upsert(UnsentMessage message) override
    {
        return m_local->upsert(std::move(message));
    }
    QCoro::Task<Result<std::optional<UnsentMessage>>> getUnsentMessage(QString id) override
    {
        return m_local->read(std::move(id));
    }
    QCoro::Task<VoidResult> remove(QString id) override { return m_local->remove(std::move(id)); }
    QCoro::Task<void> clear() override { return m_local->clear(); }

private:
    std::shared_ptr<LocalUnsentMessageDataSourceImpl> m_local;
};

} // namespace ondrel
