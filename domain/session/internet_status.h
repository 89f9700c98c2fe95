#pragma once

#include "domain/core/enum_table.h"

#include <QList>
#include <QString>

namespace ondrel {

// The device's link, as the platform reports it. The first four values are the connected ones.
enum class InternetStatus {
    connectedBluetooth,
    connectedWifi,
    connectedEthernet,
    connectedMobile,
    notConnected,
    // Before the platform's first answer.
    unknown
};
inline constexpr EnumTable<InternetStatus, 6> kInternetStatusNames{{
    {InternetStatus::connectedBluetooth, "connectedBluetooth"},
    {InternetStatus::connectedWifi, "connectedWifi"},
    {InternetStatus::connectedEthernet, "connectedEthernet"},
    {InternetStatus::connectedMobile, "connectedMobile"},
    {InternetStatus::notConnected, "notConnected"},
    {InternetStatus::unknown, "unknown"},
}};

// `notConnected` or `unknown`.
bool isDisconnected(InternetStatus status);
// The translation key of the status's display name ("wifi", "cellular", "not_connected", ...).
QString displayKey(InternetStatus status);
// The display key translated.
QString displayName(InternetStatus status);

// One kind of active link in the platform's connectivity answer.
enum class ConnectivityKind { mobile, wifi, ethernet, bluetooth, vpn, none, other };

// The first match in the order mobile, Wi-Fi, Ethernet, Bluetooth; otherwise `notConnected`.
InternetStatus internetStatusFromKinds(const QList<ConnectivityKind>& kinds);

// The combined health the connection banner shows.
enum class NetworkStatus { connected, refreshing, socketDisconnected, disconnectedOrFailing };
inline constexpr EnumTable<NetworkStatus, 4> kNetworkStatusNames{{
    {NetworkStatus::connected, "connected"},
    {NetworkStatus::refreshing, "refreshing"},
    {NetworkStatus::socketDisconnected, "socketDisconnected"},
    {NetworkStatus::disconnectedOrFailing, "disconnectedOrFailing"},
}};

// The status the inputs give: a disconnected link or an open breaker first, then a socket that is
// down, then live managed requests.
NetworkStatus combineNetworkStatus(InternetStatus internet, bool socketConnected, bool breakerOpen,
                                   int liveManagedRequests);

} // namespace ondrel
