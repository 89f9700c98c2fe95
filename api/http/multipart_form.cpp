#include "api/http/multipart_form.h"

#include <QRandomGenerator>

namespace ondrel {

namespace {
// Quotes in a name would end the parameter early; percent-escape them as browsers do.
QByteArray quoted(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}
} // namespace

MultipartForm::MultipartForm(QString boundary) : m_boundary(std::move(boundary)) {}

QString MultipartForm::newBoundary()
{
    return QStringLiteral("ondrel-boundary-%1")
        .arg(QRandomGenerator::global()->bounded(1'000'000'000), 10, 10, QLatin1Char('0'));
}

void MultipartForm::addField(QString name, QString value)
{
    Part part;
    part.field = {std::move(name), std::move(value)};
    m_parts.push_back(std::move(part));
}

void MultipartForm::addFile(QString name, QString fileName, QString contentType, QByteArray bytes)
{
    Part part;
    part.isFile = true;
    part.file = {std::move(name), std::move(fileName), std::move(contentType), std::move(bytes)};
    m_parts.push_back(std::move(part));
}

QString MultipartForm::contentType() const
{
    return QStringLiteral("multipart/form-data; boundary=") + m_boundary;
}

QByteArray MultipartForm::partHeader(const Part& part) const
{
    QByteArray header = "--" + m_boundary.toUtf8() + "\r\n";
    if (part.isFile) {
        header += "content-disposition: form-data; name=" + quoted(part.file.name) +
                  "; filename=" + quoted(part.file.fileName) + "\r\n";
        const QString type = part.file.contentType.isEmpty()
                                 ? QStringLiteral("application/octet-stream")
                                 : part.file.contentType;
        header += "content-type: " + type.toUtf8() + "\r\n";
    } else {
        header += "content-disposition: form-data; name=" + quoted(part.field.name) + "\r\n";
    }
    return header + "\r\n";
}

QByteArray MultipartForm::encode() const
{
    QByteArray out;
    out.reserve(encodedLength());
    for (const Part& part : m_parts) {
        out += partHeader(part);
        out += part.isFile ? part.file.bytes : part.field.value.toUtf8();
        out += "\r\n";
    }
    out += "--" + m_boundary.toUtf8() + "--\r\n";
    return out;
}

qint64 MultipartForm::encodedLength() const
{
    qint64 length = 0;
    for (const Part& part : m_parts) {
        length += partHeader(part).size();
        length += part.isFile ? part.file.bytes.size() : part.field.value.toUtf8().size();
        length += 2;
    }
    return length + m_boundary.toUtf8().size() + 6;
}

} // namespace ondrel
