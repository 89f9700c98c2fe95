#include "data/sync/image_search/unsplash_settings.h"

namespace ondrel {

UnsplashSettings UnsplashSettings::fromEnvironment(const AppEnv& environment,
                                                   const AppEnv::Lookup& lookup)
{
    UnsplashSettings settings;
    settings.accessKey = environment.unsplashAccesskey;
    if (lookup) {
        if (const std::optional<QString> host = lookup(QStringLiteral("ONDREL_UNSPLASH_API_HOST"));
            host && !host->isEmpty()) {
            settings.apiHost = *host;
        }
    }
    return settings;
}

} // namespace ondrel
