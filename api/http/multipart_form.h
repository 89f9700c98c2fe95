#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace ondrel {

// A multipart/form-data body: text fields and files, written in the order they were added.
class MultipartForm
{
public:
    struct Field
    {
        QString name;
        QString value;
    };
    struct File
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray bytes;
    };
    struct Part
    {
        bool isFile = false;
        Field field;
        File file;
    };

    explicit MultipartForm(QString boundary = newBoundary());

    void addField(QString name, QString value);
    void addFile(QString name, QString fileName, QString contentType, QByteArray bytes);

    const std::vector<Part>& parts() const { return m_parts; }
    const QString& boundary() const { return m_boundary; }
    // "multipart/form-data; boundary=..."
    QString contentType() const;
    QByteArray encode() const;
    // The size of `encode()` without building it.
    qint64 encodedLength() const;

    static QString newBoundary();

private:
    QByteArray partHeader(const Part& part) const;

    QString m_boundary;
    std::vector<Part> m_parts;
};

} // namespace ondrel
