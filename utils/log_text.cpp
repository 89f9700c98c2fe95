#include "utils/log_text.h"

#include "utils/secret_masking.h"

namespace ondrel::log_text {

LogContext maskedContext(const LogContext& context)
{
    LogContext masked;
    masked.reserve(context.size());
    for (const auto& [key, value] : context) {
        masked.emplace_back(key,
                            isSensitiveKey(key) ? kMaskedSecret.toString() : maskSecrets(value));
    }
    return masked;
}

QString contextText(const LogContext& context)
{
    QStringList entries;
    for (const auto& [key, value] : maskedContext(context)) {
        entries << key + QStringLiteral(": ") + value;
    }
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QStringList maskedList(const QStringList& texts)
{
    QStringList masked;
    masked.reserve(texts.size());
    for (const QString& text : texts) {
        masked << maskSecrets(text);
    }
    return masked;
}

QString errorTail(const QStringList& breadCrumbs, const LogContext& context)
{
    QString tail;
    if (!breadCrumbs.isEmpty()) {
        tail += QStringLiteral("BreadCrumbs:") + maskedList(breadCrumbs).join(QLatin1Char(':'));
    }
    if (!context.empty()) {
        tail += QStringLiteral(" Context:") + contextText(context);
    }
    return tail;
}

} // namespace ondrel::log_text
