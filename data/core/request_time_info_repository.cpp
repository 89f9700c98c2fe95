#include "data/core/request_time_info_repository.h"

#include "domain/core/logger_factory.h"

namespace ondrel {

QCoro::Task<void> RequestTimeInfoRepositoryImpl::clear()
{
    if (auto failed = co_await m_chain->clear()) {
        LoggerFactory::getLogger(QStringLiteral("RequestTimeInfoRepository"))
            ->e(QStringLiteral("Could not clear the sync positions"), {.breadCrumbs = {},
                                                                       .cause = *failed,
                                                                       .context = {},
                                                                       .ex = *failed,
                                                                       .stackTrace = {}});
    }
}

} // namespace ondrel
