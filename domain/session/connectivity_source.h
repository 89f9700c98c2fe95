#pragma once

#include "domain/core/result.h"
#include "domain/session/internet_status.h"
#include "platform/async/stream.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The platform's connectivity service: the kinds of active links, once on request and on every
// change.
class ConnectivitySource
{
public:
    virtual ~ConnectivitySource() = default;

    // A platform failure is an error value.
    virtual QCoro::Task<Result<QList<ConnectivityKind>>> checkConnectivity() = 0;
    virtual Stream<QList<ConnectivityKind>> connectivityChanges() = 0;
};

} // namespace ondrel
