// The addresses the player builds from message data: the token only for the service's own origin,
// as the one "hvtoken" query item; the live Opus variant of an HLS playlist; the creator's picture
// with the id as one path segment; and addresses with their token masked for logs.
#include "data/player/player_manager/audio_address.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace ondrel;

namespace {

const QUrl kService(QStringLiteral("https://api.ondrel.test"));

struct TokenCase
{
    const char* url;
    std::optional<QString> token;
    const char* expected;
};

TEST(BuildAudioUri, TheTokenGoesOnlyToTheServicesOriginAsOneQueryItem)
{
    const TokenCase cases[] = {
        {"https://api.ondrel.test/m/1/audio.mp3", u"t1"_qs,
         "https://api.ondrel.test/m/1/audio.mp3?hvtoken=t1"},
        // A query stays well formed: the token is one more item.
        {"https://api.ondrel.test/m/1/audio.mp3?v=2&x=y", u"t1"_qs,
         "https://api.ondrel.test/m/1/audio.mp3?v=2&x=y&hvtoken=t1"},
        // One already there is replaced, not repeated.
        {"https://api.ondrel.test/a?hvtoken=old&v=1", u"t1"_qs,
         "https://api.ondrel.test/a?v=1&hvtoken=t1"},
        // Separators in a token stay inside its value.
        {"https://api.ondrel.test/a", u"a&b=c+d#e"_qs,
         "https://api.ondrel.test/a?hvtoken=a%26b%3Dc%2Bd%23e"},
        {"https://API.ondrel.test:443/a", u"t1"_qs, "https://api.ondrel.test:443/a?hvtoken=t1"},
        // Other origins never get it.
        {"https://cdn.example.com/a.mp3?v=1", u"t1"_qs, "https://cdn.example.com/a.mp3?v=1"},
        {"https://api.ondrel.test.evil.com/a", u"t1"_qs, "https://api.ondrel.test.evil.com/a"},
        {"http://api.ondrel.test/a", u"t1"_qs, "http://api.ondrel.test/a"},
        {"https://api.ondrel.test:8443/a", u"t1"_qs, "https://api.ondrel.test:8443/a"},
        {"/relative/a.mp3", u"t1"_qs, "/relative/a.mp3"},
        // Without a token the address stays as it is.
        {"https://api.ondrel.test/a?v=1", std::nullopt, "https://api.ondrel.test/a?v=1"},
        {"https://api.ondrel.test/a", u""_qs, "https://api.ondrel.test/a"},
    };
    for (const TokenCase& c : cases) {
        const QUrl built = buildAudioUri(QString::fromUtf8(c.url), c.token, kService);
        EXPECT_EQ(built.toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected)) << c.url;
    }
    const QUrl odd = buildAudioUri(u"https://api.ondrel.test/a"_qs, u"a&b=c+d#e"_qs, kService);
    EXPECT_EQ(QUrlQuery(odd).queryItemValue(u"hvtoken"_qs, QUrl::FullyDecoded), u"a&b=c+d#e"_qs);
    EXPECT_EQ(QUrlQuery(odd).allQueryItemValues(u"hvtoken"_qs).size(), 1);
}

TEST(OpusUriFor, OnlyAPlaylistNamedStreamM3u8HasALiveOpusVariant)
{
    EXPECT_EQ(opusUriFor(QUrl(u"https://h/m/1/stream.m3u8?hvtoken=t"_qs)),
              QUrl(u"https://h/m/1/stream.opus?hvtoken=t"_qs));
    EXPECT_EQ(opusUriFor(QUrl(u"https://h/stream.m3u8"_qs)), QUrl(u"https://h/stream.opus"_qs));
    EXPECT_EQ(opusUriFor(QUrl(u"https://h/m/1/master.m3u8"_qs)), std::nullopt);
    EXPECT_EQ(opusUriFor(QUrl(u"https://h/m/1/stream.m3u8/x"_qs)), std::nullopt);
    EXPECT_EQ(opusUriFor(QUrl(u"https://h"_qs)), std::nullopt);
}

TEST(HeadshotUrl, TheCreatorIdIsOneEncodedPathSegment)
{
    const QUrl base(u"https://api.ondrel.test/v2/?x=1"_qs);
    EXPECT_EQ(headshotUrl(base, u"u-1"_qs), QUrl(u"https://api.ondrel.test/user/headshot/u-1"_qs));
    EXPECT_EQ(headshotUrl(base, u"../admin?x=1#f"_qs)->toString(QUrl::FullyEncoded),
              u"https://api.ondrel.test/user/headshot/..%2Fadmin%3Fx%3D1%23f"_qs);
    for (const QString& refused : {u""_qs, u"."_qs, u".."_qs}) {
        EXPECT_EQ(headshotUrl(base, refused), std::nullopt) << refused.toStdString();
    }
}

TEST(MaskedAddress, NeverShowsTheToken)
{
    const QUrl uri = buildAudioUri(u"https://api.ondrel.test/a?v=1"_qs, u"secret-77"_qs, kService);
    const QString masked = maskedAddress(uri);
    EXPECT_FALSE(masked.contains(u"secret-77"_qs)) << masked.toStdString();
    EXPECT_TRUE(masked.contains(u"api.ondrel.test/a"_qs)) << masked.toStdString();
}

} // namespace
