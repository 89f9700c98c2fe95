#pragma once

#include "app/core/presentation/values/translations.h"
#include "domain/core/translation_provider.h"

#include <memory>

namespace ondrel {

// The application's answer to `tr`: the app shell's translation facility, for its current locale.
// Installed once at start-up with `TranslationProvider::install`.
class TranslationProviderImpl final : public TranslationProvider
{
public:
    explicit TranslationProviderImpl(std::shared_ptr<const Translations> translations);

    std::optional<QString> translate(const QString& key) const override;

private:
    std::shared_ptr<const Translations> m_translations;
};

} // namespace ondrel
