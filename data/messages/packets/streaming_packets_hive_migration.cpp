#include "data/messages/packets/streaming_packets_hive_migration.h"

#include "domain/core/logger_factory.h"

#include <QtEndian>
#include <cstring>

namespace ondrel {

namespace {

OndrelError recordError(const QString& message)
{
    return OndrelError{.message = message, .type = OndrelErrorType::unknown, .code = -1};
}

OndrelError notEnoughBytes()
{
    return recordError(QStringLiteral("Not enough bytes available."));
}

// A cursor over a record that never reads past its end.
class RecordReader
{
public:
    explicit RecordReader(QByteArrayView bytes) : m_bytes(bytes) {}

    Result<QByteArrayView> take(qsizetype count)
    {
        if (count < 0 || count > m_bytes.size() - m_position) {
            return failure(notEnoughBytes());
        }
        QByteArrayView part = m_bytes.sliced(m_position, count);
        m_position += count;
        return part;
    }

    Result<quint8> byte()
    {
        auto part = take(1);
        if (!part) {
            return failure(part.error());
        }
        return quint8(part->at(0));
    }

    Result<quint64> word64()
    {
        auto part = take(8);
        if (!part) {
            return failure(part.error());
        }
        return qFromLittleEndian<quint64>(part->data());
    }

    Result<QByteArrayView> sized()
    {
        auto length = take(4);
        if (!length) {
            return failure(length.error());
        }
        return take(qsizetype(qFromLittleEndian<quint32>(length->data())));
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

struct RecordValue
{
    quint8 type = StreamingPacketAdapter::null;
    qint64 integer = 0;
    QByteArray bytes;
};

Result<RecordValue> readValue(RecordReader& reader)
{
    auto type = reader.byte();
    if (!type) {
        return failure(type.error());
    }
    RecordValue value{.type = *type, .integer = 0, .bytes = {}};
    switch (*type) {
    case StreamingPacketAdapter::null:
        return value;
    case StreamingPacketAdapter::integer:
    case StreamingPacketAdapter::real: {
        auto word = reader.word64();
        if (!word) {
            return failure(word.error());
        }
        value.integer = qint64(*word);
        return value;
    }
    case StreamingPacketAdapter::boolean: {
        auto flag = reader.byte();
        if (!flag) {
            return failure(flag.error());
        }
        return value;
    }
    case StreamingPacketAdapter::text:
    case StreamingPacketAdapter::bytes: {
        auto part = reader.sized();
        if (!part) {
            return failure(part.error());
        }
        value.bytes = part->toByteArray();
        return value;
    }
    default:
        return failure(recordError(QStringLiteral("Unknown value type %1 in a streaming packet "
                                                  "record")
                                       .arg(*type)));
    }
}

OndrelError fieldTypeError(int field, const char* wanted)
{
    return recordError(QStringLiteral("Field %1 of a streaming packet record is not %2")
                           .arg(field)
                           .arg(QLatin1String(wanted)));
}

} // namespace

Result<StreamingPacket> StreamingPacketAdapter::read(QByteArrayView record)
{
    RecordReader reader(record);
    auto count = reader.byte();
    if (!count) {
        return failure(count.error());
    }
    std::optional<QString> id;
    std::optional<qint64> sequence;
    std::optional<QByteArray> data;
    for (int i = 0; i < *count; ++i) {
        auto field = reader.byte();
        if (!field) {
            return failure(field.error());
        }
        auto value = readValue(reader);
        if (!value) {
            return failure(value.error());
        }
        switch (*field) {
        case 0:
            if (value->type != text) {
                return failure(fieldTypeError(0, "a text"));
            }
            id = QString::fromUtf8(value->bytes);
            break;
        case 1:
            if (value->type != integer) {
                return failure(fieldTypeError(1, "an integer"));
            }
            sequence = value->integer;
            break;
        case 2:
            if (value->type != bytes) {
                return failure(fieldTypeError(2, "a byte list"));
            }
            data = value->bytes;
            break;
        default:
            break; // a field of another build: read and ignored
        }
    }
    if (!id) {
        return failure(fieldTypeError(0, "a text"));
    }
    if (!sequence) {
        return failure(fieldTypeError(1, "an integer"));
    }
    if (!data) {
        return failure(fieldTypeError(2, "a byte list"));
    }
    return StreamingPacket{.messageId = *id, .sequenceNumber = *sequence, .data = *data};
}

Result<QByteArray> StreamingPacketAdapter::write(const StreamingPacket&)
{
    return failure(recordError(
        QStringLiteral("Streaming packets are no longer written to the legacy box store")));
}

QCoro::Task<Result<bool>> NoLegacyPacketBox::exists()
{
    co_return false;
}

QCoro::Task<Result<QList<QByteArray>>> NoLegacyPacketBox::readRecords()
{
    co_return QList<QByteArray>();
}

QCoro::Task<VoidResult> NoLegacyPacketBox::closeAndDelete()
{
    co_return std::nullopt;
}

StreamingPacketsHiveMigration::StreamingPacketsHiveMigration(StreamingPacketStore& store,
                                                             StreamingPacketMigrationState& state,
                                                             std::shared_ptr<LegacyPacketBox> box)
    : m_store(store), m_state(state), m_box(std::move(box)),
      m_logger(LoggerFactory::getLogger(QStringLiteral("StreamingPacketsHiveMigration")))
{}

QCoro::Task<void> StreamingPacketsHiveMigration::run()
{
    const QString failed = QStringLiteral("Moving the legacy streaming packet box into the SQLite "
                                          "store failed; the box stays for the next start");
    auto exists = co_await m_box->exists();
    if (!exists) {
        m_logger->e(failed, {.cause = exists.error()});
        co_return;
    }
    if (!*exists) {
        co_return;
    }
    m_logger->d(QStringLiteral("Found the legacy streaming packet box; moving it into the SQLite "
                               "store"),
                {});
    m_state.markLegacyDataFound();
    auto records = co_await m_box->readRecords();
    std::optional<OndrelError> error;
    QList<StreamingPacket> packets;
    if (!records) {
        error = records.error();
    } else {
        for (const QByteArray& record : *records) {
            auto packet = StreamingPacketAdapter::read(record);
            if (!packet) {
                error = packet.error();
                break;
            }
            packets.append(*packet);
        }
    }
    if (!error) {
        const qsizetype moved = packets.size();
        error = co_await m_store.putAll(std::move(packets));
        if (!error) {
            m_logger->d(QStringLiteral("Moved %1 packets out of the legacy box").arg(moved), {});
        }
    }
    if (error) {
        m_logger->e(failed, {.cause = *error});
        // The flag would hold every end of stream without a last sequence for the rest of the
        // run; once the failure is reported the sender goes back to its own limits.
        m_state.markRecovered();
        co_return;
    }
    m_state.markRecovered();
    if (auto deleted = co_await m_box->closeAndDelete()) {
        m_logger->e(QStringLiteral("Could not delete the legacy streaming packet box; its packets "
                                   "are in the SQLite store already"),
                    {.cause = *deleted});
    }
}

} // namespace ondrel
