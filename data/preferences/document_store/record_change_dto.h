#pragma once

#include "platform/docstore/record.h"

#include <QString>

namespace ondrel {

// One change of one record: the stored value before (absent for an added record) and after
// (absent for a deleted record).
struct RecordChangeDTO
{
    QString key;
    docstore::JsonPtr oldValue;
    docstore::JsonPtr newValue;

    // A record found by the first read: no old value.
    static RecordChangeDTO firstRun(const QString& key, docstore::JsonPtr value)
    {
        return {key, nullptr, std::move(value)};
    }
    static RecordChangeDTO fromRecordChange(const docstore::RecordChange& change)
    {
        return {change.key, change.oldValue, change.newValue};
    }
};

} // namespace ondrel
