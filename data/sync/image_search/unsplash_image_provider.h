#pragma once

#include "data/sync/image_search/unsplash_photo.h"
#include "data/sync/image_search/unsplash_settings.h"

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class HttpClient;
class OndrelLogger;

// The image picker's only access to the photo service: three read-only requests that answer the
// service's photo records or an empty result, and never fail. The access key goes in a header and
// is neither logged nor stored.
class UnsplashImageProvider
{
public:
    static constexpr int kPhotosPerPage = 15;
    static constexpr int kSearchResultsPerPage = 10;

    // A page of search results and the number of result pages.
    struct SearchResult
    {
        int totalPages = 0;
        QList<UnsplashPhoto> photos;
    };

    // `http` is a plain client (no service credential, no interceptors) that outlives this.
    UnsplashImageProvider(UnsplashSettings settings, HttpClient& http);
    ~UnsplashImageProvider();

    // A page (from 1) of the service's photo list; empty when it cannot be had.
    QCoro::Task<QList<UnsplashPhoto>> loadImages(int page);
    // A page (from 1) of the search results for the keyword; (0, empty) when it cannot be had.
    QCoro::Task<SearchResult> loadImagesWithKeyword(QString keyword, int page);
    // One photo by id; none when it cannot be had (or the id is not one path segment).
    QCoro::Task<std::optional<UnsplashPhoto>> loadImage(QString id);

private:
    struct Answer;
    QCoro::Task<Answer> get(QString path, std::vector<std::pair<QString, QString>> query);
    QList<UnsplashPhoto> readPhotoList(const nlohmann::ordered_json& list) const;

    UnsplashSettings m_settings;
    HttpClient& m_http;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
