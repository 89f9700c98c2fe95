#pragma once

#include "domain/session/configuration.h"

#include <optional>

namespace ondrel {

// Holds the feature-flag configuration the application runs with.
class ConfigurationRepository
{
public:
    virtual ~ConfigurationRepository() = default;

    virtual const Configuration& getConfiguration() = 0;
};

// The configuration of this system: the built-in defaults, built on first use and kept; nothing
// is fetched, so the remote values count as settled from the start.
class ConfigurationRepositoryImpl final : public ConfigurationRepository
{
public:
    const Configuration& getConfiguration() override;

private:
    std::optional<Configuration> m_configuration;
};

} // namespace ondrel
