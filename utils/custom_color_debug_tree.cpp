#include "utils/custom_color_debug_tree.h"

#include "platform/async/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstdio>

namespace ondrel {

namespace {

const QString kReset = QStringLiteral("\x1B[0m");
const QString kExceptionHeader = QStringLiteral("━━━ Exception ━━━");
const QString kStackHeader = QStringLiteral("━━━ Stack Trace ━━━");

} // namespace

CustomColorDebugTree::CustomColorDebugTree(const Clock& clock, Writer writer)
    : m_clock(clock), m_writer(std::move(writer))
{
    if (!m_writer) {
        m_writer = [](const QString& printed) {
            const QByteArray bytes = printed.toUtf8();
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        };
    }
}

QString CustomColorDebugTree::colorForLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::error:
        return QStringLiteral("\x1B[91m");
    case LogLevel::warning:
        return QStringLiteral("\x1B[95m");
    case LogLevel::debug:
    case LogLevel::info:
        return QStringLiteral("\x1B[92m");
    case LogLevel::verbose:
        return QStringLiteral("\x1B[90m");
    }
    return {};
}

QString CustomColorDebugTree::colorize(const QString& line, LogLevel level)
{
    static const QRegularExpression ansi(QStringLiteral("\x1B\\[[0-9;]*m"));
    static const QRegularExpression exceptionLines(QStringLiteral("^((?:Platform)?Exception.*)$"),
                                                   QRegularExpression::MultilineOption);
    static const QRegularExpression frameLines(QStringLiteral("^(#[0-9]+.*)$"),
                                               QRegularExpression::MultilineOption);
    QString out = line;
    out.remove(ansi);
    const QString color = colorForLevel(level);
    if (!color.isEmpty()) {
        out = color + out + kReset;
        out.replace(kExceptionHeader, color + kExceptionHeader + kReset);
        out.replace(exceptionLines, color + QStringLiteral("\\1") + kReset);
    }
    out.replace(kStackHeader, QStringLiteral("\x1B[96m") + kStackHeader + kReset);
    out.replace(frameLines, QStringLiteral("\x1B[96m\\1") + kReset);
    return out;
}

void CustomColorDebugTree::log(const LogLine& line)
{
    QString message = line.message;
    if (!line.ex.isEmpty()) {
        message += QStringLiteral("\n") + kExceptionHeader + QStringLiteral("\n") + line.ex;
    }
    if (!line.stackTrace.isEmpty()) {
        message += QStringLiteral("\n") + kStackHeader + QStringLiteral("\n") + line.stackTrace;
    }
    const QString formatted = QString(logLevelLetter(line.level)) + QStringLiteral("\t") +
                              line.tag + QStringLiteral(":\t ") + message;
    const QString time =
        QDateTime::fromMSecsSinceEpoch(m_clock.epochMilliseconds()).toString(Qt::ISODateWithMs);
    m_writer(time + QStringLiteral("\t") + colorize(formatted, line.level));
}

} // namespace ondrel
