#include "app/core/presentation/values/translation_provider_impl.h"

namespace ondrel {

TranslationProviderImpl::TranslationProviderImpl(std::shared_ptr<const Translations> translations)
    : m_translations(std::move(translations))
{}

std::optional<QString> TranslationProviderImpl::translate(const QString& key) const
{
    return m_translations->lookup(key);
}

} // namespace ondrel
