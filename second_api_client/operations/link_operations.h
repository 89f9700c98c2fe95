#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class LinkResponseDto;

// The second client's lookups of public link pages, by vanity name and by workspace. The name
// comes from opened links: it fills exactly one path segment, and "", "." or ".." is refused
// before anything is sent. A call keeps the service alive until it ends.
class LinkOperations
{
public:
    explicit LinkOperations(std::shared_ptr<const Swagger> swagger);

    // GET /link/{name}
    QCoro::Task<SwaggerResult<LinkResponseDto>> linkNameGet(QString name) const;
    // GET /link/workspace/{guid}
    QCoro::Task<SwaggerResult<LinkResponseDto>> linkWorkspaceGuidGet(QString guid) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
