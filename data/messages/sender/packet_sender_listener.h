#pragma once

#include "domain/core/result.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the packet sender tells its owner (the send queue). Every call comes on the event loop.
class PacketSenderListener
{
public:
    virtual ~PacketSenderListener() = default;

    // A packet or the end of stream was refused, or control calls keep failing: ask the service
    // how the message stands.
    virtual void needsStatusCheck(const QString& messageId) = 0;
    // The cancel was confirmed (false), or refused because the service no longer knows the
    // stream (true).
    virtual void cancelled(const QString& messageId, bool wasNotFound) = 0;
    // A cancel call is about to go out.
    virtual void cancelSent(const QString& messageId, const QString& serverGuid) = 0;
    // The end of stream was acknowledged.
    virtual void delivered(const QString& messageId) = 0;
    // Every answer to an end-of-stream call.
    virtual void endStreamAnswered(const QString& messageId, bool success) = 0;
    // The end of stream goes out although `missing` packets never reached the store.
    virtual void endStreamWithoutPackets(const QString& messageId, std::chrono::microseconds held,
                                         int missing) = 0;
    // `count` acknowledgements were recorded in the store.
    virtual QCoro::Task<VoidResult> packetsAcknowledged(QString messageId, int count) = 0;
    // No acknowledgement for 30 s while packets are retried.
    virtual void noProgress(const QString& messageId) = 0;
    // Whether the sender is busy or holds an end of stream changed.
    virtual void activityChanged() = 0;
};

} // namespace ondrel
