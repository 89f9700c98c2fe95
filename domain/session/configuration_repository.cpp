#include "domain/session/configuration_repository.h"

namespace ondrel {

const Configuration& ConfigurationRepositoryImpl::getConfiguration()
{
    if (!m_configuration) {
        m_configuration = Configuration::dflt();
    }
    return *m_configuration;
}

} // namespace ondrel
