#include <QApplication>
#include <gtest/gtest.h>

// Every test binary owns one QApplication so coroutines, timers and queued deliveries have an
// event loop; widgets tests need the full application object, the rest do not mind it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ondrel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
