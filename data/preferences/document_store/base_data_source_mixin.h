#pragma once

#include "domain/core/result.h"
#include "platform/docstore/document_database.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What every local data source of the document store shares: its store and the byte size of it.
class BaseDataSourceMixin
{
public:
    virtual ~BaseDataSourceMixin() = default;

    // The store's name.
    virtual QString tableName() const = 0;
    // The database that holds the store (as SembastImp::databaseForStore answered).
    virtual docstore::DocumentDatabase sembastDb() const = 0;

    // The UTF-8 JSON size of the list of all the store's values.
    QCoro::Task<Result<qint64>> getSize() const;
};

} // namespace ondrel
