#include "domain/session/check_feature_flag.h"

namespace ondrel {

CheckFeatureFlag::CheckFeatureFlag(std::shared_ptr<ConfigurationRepository> repository)
    : m_repository(std::move(repository))
{}

bool CheckFeatureFlag::call(const QString& featureKey) const
{
    return m_repository->getConfiguration().isEnabled(featureKey);
}

} // namespace ondrel
