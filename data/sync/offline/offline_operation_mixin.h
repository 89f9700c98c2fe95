#pragma once

#include "domain/core/enum_table.h"

namespace ondrel {

class CheckFeatureFlag;
class CheckInternetConnection;

// How a use case that may run offline took effect: it called the service itself, or it queued the
// call for later.
enum class OfflineOperationResultRightType { online, offline };

inline constexpr EnumTable<OfflineOperationResultRightType, 2> kOfflineOperationResultNames{{
    {OfflineOperationResultRightType::online, "online"},
    {OfflineOperationResultRightType::offline, "offline"},
}};

// What the use cases that may run offline (deleting a message, setting or removing a label,
// the action-item changes) ask before they choose between calling the service and queueing.
class OfflineOperationMixin
{
public:
    static constexpr const char* kFeatureFlag = "offline_operations";

    // Both must outlive the use case.
    OfflineOperationMixin(const CheckFeatureFlag& checkFeatureFlag,
                          const CheckInternetConnection& checkInternetConnection)
        : m_checkFeatureFlag(checkFeatureFlag), m_checkInternetConnection(checkInternetConnection)
    {}

    bool isOfflineOperationsFeatureEnabled() const;
    bool isOnline() const;

private:
    const CheckFeatureFlag& m_checkFeatureFlag;
    const CheckInternetConnection& m_checkInternetConnection;
};

} // namespace ondrel
