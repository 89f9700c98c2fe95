#pragma once

#include "api/facade/app_env.h"

#include <QString>

namespace ondrel {

// Where the image picker's photo service is and the client key it is asked with. The key is the
// built-in environment's image-search key (a setting with the build's default); the host is a
// setting too (ONDREL_UNSPLASH_API_HOST), so neither is written into the code.
struct UnsplashSettings
{
    QString apiHost = QStringLiteral("https://api.unsplash.com");
    QString accessKey = {};

    static UnsplashSettings
    fromEnvironment(const AppEnv& environment,
                    const AppEnv::Lookup& lookup = AppEnv::processEnvironment());

    bool operator==(const UnsplashSettings&) const = default;
};

} // namespace ondrel
