#include "domain/core/translation_provider.h"

#include <mutex>

namespace ondrel {

namespace {

std::mutex& slotMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TranslationProvider>& slot()
{
    static std::shared_ptr<TranslationProvider> provider;
    return provider;
}

} // namespace

void TranslationProvider::install(std::shared_ptr<TranslationProvider> provider)
{
    std::lock_guard lock(slotMutex());
    slot() = std::move(provider);
}

std::shared_ptr<TranslationProvider> TranslationProvider::installed()
{
    std::lock_guard lock(slotMutex());
    return slot();
}

} // namespace ondrel
