#include "data/sync/offline/offline_operation_mixin.h"

#include "domain/session/check_feature_flag.h"
#include "domain/session/connectivity_use_cases.h"

namespace ondrel {

bool OfflineOperationMixin::isOfflineOperationsFeatureEnabled() const
{
    return m_checkFeatureFlag.call(QString::fromLatin1(kFeatureFlag));
}

bool OfflineOperationMixin::isOnline() const
{
    return m_checkInternetConnection.call();
}

} // namespace ondrel
