#include "domain/messages/send_queue_snapshot.h"

#include <QStringList>

namespace ondrel {

bool InProgressMessage::isSending() const
{
    if (pendingMessage.status == MessageStatus::deleted ||
        pendingMessage.status == MessageStatus::canceled) {
        return false;
    }
    return !message || message->status != MessageStatus::deleted;
}

qint64 totalPackets(const QList<InProgressMessage>& messages)
{
    qint64 total = 0;
    for (const InProgressMessage& m : messages) {
        total += m.pendingMessage.totalPackets;
    }
    return total;
}

qint64 packetsSent(const QList<InProgressMessage>& messages)
{
    qint64 sent = 0;
    for (const InProgressMessage& m : messages) {
        sent += m.pendingMessage.packetsSent;
    }
    return sent;
}

namespace {

const std::pair<const char*, int SendingProgress::*> kCounters[] = {
    {"errors", &SendingProgress::errors},
    {"timeouts", &SendingProgress::timeouts},
    {"packetsSent", &SendingProgress::packetsSent},
    {"messagesStarted", &SendingProgress::messagesStarted},
    {"packetsRemoved", &SendingProgress::packetsRemoved},
    {"packetsFailed", &SendingProgress::packetsFailed},
    {"attachmentsAdded", &SendingProgress::attachmentsAdded},
    {"messagesFinished", &SendingProgress::messagesFinished},
    {"packetsSkipped", &SendingProgress::packetsSkipped},
};

} // namespace

void SendingProgress::absorb(const SendingProgress& other)
{
    for (const auto& [name, counter] : kCounters) {
        this->*counter += other.*counter;
    }
}

QString SendingProgress::toString() const
{
    QStringList parts;
    for (const auto& [name, counter] : kCounters) {
        if (this->*counter > 0) {
            parts.append(QString::fromLatin1(name) + QLatin1Char(':') +
                         QString::number(this->*counter));
        }
    }
    return parts.isEmpty() ? QStringLiteral("SendingProgress{no progress}")
                           : parts.join(QLatin1Char(','));
}

} // namespace ondrel
