#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The preview properties of a web page, keyed by their Open Graph, App Links and Twitter Card
// names. Every value is text, widths and heights included.
#define ONDREL_TRANSFER_FIELDS_OpenGraphInfoResponseDto(F)                                         \
    F(QString, keywords, "keywords", optional)                                                     \
    F(QString, ogSiteName, "og:site_name", optional)                                               \
    F(QString, ogUrl, "og:url", optional)                                                          \
    F(QString, ogTitle, "og:title", optional)                                                      \
    F(QString, ogImage, "og:image", optional)                                                      \
    F(QString, ogImageWidth, "og:image:width", optional)                                           \
    F(QString, ogImageHeight, "og:image:height", optional)                                         \
    F(QString, ogDescription, "og:description", optional)                                          \
    F(QString, alIosAppStoreId, "al:ios:app_store_id", optional)                                   \
    F(QString, alIosAppName, "al:ios:app_name", optional)                                          \
    F(QString, alIosUrl, "al:ios:url", optional)                                                   \
    F(QString, alAndroidUrl, "al:android:url", optional)                                           \
    F(QString, alWebUrl, "al:web:url", optional)                                                   \
    F(QString, ogType, "og:type", optional)                                                        \
    F(QString, ogVideoUrl, "og:video:url", optional)                                               \
    F(QString, ogVideoSecureUrl, "og:video:secure_url", optional)                                  \
    F(QString, ogVideoType, "og:video:type", optional)                                             \
    F(QString, ogVideoWidth, "og:video:width", optional)                                           \
    F(QString, ogVideoHeight, "og:video:height", optional)                                         \
    F(QString, alAndroidAppName, "al:android:app_name", optional)                                  \
    F(QString, alAndroidPackage, "al:android:package", optional)                                   \
    F(QString, ogVideoTag, "og:video:tag", optional)                                               \
    F(QString, fbAppId, "fb:app_id", optional)                                                     \
    F(QString, twitterCard, "twitter:card", optional)                                              \
    F(QString, twitterSite, "twitter:site", optional)                                              \
    F(QString, twitterUrl, "twitter:url", optional)                                                \
    F(QString, twitterTitle, "twitter:title", optional)                                            \
    F(QString, twitterDescription, "twitter:description", optional)                                \
    F(QString, twitterImage, "twitter:image", optional)                                            \
    F(QString, twitterAppNameIphone, "twitter:app:name:iphone", optional)                          \
    F(QString, twitterAppIdIphone, "twitter:app:id:iphone", optional)                              \
    F(QString, twitterAppNameIpad, "twitter:app:name:ipad", optional)                              \
    F(QString, twitterAppIdIpad, "twitter:app:id:ipad", optional)                                  \
    F(QString, twitterAppUrlIphone, "twitter:app:url:iphone", optional)                            \
    F(QString, twitterAppUrlIpad, "twitter:app:url:ipad", optional)                                \
    F(QString, twitterAppNameGoogleplay, "twitter:app:name:googleplay", optional)                  \
    F(QString, twitterAppIdGoogleplay, "twitter:app:id:googleplay", optional)                      \
    F(QString, twitterAppUrlGoogleplay, "twitter:app:url:googleplay", optional)                    \
    F(QString, twitterPlayer, "twitter:player", optional)                                          \
    F(QString, twitterPlayerWidth, "twitter:player:width", optional)                               \
    F(QString, twitterPlayerHeight, "twitter:player:height", optional)                             \
    F(QString, referrer, "referrer", optional)                                                     \
    F(QString, favicon, "favicon", optional)
ONDREL_TRANSFER_OBJECT(OpenGraphInfoResponseDto)

} // namespace ondrel::second_api_client
