#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace ondrel {

// The built-in environment: the base URLs of the service, its socket and the agents service, and
// the access keys of the image and GIF search. Each value is a setting: the process environment
// may name it (ONDREL_API_BASE_URL, ONDREL_SOCKET_BASE_URL, ONDREL_AGENTS_API_BASE_URL,
// ONDREL_UNSPLASH_ACCESS_KEY, ONDREL_GIPHY_ACCESS_KEY, ONDREL_IDENTITY_BASE_URL,
// ONDREL_IDENTITY_CLIENT_ID), else the value the build was configured with applies. No key is
// written into the code.
struct AppEnv
{
    QString apiBaseUrl = {};
    QString webSocketBaseUrl = {};
    QString unsplashAccesskey = {};
    QString giphyAccesskey = {};
    QString agentsApiBaseUrl = {};
    // The identity provider's login host ("https://login.example.com"; the realm path is added
    // by sign-in) and the public client id this application is registered with there.
    QString identityBaseUrl = {};
    QString identityClientId = {};

    // A setting by name; absent when it is not set.
    using Lookup = std::function<std::optional<QString>(const QString& name)>;

    // The production environment: each setting from `lookup`, else the build's default.
    static AppEnv prod(const Lookup& lookup = processEnvironment());
    // Reads the process environment; an empty variable counts as not set.
    static Lookup processEnvironment();

    bool operator==(const AppEnv&) const = default;
};

} // namespace ondrel
