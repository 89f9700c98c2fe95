#include "second_api_client/transfer/transfer_schema.h"

#include <QHash>

namespace ondrel::transfer {

TransferSchema::TransferSchema(const char* className, std::initializer_list<wire::FieldRow> fields,
                               Defaults defaults, BuilderFactory newBuilder)
    : wire::RecordSchema(className, fields, defaults, newBuilder),
      m_classHash(static_cast<std::uint32_t>(qHash(this->className(), 0)) & 0x1FFFFFFFu)
{}

TransferEnumSchema::TransferEnumSchema(const char* name,
                                       std::initializer_list<wire::EnumConstant> constants)
    : wire::EnumSchema(name, constants, "")
{
    m_lowerWire.reserve(static_cast<size_t>(count()));
    for (int ordinal = 0; ordinal < count(); ++ordinal) {
        m_lowerWire.push_back(wireText(ordinal).toLower());
    }
}

int TransferEnumSchema::match(const QString& text) const
{
    const QString lower = text.toLower();
    for (int ordinal = 1; ordinal <= namedCount(); ++ordinal) {
        if (m_lowerWire[static_cast<size_t>(ordinal)] == lower) {
            return ordinal;
        }
    }
    return 0;
}

QString TransferEnumSchema::textForm(int ordinal) const
{
    return name() + QLatin1Char('.') + valueName(ordinal);
}

} // namespace ondrel::transfer
