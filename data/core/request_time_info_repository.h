#pragma once

#include "data/core/local_request_time_info_data_source.h"
#include "domain/core/ondrel_repository.h"

#include <memory>

namespace ondrel {

// The only entry point to the sync positions for the rest of the system.
class RequestTimeInfoRepository : public OndrelRepository
{
public:
    virtual QCoro::Task<Result<std::optional<RequestTimeInfo>>>
    getRequestTimeInfo(QString id, RequestTimeInfoType type) = 0;
    virtual QCoro::Task<VoidResult> updateRequestTimeInfo(RequestTimeInfo info) = 0;
    virtual QCoro::Task<Result<QList<RequestTimeInfo>>> getAllRequestTimeInfo() = 0;
    // Removes every position; a failure is returned by `clearPositions`, `clear` only logs it.
    virtual QCoro::Task<VoidResult> clearPositions() = 0;
};

// Forwards each call to the head of the chain unchanged.
class RequestTimeInfoRepositoryImpl final : public RequestTimeInfoRepository
{
public:
    explicit RequestTimeInfoRepositoryImpl(std::shared_ptr<LocalRequestTimeInfoDataSource> chain)
        : m_chain(std::move(chain))
    {}

    QCoro::Task<Result<std::optional<RequestTimeInfo>>>
    getRequestTimeInfo(QString id, RequestTimeInfoType type) override
    {
        return m_chain->read(std::move(id), type);
    }
    QCoro::Task<VoidResult> updateRequestTimeInfo(RequestTimeInfo info) override
    {
        return m_chain->upsert(std::move(info));
    }
    QCoro::Task<Result<QList<RequestTimeInfo>>> getAllRequestTimeInfo() override
    {
        return m_chain->readAll();
    }
    QCoro::Task<VoidResult> clearPositions() override { return m_chain->clear(); }
    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<LocalRequestTimeInfoDataSource> m_chain;
};

} // namespace ondrel
