#include "data/sync/image_search/unsplash_photo.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

Result<UnsplashPhoto::Urls> readUrls(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.urls"));
    UnsplashPhoto::Urls urls{.raw = r.optString("raw"),
                             .full = r.optString("full"),
                             .regular = r.optString("regular"),
                             .small = r.optString("small"),
                             .thumb = r.optString("thumb")};
    return r.finish(std::move(urls));
}

Result<UnsplashPhoto::ProfileImage> readProfileImage(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.user.profile_image"));
    UnsplashPhoto::ProfileImage image{.small = r.optString("small"),
                                      .medium = r.optString("medium"),
                                      .large = r.optString("large")};
    return r.finish(std::move(image));
}

Result<UnsplashPhoto::UserLinks> readUserLinks(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.user.links"));
    UnsplashPhoto::UserLinks links{.self = r.string("self"),
                                   .html = r.string("html"),
                                   .photos = r.string("photos"),
                                   .portfolio = r.string("portfolio")};
    return r.finish(std::move(links));
}

Result<UnsplashPhoto::User> readUser(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.user"));
    UnsplashPhoto::User user;
    user.id = r.optString("id");
    user.username = r.optString("username");
    user.name = r.optString("name");
    user.profileImage = r.optRecord<UnsplashPhoto::ProfileImage>("profile_image", readProfileImage)
                            .value_or(UnsplashPhoto::ProfileImage{});
    user.links = r.record<UnsplashPhoto::UserLinks>("links", readUserLinks)
                     .value_or(UnsplashPhoto::UserLinks{});
    return r.finish(std::move(user));
}

Result<UnsplashPhoto::Location> readLocation(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.location"));
    UnsplashPhoto::Location location{.name = r.optString("name"),
                                     .city = r.optString("city"),
                                     .country = r.optString("country")};
    return r.finish(std::move(location));
}

Result<UnsplashPhoto::Exif> readExif(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UnsplashPhoto.exif"));
    UnsplashPhoto::Exif exif{.make = r.optString("make"),
                             .model = r.optString("model"),
                             .exposureTime = r.optString("exposure_time"),
                             .aperture = r.optString("aperture"),
                             .focalLength = r.optString("focal_length"),
                             .iso = r.optInteger("iso")};
    return r.finish(std::move(exif));
}

} // namespace

Result<UnsplashPhoto> UnsplashPhoto::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object()) {
        return failure(OndrelError{.message = QStringLiteral("A photo is not an object"),
                                   .type = OndrelErrorType::known});
    }
    json::JsonReader r(json, QStringLiteral("UnsplashPhoto"));
    UnsplashPhoto photo;
    photo.id = r.string("id");
    photo.createdAt = r.optDateTime("created_at");
    photo.description = r.optString("description");
    photo.altDescription = r.optString("alt_description");
    photo.width = r.optInteger("width");
    photo.height = r.optInteger("height");
    photo.color = r.optString("color");
    photo.urls = r.optRecord<Urls>("urls", readUrls).value_or(Urls{});
    photo.user = r.record<User>("user", readUser).value_or(User{});
    photo.location = r.optRecord<Location>("location", readLocation);
    photo.exif = r.optRecord<Exif>("exif", readExif);
    return r.finish(std::move(photo));
}

} // namespace ondrel
