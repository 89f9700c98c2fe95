#include "data/sync/image_search/unsplash_image_provider.h"

#include "api/http/http_client.h"
#include "api_client/frame/path_encoding.h"
#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {

struct UnsplashImageProvider::Answer
{
    // The status and text of an answer, or the failure of the request.
    int status = 0;
    QString body;
    std::optional<HttpFailure> failure;
};

namespace {

// Sets the author's four links that are missing or null to the empty text; nothing else changes.
void fillAuthorLinks(json::Json& photo)
{
    if (!photo.is_object()) {
        return;
    }
    const auto user = photo.find("user");
    if (user == photo.end() || !user->is_object()) {
        return;
    }
    const auto links = user->find("links");
    if (links == user->end() || !links->is_object()) {
        return;
    }
    for (const char* key : {"self", "html", "photos", "portfolio"}) {
        const auto entry = links->find(key);
        if (entry == links->end() || entry->is_null()) {
            (*links)[key] = "";
        }
    }
}

// Something the service could never have answered: a thrown failure in the provider's terms.
class ProviderFailure final : public ErrorCause
{
public:
    explicit ProviderFailure(QString text) : m_text(std::move(text)) {}
    QString toString() const override { return m_text; }
    QString typeName() const override { return QStringLiteral("FormatException"); }

private:
    QString m_text;
};

} // namespace

UnsplashImageProvider::UnsplashImageProvider(UnsplashSettings settings, HttpClient& http)
    : m_settings(std::move(settings)), m_http(http),
      m_log(LoggerFactory::getLogger(QStringLiteral("UnsplashImageProvider")))
{}

UnsplashImageProvider::~UnsplashImageProvider() = default;

QCoro::Task<UnsplashImageProvider::Answer>
UnsplashImageProvider::get(QString path, std::vector<std::pair<QString, QString>> query)
{
    HttpRequest request = m_http.newRequest(QStringLiteral("GET"), path);
    request->baseUrl = m_settings.apiHost;
    request->queryParameters = std::move(query);
    request->headers.set(QStringLiteral("Authorization"),
                         QStringLiteral("Client-ID ") + m_settings.accessKey);
    request->headers.set(QStringLiteral("Accept-Version"), QStringLiteral("v1"));
    request->validateStatus = [](int) { return true; };
    request->responseType = ResponseType::plain;
    HttpResult result = co_await m_http.fetch(request);
    Answer answer;
    if (!result) {
        answer.failure = std::move(result.error());
    } else {
        answer.status = result->statusCode;
        answer.body = result->body.text();
    }
    co_return answer;
}

QList<UnsplashPhoto> UnsplashImageProvider::readPhotoList(const nlohmann::ordered_json& list) const
{
    QList<UnsplashPhoto> photos;
    if (!list.is_array()) {
        return photos;
    }
    for (const json::Json& element : list) {
        json::Json filled = element;
        fillAuthorLinks(filled);
        Result<UnsplashPhoto> photo = UnsplashPhoto::fromJson(filled);
        if (!photo) {
            m_log->e(QStringLiteral("Failed to parse unsplash image"),
                     {.breadCrumbs = {QString::fromStdString(element.dump())},
                      .cause = photo.error(),
                      .context = {},
                      .ex = photo.error(),
                      .stackTrace = {}});
            continue;
        }
        photos.append(std::move(*photo));
    }
    return photos;
}

QCoro::Task<QList<UnsplashPhoto>> UnsplashImageProvider::loadImages(int page)
{
    // Named: g++ 12 mishandles a braced list inside a co_await expression.
    std::vector<std::pair<QString, QString>> query{
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("per_page"), QString::number(kPhotosPerPage)}};
    const Answer answer = co_await get(QStringLiteral("/photos"), std::move(query));
    CausePtr failed;
    if (answer.failure) {
        failed = std::make_shared<HttpFailureCause>(*answer.failure);
    } else if (answer.status != 200) {
        co_return QList<UnsplashPhoto>{};
    } else {
        Result<json::Json> body = json::parse(answer.body.toUtf8());
        if (body && body->is_array()) {
            co_return readPhotoList(*body);
        }
        failed = std::make_shared<ProviderFailure>(
            body ? QStringLiteral("The photo list is not a JSON list") : body.error().message);
    }
    m_log->e(QStringLiteral("Failed to load unsplash images"),
             {.breadCrumbs = {}, .cause = failed, .context = {}, .ex = failed, .stackTrace = {}});
    co_return QList<UnsplashPhoto>{};
}

QCoro::Task<UnsplashImageProvider::SearchResult>
UnsplashImageProvider::loadImagesWithKeyword(QString keyword, int page)
{
    // The keyword goes percent-encoded as one query value.
    std::vector<std::pair<QString, QString>> query{
        {QStringLiteral("query"), keyword},
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("per_page"), QString::number(kSearchResultsPerPage)}};
    const Answer answer = co_await get(QStringLiteral("/search/photos"), std::move(query));
    if (answer.failure || answer.status != 200) {
        co_return SearchResult{};
    }
    Result<json::Json> body = json::parse(answer.body.toUtf8());
    if (!body || !body->is_object()) {
        co_return SearchResult{};
    }
    SearchResult result;
    const auto pages = body->find("total_pages");
    if (pages != body->end() && !pages->is_null()) {
        if (!pages->is_number()) {
            co_return SearchResult{};
        }
        result.totalPages = static_cast<int>(pages->get<double>());
    }
    const auto results = body->find("results");
    if (results != body->end() && !results->is_null()) {
        if (!results->is_array()) {
            co_return SearchResult{};
        }
        result.photos = readPhotoList(*results);
    }
    co_return result;
}

QCoro::Task<std::optional<UnsplashPhoto>> UnsplashImageProvider::loadImage(QString id)
{
    // The id becomes one encoded path segment; one that cannot be is never sent.
    const wire::WireResult<QString> segment = api_client::encodePathSegment(id);
    if (!segment) {
        co_return std::nullopt;
    }
    std::vector<std::pair<QString, QString>> noQuery;
    const Answer answer = co_await get(QStringLiteral("/photos/") + *segment, std::move(noQuery));
    if (answer.failure || answer.status != 200) {
        co_return std::nullopt;
    }
    Result<json::Json> body = json::parse(answer.body.toUtf8());
    if (!body || !body->is_object()) {
        co_return std::nullopt;
    }
    fillAuthorLinks(*body);
    Result<UnsplashPhoto> photo = UnsplashPhoto::fromJson(*body);
    if (!photo) {
        co_return std::nullopt;
    }
    co_return std::move(*photo);
}

} // namespace ondrel
