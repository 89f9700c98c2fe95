#pragma once

#include "platform/channels/channel_value.h"
#include "platform/channels/qt/method_channel.h"

#include <QString>
#include <functional>
#include <optional>

namespace ondrel {

// The item the user chose in the operating system's search (a conversation indexed for search).
struct AppSpotlightUserActivity
{
    std::optional<QString> key = {};
    std::optional<QString> uniqueIdentifier = {};
    std::optional<QString> workSpaceGuid = {};
    channels::ChannelMap userInfo = {};

    // Reads "key", "uniqueIdentifier", "workSpaceGuid" (text or absent) and "userInfo" (a map,
    // copied); a failure text when one holds another type or "userInfo" is missing.
    static std::expected<AppSpotlightUserActivity, QString>
    fromMap(const channels::ChannelMap& map);
    // "key", "uniqueIdentifier", "workSpaceGuid", "userInfo", in this order.
    channels::ChannelMap toMap() const;
    // `toMap` as JSON text.
    QString toJson() const;

    bool operator==(const AppSpotlightUserActivity&) const = default;
};

// Receives, on the channel "com.halvent.ondrel/spotlight", the item chosen in the system search,
// so the main view can open it. The Windows host has no such channel: there the handler is
// installed and never called.
class AppCoreSpotlight
{
public:
    static constexpr const char* kChannelName = "com.halvent.ondrel/spotlight";
    using Callback = std::function<void(const AppSpotlightUserActivity& activity)>;

    explicit AppCoreSpotlight(channels::BinaryMessenger& messenger);

    // Stores the callback (replacing an earlier one) and installs the handler of host calls:
    // "onSearchableItemSelected" with a map reaches the callback and is answered with success;
    // a malformed map is answered with the error "bad-arguments" and reaches nobody; any other
    // method with the error "unsupported" "Unrecognized JSON message".
    void configure(Callback callback);

    // The unique identifier of the last selected item; the main view sets it, the spotlight
    // redirection reads it, opens that conversation and clears it.
    const std::optional<QString>& lastUniqueIdentifier() const { return m_lastUniqueIdentifier; }
    void setLastUniqueIdentifier(std::optional<QString> id)
    {
        m_lastUniqueIdentifier = std::move(id);
    }

private:
    channels::MethodResult handle(const channels::MethodCall& call) const;

    channels::MethodChannel m_channel;
    Callback m_callback;
    std::optional<QString> m_lastUniqueIdentifier;
};

} // namespace ondrel
