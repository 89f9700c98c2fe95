#include "data/preferences/document_store/base_data_source_mixin.h"

#include "data/preferences/store_failure.h"

namespace ondrel {

QCoro::Task<Result<qint64>> BaseDataSourceMixin::getSize() const
{
    const docstore::DocumentDatabase database = sembastDb();
    auto records = co_await database.getAll(tableName());
    if (!records) {
        co_return failure(toOndrelError(records.error()));
    }
    co_return static_cast<qint64>(docstore::encodedRecordValuesSize(*records));
}

} // namespace ondrel
