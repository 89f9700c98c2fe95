#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The page metadata the link-preview lookup extracted: keywords, Open Graph, App Links and Twitter
// Card tags, the Facebook application id, the referrer and the favicon. Every key is optional
// text, sizes included; keys are matched with their colons, and a member name spells each colon as
// "Colon".
#define ONDREL_WIRE_FIELDS_OpenGraphInfoResponseDto(F)                                             \
    F(QString, keywords, "keywords", optional)                                                     \
    F(QString, ogColonSiteName, "og:site_name", optional)                                          \
    F(QString, ogColonUrl, "og:url", optional)                                                     \
    F(QString, ogColonTitle, "og:title", optional)                                                 \
    F(QString, ogColonImage, "og:image", optional)                                                 \
    F(QString, ogColonImageColonWidth, "og:image:width", optional)                                 \
    F(QString, ogColonImageColonHeight, "og:image:height", optional)                               \
    F(QString, ogColonDescription, "og:description", optional)                                     \
    F(QString, alColonIosColonAppStoreId, "al:ios:app_store_id", optional)                         \
    F(QString, alColonIosColonAppName, "al:ios:app_name", optional)                                \
    F(QString, alColonIosColonUrl, "al:ios:url", optional)                                         \
    F(QString, alColonAndroidColonUrl, "al:android:url", optional)                                 \
    F(QString, alColonWebColonUrl, "al:web:url", optional)                                         \
    F(QString, ogColonType, "og:type", optional)                                                   \
    F(QString, ogColonVideoColonUrl, "og:video:url", optional)                                     \
    F(QString, ogColonVideoColonSecureUrl, "og:video:secure_url", optional)                        \
    F(QString, ogColonVideoColonType, "og:video:type", optional)                                   \
    F(QString, ogColonVideoColonWidth, "og:video:width", optional)                                 \
    F(QString, ogColonVideoColonHeight, "og:video:height", optional)                               \
    F(QString, alColonAndroidColonAppName, "al:android:app_name", optional)                        \
    F(QString, alColonAndroidColonPackage, "al:android:package", optional)                         \
    F(QString, ogColonVideoColonTag, "og:video:tag", optional)                                     \
    F(QString, fbColonAppId, "fb:app_id", optional)                                                \
    F(QString, twitterColonCard, "twitter:card", optional)                                         \
    F(QString, twitterColonSite, "twitter:site", optional)                                         \
    F(QString, twitterColonUrl, "twitter:url", optional)                                           \
    F(QString, twitterColonTitle, "twitter:title", optional)                                       \
    F(QString, twitterColonDescription, "twitter:description", optional)                           \
    F(QString, twitterColonImage, "twitter:image", optional)                                       \
    F(QString, twitterColonAppColonNameColonIphone, "twitter:app:name:iphone", optional)           \
    F(QString, twitterColonAppColonIdColonIphone, "twitter:app:id:iphone", optional)               \
    F(QString, twitterColonAppColonNameColonIpad, "twitter:app:name:ipad", optional)               \
    F(QString, twitterColonAppColonIdColonIpad, "twitter:app:id:ipad", optional)                   \
    F(QString, twitterColonAppColonUrlColonIphone, "twitter:app:url:iphone", optional)             \
    F(QString, twitterColonAppColonUrlColonIpad, "twitter:app:url:ipad", optional)                 \
    F(QString, twitterColonAppColonNameColonGoogleplay, "twitter:app:name:googleplay", optional)   \
    F(QString, twitterColonAppColonIdColonGoogleplay, "twitter:app:id:googleplay", optional)       \
    F(QString, twitterColonAppColonUrlColonGoogleplay, "twitter:app:url:googleplay", optional)     \
    F(QString, twitterColonPlayer, "twitter:player", optional)                                     \
    F(QString, twitterColonPlayerColonWidth, "twitter:player:width", optional)                     \
    F(QString, twitterColonPlayerColonHeight, "twitter:player:height", optional)                   \
    F(QString, referrer, "referrer", optional)                                                     \
    F(QString, favicon, "favicon", optional)
ONDREL_WIRE_RECORD(OpenGraphInfoResponseDto)

} // namespace ondrel::api_client
