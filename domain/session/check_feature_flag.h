#pragma once

#include "domain/session/configuration_repository.h"

#include <QString>
#include <memory>

namespace ondrel {

// Whether a named feature is on in the current configuration; a key without a value is off.
class CheckFeatureFlag
{
public:
    explicit CheckFeatureFlag(std::shared_ptr<ConfigurationRepository> repository);

    bool call(const QString& featureKey) const;

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};

} // namespace ondrel
