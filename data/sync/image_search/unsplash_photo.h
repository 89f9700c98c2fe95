#pragma once

#include "domain/core/date_time.h"
#include "domain/core/result.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// One photo of the image service, in the form the service publishes (the parts the picker shows).
struct UnsplashPhoto
{
    struct Urls
    {
        std::optional<QString> raw = {};
        std::optional<QString> full = {};
        std::optional<QString> regular = {};
        std::optional<QString> small = {};
        std::optional<QString> thumb = {};
        bool operator==(const Urls&) const = default;
    };
    struct ProfileImage
    {
        std::optional<QString> small = {};
        std::optional<QString> medium = {};
        std::optional<QString> large = {};
        bool operator==(const ProfileImage&) const = default;
    };
    // The author's four links; the reader requires each to be text.
    struct UserLinks
    {
        QString self = {};
        QString html = {};
        QString photos = {};
        QString portfolio = {};
        bool operator==(const UserLinks&) const = default;
    };
    struct User
    {
        std::optional<QString> id = {};
        std::optional<QString> username = {};
        std::optional<QString> name = {};
        ProfileImage profileImage = {};
        UserLinks links = {};
        bool operator==(const User&) const = default;
    };
    struct Location
    {
        std::optional<QString> name = {};
        std::optional<QString> city = {};
        std::optional<QString> country = {};
        bool operator==(const Location&) const = default;
    };
    struct Exif
    {
        std::optional<QString> make = {};
        std::optional<QString> model = {};
        std::optional<QString> exposureTime = {};
        std::optional<QString> aperture = {};
        std::optional<QString> focalLength = {};
        std::optional<qint64> iso = {};
        bool operator==(const Exif&) const = default;
    };

    QString id = {};
    std::optional<DateTime> createdAt = {};
    std::optional<QString> description = {};
    std::optional<QString> altDescription = {};
    std::optional<qint64> width = {};
    std::optional<qint64> height = {};
    std::optional<QString> color = {};
    Urls urls = {};
    User user = {};
    std::optional<Location> location = {};
    std::optional<Exif> exif = {};

    // Requires "id" and the author ("user") with its four link texts; everything else is read
    // when present.
    static Result<UnsplashPhoto> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const UnsplashPhoto&) const = default;
};

} // namespace ondrel
