#include "platform/testkit/stand_in_service.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QUuid>

namespace ondrel::testkit {
namespace {

constexpr int startTimeoutMs = 20000;

QString sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("ONDREL_SOURCE_DIR");
    if (!fromEnv.isEmpty()) {
        return fromEnv;
    }
#ifdef ONDREL_DEFAULT_SOURCE_DIR
    return QStringLiteral(ONDREL_DEFAULT_SOURCE_DIR);
#else
    return QString();
#endif
}

bool accepts(const QUrl& url)
{
    QTcpSocket probe;
    probe.connectToHost(url.host(), static_cast<quint16>(url.port()));
    return probe.waitForConnected(2000);
}

} // namespace

StandInService::StandInService()
{
    if (!useRunningService()) {
        startService();
    }
}

StandInService::~StandInService()
{
    if (!m_process) {
        return;
    }
    // The server leaves when its stdin closes; the signals are for one that does not.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(5000)) {
        m_process->terminate();
        if (!m_process->waitForFinished(2000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
}

QUrl StandInService::url(const QString& pathAndQuery) const
{
    return QUrl(m_baseUrl.toString() + pathAndQuery);
}

QByteArray StandInService::newScope()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

bool StandInService::useRunningService()
{
    const QString infoPath = qEnvironmentVariable("ONDREL_SERVICE_INFO");
    if (infoPath.isEmpty()) {
        return false;
    }
    QFile info(infoPath);
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QUrl url;
    while (!info.atEnd()) {
        const QByteArray line = info.readLine().trimmed();
        if (line.startsWith("url=")) {
            url = QUrl(QString::fromUtf8(line.mid(4)));
        }
    }
    // A file left by a run that crashed names a service that is gone.
    if (!url.isValid() || url.port() <= 0 || !accepts(url)) {
        return false;
    }
    m_baseUrl = url;
    return true;
}

bool StandInService::startService()
{
    const QString script = sourceDir() + QStringLiteral("/service/server.js");
    if (!QFile::exists(script)) {
        m_error = QStringLiteral("no stand-in service at %1 (set ONDREL_SOURCE_DIR)").arg(script);
        return false;
    }
    QString node = qEnvironmentVariable("NODE");
    if (node.isEmpty()) {
        node = QStandardPaths::findExecutable(QStringLiteral("node"));
    }
    if (node.isEmpty()) {
        m_error = QStringLiteral("node is not installed; run scripts/bootstrap");
        return false;
    }

    m_process = std::make_unique<QProcess>();
    m_process->setProgram(node);
    m_process->setArguments({script, QStringLiteral("--port"), QStringLiteral("0"),
                             QStringLiteral("--exit-on-stdin-close")});
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start();
    if (!m_process->waitForStarted(startTimeoutMs)) {
        m_error = QStringLiteral("cannot start node: ") + m_process->errorString();
        m_process.reset();
        return false;
    }

    QDeadlineTimer deadline(startTimeoutMs);
    while (!m_process->canReadLine()) {
        if (deadline.hasExpired() || m_process->state() != QProcess::Running ||
            !m_process->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            if (m_process->canReadLine()) {
                break;
            }
            m_error = QStringLiteral("the stand-in service did not start (is service/node_modules "
                                     "installed? run scripts/bootstrap)");
            m_process->kill();
            m_process->waitForFinished(2000);
            m_process.reset();
            return false;
        }
    }
    const QByteArray line = m_process->readLine().trimmed();
    bool ok = false;
    const int port = line.startsWith("listening ") ? line.mid(10).toInt(&ok) : 0;
    if (!ok || port <= 0) {
        m_error = QStringLiteral("unexpected first line from the stand-in service: ") +
                  QString::fromUtf8(line);
        m_process->kill();
        m_process->waitForFinished(2000);
        m_process.reset();
        return false;
    }
    m_baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    return true;
}

} // namespace ondrel::testkit
