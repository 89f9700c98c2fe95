#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class QProcess;

namespace ondrel::testkit {

// The local stand-in of the hosted service (service/server.js) for integration tests.
//
// Under CTest the service is already running (the stand_in_service fixture) and the file named by
// ONDREL_SERVICE_INFO says where; a test program started alone finds no such file, or a dead
// service, and then starts its own `node service/server.js --port 0`, stopped again when this
// object goes. Make one per test suite (SetUpTestSuite), not one per test.
class StandInService
{
public:
    // The header that puts requests and socket handshakes in a test scope of their own, so test
    // programs sharing the service do not see each other's data and scripts.
    static constexpr const char* scopeHeader = "x-ondrel-test-scope";

    StandInService();
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    bool isRunning() const { return m_baseUrl.isValid(); }
    // Why it is not running.
    QString errorString() const { return m_error; }
    bool startedHere() const { return m_process != nullptr; }

    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const { return m_baseUrl; }
    // `pathAndQuery` like "/health".
    QUrl url(const QString& pathAndQuery) const;

    // A fresh scope name for the scope header.
    static QByteArray newScope();

private:
    bool useRunningService();
    bool startService();

    QUrl m_baseUrl;
    QString m_error;
    std::unique_ptr<QProcess> m_process;
};

} // namespace ondrel::testkit
