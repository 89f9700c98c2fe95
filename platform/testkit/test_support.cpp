#include "platform/testkit/test_support.h"

#include <QElapsedTimer>
#include <QThread>

namespace ondrel::testkit {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done()) {
            QThread::msleep(1);
        }
    }
    return true;
}

void drainEvents()
{
    // Deliveries may post further deliveries: a few rounds settle every chain a test builds.
    for (int round = 0; round < 16; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/ondrel-test-XXXXXX")) {}

} // namespace ondrel::testkit
