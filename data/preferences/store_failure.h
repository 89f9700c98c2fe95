#pragma once

#include "domain/core/ondrel_error.h"
#include "platform/docstore/store_error.h"

namespace ondrel {

// A failure of the file-backed stores carried as the cause of an error value.
class StoreFailureCause final : public ErrorCause
{
public:
    explicit StoreFailureCause(docstore::StoreError error) : m_error(std::move(error)) {}
    QString toString() const override { return m_error.toString(); }
    QString typeName() const override { return QStringLiteral("StoreError"); }
    const docstore::StoreError& storeError() const { return m_error; }

private:
    docstore::StoreError m_error;
};

// The unknown-failure form (type unknown, code -1) with the store's failure as its cause: what a
// repository's catch-all answers for a storage failure.
OndrelError toOndrelError(const docstore::StoreError& error);

} // namespace ondrel
