#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// The rules of the folder and root-file watchers: each answers, for the stored value before and
// after a change (either may be absent), whether the change counts. A date is "last_updated_at"
// read as ISO-8601 (absent when missing or unreadable); a count is an integer, 0 when missing.

// The root-file list shows the change: a later date, or a different "total_folders" or
// "total_messages".
class DidRootFileChangeCallback
{
public:
    bool call(const nlohmann::ordered_json* oldValue, const nlohmann::ordered_json* newValue) const;
    bool operator()(const nlohmann::ordered_json* o, const nlohmann::ordered_json* n) const
    {
        return call(o, n);
    }
};

// The folder list shows the change: a later date, or a different "total_nested_folders_count" or
// "total_nested_messages_count".
class DidFolderChangeCallback
{
public:
    bool call(const nlohmann::ordered_json* oldValue, const nlohmann::ordered_json* newValue) const;
    bool operator()(const nlohmann::ordered_json* o, const nlohmann::ordered_json* n) const
    {
        return call(o, n);
    }
};

// The change is a deletion: the new value, or the old one, has a "deleted_at" that is not null.
class WasDeleteRecordCallback
{
public:
    bool call(const nlohmann::ordered_json* oldValue, const nlohmann::ordered_json* newValue) const;
    bool operator()(const nlohmann::ordered_json* o, const nlohmann::ordered_json* n) const
    {
        return call(o, n);
    }
};

} // namespace ondrel
