#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/parameter_encoders.h"
#include "api_client/frame/path_encoding.h"

#include <QString>
#include <expected>
#include <optional>
#include <qcoro/qcorotask.h>

// The shared tail of every operation of the first client's API classes: an operation states its
// verb, path, query and body, and these send the request and decode the answer. The coroutines
// take the frame by value (a shared transport and the registry), so an operation stays valid when
// the API object or the client it came from is gone before the answer arrives.
namespace ondrel::api_client {

using PreparedRequest = std::expected<RequestOptions, RequestFailure>;

// The receive time-out of the single-request audio uploads, in milliseconds: the service answers
// only once the whole file is stored and transcoded, which takes far longer than the usual 15 s.
inline constexpr qint64 kAudioUploadReceiveTimeoutMs = 300'000;

// One row of an operation table: verb, path template ("/v6/messages/{id}") and the path
// arguments in text form (see `pathArgument`). Secured unless made public.
inline OperationShape operationShape(const char* method, const char* path,
                                     QList<std::pair<QString, QString>> arguments = {})
{
    OperationShape shape;
    shape.method = method;
    shape.pathTemplate = QString::fromLatin1(path);
    shape.pathArguments = std::move(arguments);
    return shape;
}
inline std::pair<QString, QString> pathParam(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), value};
}
// An operation that needs no credential; the HTTP stack still adds the common headers.
inline OperationShape publicShape(OperationShape shape)
{
    shape.secured = false;
    return shape;
}

// Sends a prepared request (a preparation failure is returned as it is, nothing sent) and hands
// the answer back as received.
QCoro::Task<RawResult> sendUndecoded(ApiFrame frame, PreparedRequest request);

// As `sendUndecoded`, then reads the answer as T.
template <class T> QCoro::Task<ApiResult<T>> sendAndDecode(ApiFrame frame, PreparedRequest request)
{
    QCoro::Task<RawResult> sending = sendUndecoded(frame, std::move(request));
    RawResult raw = co_await std::move(sending);
    if (!raw) {
        co_return std::unexpected(raw.error());
    }
    co_return frame.decode<T>(std::move(*raw));
}

// A multipart form of one model field (its text from `encodeFormParameter`) followed by one file
// field when a file is given. A model that cannot be written fails with kind unknown before
// anything is sent, whether or not there is a file.
PreparedRequest prepareModelAndFileForm(const ApiFrame& frame, const OperationShape& shape,
                                        const QString& modelField,
                                        const wire::WireResult<QString>& modelText,
                                        const QString& fileField, std::optional<FormPart> file);

// A multipart form of one file field. The caller's part brings file name, content type and
// bytes; its field name is the operation's.
PreparedRequest prepareFileForm(const ApiFrame& frame, const OperationShape& shape,
                                const QString& fileField, FormPart file);

// An operation without a body.
template <class T>
QCoro::Task<ApiResult<T>> callOperation(const ApiFrame& frame, const OperationShape& shape,
                                        const QueryParameters* query = nullptr)
{
    return sendAndDecode<T>(frame, frame.prepare(shape, query));
}

// An operation without a body whose answer is handed back as received.
inline QCoro::Task<RawResult> callUndecoded(const ApiFrame& frame, const OperationShape& shape)
{
    return sendUndecoded(frame, frame.prepare(shape, nullptr));
}

// The request of an operation with a JSON body of the model (or list) type B.
template <class B>
PreparedRequest prepareJsonBody(const ApiFrame& frame, const OperationShape& shape, const B& body,
                                const QueryParameters* query = nullptr)
{
    return frame.prepareJson(shape, query, wire::ValueTraits<B>::put(body), wire::typeOf<B>);
}

// An operation with a JSON body of the model (or list) type B.
template <class T, class B>
QCoro::Task<ApiResult<T>> callJsonOperation(const ApiFrame& frame, const OperationShape& shape,
                                            const B& body, const QueryParameters* query = nullptr)
{
    return sendAndDecode<T>(frame, prepareJsonBody(frame, shape, body, query));
}

// An operation whose form holds a model field, then a file field when a file is given.
template <class T, class M>
QCoro::Task<ApiResult<T>>
callModelAndFileOperation(const ApiFrame& frame, const OperationShape& shape,
                          const QString& modelField, const M& model, const QString& fileField,
                          std::optional<FormPart> file)
{
    return sendAndDecode<T>(frame,
                            prepareModelAndFileForm(frame, shape, modelField,
                                                    encodeFormParameter(frame.serializers(), model),
                                                    fileField, std::move(file)));
}

} // namespace ondrel::api_client
