#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

// How shared code translates a key for the current locale. The application installs its
// translation tables once during start-up; until then every key reads as itself.
class TranslationProvider
{
public:
    virtual ~TranslationProvider() = default;

    // The text of `key` in the current locale, or nothing when the table has none.
    virtual std::optional<QString> translate(const QString& key) const = 0;

    static void install(std::shared_ptr<TranslationProvider> provider);
    static std::shared_ptr<TranslationProvider> installed();
};

} // namespace ondrel
