#pragma once

#include "domain/core/enum_table.h"
#include "platform/docstore/record.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ondrel {

enum class HttpMethod { get, post, put, delete_, patch };

// The texts the requests are sent and stored with.
inline constexpr EnumTable<HttpMethod, 5> kHttpMethodTexts{{
    {HttpMethod::get, "GET"},
    {HttpMethod::post, "POST"},
    {HttpMethod::put, "PUT"},
    {HttpMethod::delete_, "DELETE"},
    {HttpMethod::patch, "PATCH"},
}};

// One service call made while offline, kept until it can be replayed: the use case describes it,
// the queue stores it and sends it once a connection is there, to the environment's base URL of
// that moment and with the credential of that moment.
struct OndrelApiRequest
{
    // A version-1 UUID made by the use case; also the record key.
    QString id = {};
    HttpMethod method = HttpMethod::get;
    // The service path, beginning with "/" ("/action-items").
    QString path = {};
    // Replaced on enqueue by the content type alone; never carries a credential at rest.
    QMap<QString, QString> headers = {};
    // Any JSON value, or none.
    docstore::JsonPtr body = {};
    // The account that queued the request: it is replayed only while that account is signed in.
    std::optional<QString> userId = {};
    // When it was queued (microseconds since the epoch, strictly increasing within a run): the
    // replay order, also after a restart.
    qint64 queuedAt = 0;
};

} // namespace ondrel
