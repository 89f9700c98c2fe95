#include "second_api_client/operations/label_operations.h"

#include "second_api_client/models/create_label.h"
#include "second_api_client/models/label.h"
#include "second_api_client/models/playlist.h"
#include "second_api_client/models/success.h"

namespace ondrel::second_api_client {

namespace {

const QString kLabelMessagePath =
    QStringLiteral("/labels/{labelguid}/message/{workspaceGuid}/{messageguid}");

} // namespace

LabelOperations::LabelOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<wire::List<Label>>> LabelOperations::labelsGet() const
{
    return callOn<wire::List<Label>>(m_swagger, {"GET", QStringLiteral("/labels")});
}

QCoro::Task<SwaggerResult<Label>> LabelOperations::labelsPost(CreateLabel body) const
{
    return callOn<Label>(m_swagger,
                         {"POST", QStringLiteral("/labels"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<Label>> LabelOperations::labelsGuidPut(QString guid,
                                                                 CreateLabel body) const
{
    return callOn<Label>(m_swagger, {"PUT",
                                     QStringLiteral("/labels/{guid}"),
                                     {pathArgument("guid", guid)},
                                     {},
                                     TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<Success>> LabelOperations::labelsGuidDelete(QString guid) const
{
    return callOn<Success>(
        m_swagger, {"DELETE", QStringLiteral("/labels/{guid}"), {pathArgument("guid", guid)}});
}

QCoro::Task<SwaggerResult<Success>>
LabelOperations::labelsLabelguidMessageWorkspaceGuidMessageguidPost(QString labelguid,
                                                                    QString workspaceGuid,
                                                                    QString messageguid) const
{
    return callOn<Success>(m_swagger, {"POST",
                                       kLabelMessagePath,
                                       {pathArgument("labelguid", labelguid),
                                        pathArgument("workspaceGuid", workspaceGuid),
                                        pathArgument("messageguid", messageguid)}});
}

QCoro::Task<SwaggerResult<Success>>
LabelOperations::labelsLabelguidMessageWorkspaceGuidMessageguidDelete(QString labelguid,
                                                                      QString workspaceGuid,
                                                                      QString messageguid) const
{
    return callOn<Success>(m_swagger, {"DELETE",
                                       kLabelMessagePath,
                                       {pathArgument("labelguid", labelguid),
                                        pathArgument("workspaceGuid", workspaceGuid),
                                        pathArgument("messageguid", messageguid)}});
}

QCoro::Task<SwaggerResult<wire::List<Playlist>>> LabelOperations::playlistsGet() const
{
    return callOn<wire::List<Playlist>>(m_swagger, {"GET", QStringLiteral("/playlists")});
}

} // namespace ondrel::second_api_client
