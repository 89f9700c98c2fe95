#include "platform/secure_store/secure_store.h"

#include "platform/secure_store/file_secure_store.h"

namespace ondrel::secure {

std::unique_ptr<SecureStore> makeSecureStore(const QString& dataFolder)
{
    // A system backend answers first once one exists for the platform (the Windows credential
    // manager; a Secret Service keyring on Linux would need a dependency not taken yet).
    return std::make_unique<FileSecureStore>(FileSecureStore::defaultFolder(dataFolder));
}

} // namespace ondrel::secure
