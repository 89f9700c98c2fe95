#pragma once

#include <QString>
#include <expected>
#include <optional>

namespace ondrel::docstore {

// The one failure value of the file-backed stores (documents, preferences, secrets). These layers
// sit below the product's error type, so they carry their own; the data layer converts it at its
// boundary.
struct StoreError
{
    enum class Kind {
        // Reading, writing, renaming or deleting a file failed.
        Io,
        // A file exists but does not hold what this layer writes (damaged, truncated, foreign).
        Corrupt,
        // A file written by a newer build: refused, never rewritten, so its data survives.
        NewerFormat,
        // The store was closed (or deleted) before the operation could run.
        Closed,
        // The caller asked for something the store cannot hold (an empty store name, a value of a
        // kind the store does not keep).
        InvalidArgument,
        // A step the caller supplied (a version-change step) failed.
        StepFailed,
    };

    Kind kind = Kind::Io;
    QString message;
    // The file concerned, when there is one.
    QString path;

    static StoreError io(QString message, QString path = {});
    static StoreError corrupt(QString message, QString path = {});
    static StoreError newerFormat(QString message, QString path = {});
    static StoreError closed(QString path);
    static StoreError invalidArgument(QString message);
    static StoreError stepFailed(QString message, QString path = {});

    // "StoreError.Io: <message> (<path>)"; never holds a stored value.
    QString toString() const;

    friend bool operator==(const StoreError&, const StoreError&) = default;
};

template <typename T> using StoreResult = std::expected<T, StoreError>;

// An operation without a result: empty on success.
using StoreStatus = std::optional<StoreError>;

QString kindName(StoreError::Kind kind);

} // namespace ondrel::docstore
