#pragma once

#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace ondrel::testing {

// A message started on the stand-in: its id and the stream key of its audio.
struct StartedStream
{
    QString id;
    QString streamKey;
};

// The stand-in's side of message streams, in one test scope: start a message, read what its
// stream received, set the stream controls, script answers.
class StandInStreams
{
public:
    using Json = nlohmann::ordered_json;

    StandInStreams(const testkit::StandInService& service, QByteArray scope)
        : m_service(service), m_scope(std::move(scope))
    {}

    Json call(const QByteArray& method, const QString& path, const Json& body = Json())
    {
        QNetworkRequest request(m_service.url(path));
        request.setRawHeader(testkit::StandInService::scopeHeader, m_scope);
        QByteArray payload;
        if (!body.is_null()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            payload = QByteArray::fromStdString(body.dump());
        }
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, payload));
        EXPECT_TRUE(testkit::waitUntil([&] { return reply->isFinished(); }));
        const QByteArray answer = reply->readAll();
        return answer.isEmpty() ? Json() : Json::parse(answer.toStdString(), nullptr, false);
    }

    StartedStream startMessage(const std::string& clientId)
    {
        const Json answer = call("POST", QStringLiteral("/v3/messages/start"),
                                 Json{{"channel_id", "conv-1"},
                                      {"workspace_guid", "w-1"},
                                      {"unique_client_id", clientId},
                                      {"is_text_message", false}});
        return {QString::fromStdString(answer.value("message_id", std::string())),
                QString::fromStdString(answer.value("stream_key", std::string()))};
    }

    // What the message's stream received (service/lib/streams.js `describe`).
    Json stream(const QString& id)
    {
        return call("GET", QStringLiteral("/__control/streams/") + id);
    }
    void controls(const Json& body) { call("POST", QStringLiteral("/__control/streams"), body); }
    void script(const Json& body) { call("POST", QStringLiteral("/__control/script"), body); }

    const QByteArray& scope() const { return m_scope; }

private:
    const testkit::StandInService& m_service;
    QByteArray m_scope;
    QNetworkAccessManager m_network;
};

} // namespace ondrel::testing
