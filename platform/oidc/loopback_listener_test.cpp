#include "platform/oidc/loopback_listener.h"
#include "platform/testkit/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace ondrel::oidc {
namespace {

struct Answer
{
    int status = 0;
    QByteArray body;
};

Answer send(QNetworkAccessManager& network, const QByteArray& verb, const QUrl& url)
{
    QNetworkReply* reply = network.sendCustomRequest(QNetworkRequest(url), verb);
    EXPECT_TRUE(testkit::waitUntil([reply] { return reply->isFinished(); }));
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->readAll()};
    reply->deleteLater();
    return answer;
}

TEST(LoopbackListener, AnswersOnlyTheRedirectAndHandsItOnOnce)
{
    QList<QUrlQuery> redirects;
    auto listened = LoopbackListener::listen(
        QUrl(QStringLiteral("http://localhost:0/oidc-callback")), "<html>done</html>",
        [&](const QUrlQuery& q) { redirects.append(q); });
    ASSERT_TRUE(listened.has_value());
    std::unique_ptr<LoopbackListener> listener = std::move(*listened);
    QUrl base = listener->redirectUri();
    ASSERT_GT(base.port(), 0);
    base.setHost(QStringLiteral("127.0.0.1"));
    QNetworkAccessManager network;
    const auto at = [&](const QString& pathAndQuery) {
        QUrl url = base;
        const qsizetype q = pathAndQuery.indexOf(QLatin1Char('?'));
        url.setPath(pathAndQuery.left(q));
        url.setQuery(q < 0 ? QString() : pathAndQuery.mid(q + 1));
        return url;
    };

    // The application's own releasing GET: no content, handed nowhere.
    EXPECT_EQ(send(network, "GET", at(QStringLiteral("/oidc-callback"))).status, 204);
    // Another path or method: not found.
    EXPECT_EQ(send(network, "GET", at(QStringLiteral("/other?code=x&state=y"))).status, 404);
    EXPECT_EQ(send(network, "POST", at(QStringLiteral("/oidc-callback?code=x&state=y"))).status,
              404);
    EXPECT_TRUE(redirects.isEmpty());

    const Answer page = send(network, "GET", at(QStringLiteral("/oidc-callback?code=c1&state=s1")));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>done</html>");
    ASSERT_EQ(redirects.size(), 1);
    EXPECT_EQ(redirects.first().queryItemValue(QStringLiteral("code")), QStringLiteral("c1"));
    // A second redirect is not handed on.
    EXPECT_EQ(send(network, "GET", at(QStringLiteral("/oidc-callback?code=c2&state=s1"))).status,
              204);
    EXPECT_EQ(redirects.size(), 1);

    // Closed, the port is free again.
    const quint16 port = static_cast<quint16>(base.port());
    listener->close();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port));
}

TEST(LoopbackListener, ListensOnLoopbackOnly)
{
    auto listened = LoopbackListener::listen(QUrl(QStringLiteral("http://localhost:0/cb")), {}, {});
    ASSERT_TRUE(listened.has_value());
    const quint16 port = static_cast<quint16>((*listened)->redirectUri().port());
    // Another interface's address can still take the port: the listener holds loopback alone.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) {
            continue;
        }
        QTcpServer other;
        EXPECT_TRUE(other.listen(address, port)) << address.toString().toStdString();
    }
    // The port taken on loopback makes a second listener fail.
    QUrl same = (*listened)->redirectUri();
    EXPECT_FALSE(LoopbackListener::listen(same, {}, {}).has_value());
}

} // namespace
} // namespace ondrel::oidc
