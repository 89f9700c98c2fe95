#pragma once

#include "platform/docstore/store_error.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::secure {

using docstore::StoreError;
using docstore::StoreResult;
using docstore::StoreStatus;

// The platform's secure credential store: secrets (service tokens, magic keys) under entry names.
// Backends: the system's credential manager where there is one this build talks to, otherwise an
// owner-only file (FileSecureStore). Failures never carry a secret, and a backend never logs one.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The secret stored under `name`, or nothing.
    virtual QCoro::Task<StoreResult<std::optional<QString>>> read(QString name) = 0;
    // Completes when the secret is stored durably.
    virtual QCoro::Task<StoreStatus> write(QString name, QString secret) = 0;
    // Removing a name that holds nothing is no failure.
    virtual QCoro::Task<StoreStatus> remove(QString name) = 0;

    // "file", and the names of system backends added later ("windows-credential-manager").
    virtual QString backendName() const = 0;
};

// The store for this machine: the system credential store when this build has a backend for it
// (none yet; a Windows credential-manager backend plugs in here), otherwise FileSecureStore in
// `dataFolder`.
std::unique_ptr<SecureStore> makeSecureStore(const QString& dataFolder);

} // namespace ondrel::secure
