#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {

class JsonDocument;
class MultipartForm;

// The body of a request, or the decoded body of an answer: nothing, text, raw bytes, a JSON
// document or (requests only) a multipart form. A JSON answer keeps the bytes it arrived as
// (checked to read as JSON): records are read from them, and a tree is made only for whoever asks
// `json()`. Copies share the JSON document and the form, which are never changed after they are
// made.
class HttpBody
{
public:
    enum class Kind { none, text, bytes, json, multipart };

    HttpBody() = default;
    static HttpBody fromText(QString text);
    static HttpBody fromBytes(QByteArray bytes);
    static HttpBody fromJson(nlohmann::ordered_json json);
    static HttpBody fromJson(std::shared_ptr<const JsonDocument> json);
    static HttpBody fromMultipart(MultipartForm form);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::none; }
    const QString& text() const { return m_text; }
    const QByteArray& bytes() const { return m_bytes; }
    // Only for the json kind: the tree (made on first use from an answer's bytes), the text (as
    // received, or the tree written compact) and the document that holds both.
    const nlohmann::ordered_json& json() const;
    const QByteArray& jsonText() const;
    const std::shared_ptr<const JsonDocument>& jsonDocument() const { return m_json; }
    // Only for the multipart kind.
    const MultipartForm& multipart() const { return *m_multipart; }

    // The size estimate the traffic counter and the network log use: bytes by length, text by
    // characters, a form by its encoded length, anything else (decoded JSON) 0.
    qint64 estimatedBytes() const;

private:
    Kind m_kind = Kind::none;
    QString m_text;
    QByteArray m_bytes;
    std::shared_ptr<const JsonDocument> m_json;
    std::shared_ptr<const MultipartForm> m_multipart;
};

} // namespace ondrel
