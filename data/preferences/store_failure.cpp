#include "data/preferences/store_failure.h"

namespace ondrel {

OndrelError toOndrelError(const docstore::StoreError& error)
{
    return OndrelError::unknown(std::make_shared<StoreFailureCause>(error));
}

} // namespace ondrel
