#include "domain/session/internet_status.h"

#include "domain/core/string_extensions.h"

namespace ondrel {

bool isDisconnected(InternetStatus status)
{
    return status == InternetStatus::notConnected || status == InternetStatus::unknown;
}

QString displayKey(InternetStatus status)
{
    switch (status) {
    case InternetStatus::connectedBluetooth:
        return QStringLiteral("bluetooth");
    case InternetStatus::connectedWifi:
        return QStringLiteral("wifi");
    case InternetStatus::connectedEthernet:
        return QStringLiteral("ethernet");
    case InternetStatus::connectedMobile:
        return QStringLiteral("cellular");
    case InternetStatus::notConnected:
    case InternetStatus::unknown:
        break;
    }
    return QStringLiteral("not_connected");
}

QString displayName(InternetStatus status)
{
    return tr(displayKey(status));
}

InternetStatus internetStatusFromKinds(const QList<ConnectivityKind>& kinds)
{
    if (kinds.contains(ConnectivityKind::mobile)) {
        return InternetStatus::connectedMobile;
    }
    if (kinds.contains(ConnectivityKind::wifi)) {
        return InternetStatus::connectedWifi;
    }
    if (kinds.contains(ConnectivityKind::ethernet)) {
        return InternetStatus::connectedEthernet;
    }
    if (kinds.contains(ConnectivityKind::bluetooth)) {
        return InternetStatus::connectedBluetooth;
    }
    return InternetStatus::notConnected;
}

NetworkStatus combineNetworkStatus(InternetStatus internet, bool socketConnected, bool breakerOpen,
                                   int liveManagedRequests)
{
    if (isDisconnected(internet) || breakerOpen) {
        return NetworkStatus::disconnectedOrFailing;
    }
    if (!socketConnected) {
        return NetworkStatus::socketDisconnected;
    }
    return liveManagedRequests > 0 ? NetworkStatus::refreshing : NetworkStatus::connected;
}

} // namespace ondrel
