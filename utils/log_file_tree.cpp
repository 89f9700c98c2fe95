#include "utils/log_file_tree.h"

#include "platform/async/clock.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace ondrel {

LogFileTree::LogFileTree(const QString& folder, const Clock& clock)
    : m_file(QDir(folder).filePath(QString::fromLatin1(kFileName))), m_clock(clock)
{}

void LogFileTree::log(const LogLine& line)
{
    static const QRegularExpression ansi(QStringLiteral("\x1B\\[[0-9;]*m"));
    QString message = line.message;
    message.remove(ansi);
    const QString time = QDateTime::fromMSecsSinceEpoch(m_clock.epochMilliseconds(), Qt::UTC)
                             .toString(Qt::ISODateWithMs);
    QString text = time + QStringLiteral("\t") + QString(logLevelLetter(line.level)) +
                   QStringLiteral("\t") + line.tag + QStringLiteral(":\t") + message;
    if (!line.ex.isEmpty()) {
        text += QStringLiteral(" | ex: ") + line.ex;
    }
    if (!line.stackTrace.isEmpty()) {
        text += QStringLiteral(" | trace: ") +
                QString(line.stackTrace).replace(QLatin1Char('\n'), QStringLiteral(" \\ "));
    }
    m_file.append(text.toUtf8());
}

} // namespace ondrel
