#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class CreateLabel;
class Label;
class Playlist;
class Success;

// The second client's operations on labels (the user's playlists of messages) and on the saved
// playlists: list, create, update and delete a label, put a message on a label and take it off,
// and list the playlists. In the label-and-message paths the label comes first, then the
// workspace, then the message. Path values fill one segment each ("", "." and ".." are refused
// before sending). A call keeps the service alive until it ends.
class LabelOperations
{
public:
    explicit LabelOperations(std::shared_ptr<const Swagger> swagger);

    // GET /labels
    QCoro::Task<SwaggerResult<wire::List<Label>>> labelsGet() const;
    // POST /labels
    QCoro::Task<SwaggerResult<Label>> labelsPost(CreateLabel body) const;
    // PUT /labels/{guid}: `guid` is the label's "_id".
    QCoro::Task<SwaggerResult<Label>> labelsGuidPut(QString guid, CreateLabel body) const;
    // DELETE /labels/{guid}
    QCoro::Task<SwaggerResult<Success>> labelsGuidDelete(QString guid) const;
    // POST /labels/{labelguid}/message/{workspaceGuid}/{messageguid}, no body.
    QCoro::Task<SwaggerResult<Success>>
    labelsLabelguidMessageWorkspaceGuidMessageguidPost(QString labelguid, QString workspaceGuid,
                                                       QString messageguid) const;
    // DELETE /labels/{labelguid}/message/{workspaceGuid}/{messageguid}
    QCoro::Task<SwaggerResult<Success>>
    labelsLabelguidMessageWorkspaceGuidMessageguidDelete(QString labelguid, QString workspaceGuid,
                                                         QString messageguid) const;
    // GET /playlists
    QCoro::Task<SwaggerResult<wire::List<Playlist>>> playlistsGet() const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
