#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

namespace {

FormPart fileField(const QString& name, FormPart file)
{
    file.name = name;
    file.isFile = true;
    file.text.clear();
    return file;
}

} // namespace

QCoro::Task<RawResult> sendUndecoded(ApiFrame frame, PreparedRequest request)
{
    if (!request) {
        co_return std::unexpected(request.error());
    }
    QCoro::Task<RawResult> sending = frame.send(std::move(*request));
    RawResult raw = co_await std::move(sending);
    co_return raw;
}

PreparedRequest prepareModelAndFileForm(const ApiFrame& frame, const OperationShape& shape,
                                        const QString& modelField,
                                        const wire::WireResult<QString>& modelText,
                                        const QString& fileFieldName, std::optional<FormPart> file)
{
    if (!modelText) {
        // Report it with the operation's own options, as a body that could not be written.
        PreparedRequest options = frame.prepare(shape, nullptr);
        if (!options) {
            return options;
        }
        return std::unexpected(RequestFailure::unknown(modelText.error(), std::move(*options)));
    }
    FormPart model;
    model.name = modelField;
    model.text = *modelText;
    QList<FormPart> parts{model};
    if (file) {
        parts.append(fileField(fileFieldName, std::move(*file)));
    }
    return frame.prepareForm(shape, nullptr, std::move(parts));
}

PreparedRequest prepareFileForm(const ApiFrame& frame, const OperationShape& shape,
                                const QString& fileFieldName, FormPart file)
{
    return frame.prepareForm(shape, nullptr, {fileField(fileFieldName, std::move(file))});
}

} // namespace ondrel::api_client
