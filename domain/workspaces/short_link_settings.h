#pragma once

#include <QString>
#include <memory>

namespace ondrel {

// The service's short-link host, a setting of the environment. Start-up installs it once before
// anything reads it; until then the default holds.
struct ShortLinkSettings
{
    QString shortLinkBase = QStringLiteral("https://ondrel.link");

    static std::shared_ptr<const ShortLinkSettings> current();
    static void install(ShortLinkSettings settings);
};

} // namespace ondrel
