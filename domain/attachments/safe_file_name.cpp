#include "domain/attachments/safe_file_name.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace ondrel {

namespace {

bool isSafeNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('_') || c == QLatin1Char('.');
}

// Windows opens a device instead of a file for these names, whatever extension follows.
bool isWindowsDeviceName(const QString& name)
{
    static constexpr std::array<const char*, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    for (const char* device : kPlain) {
        if (stem == QLatin1String(device)) {
            return true;
        }
    }
    if (stem.size() == 4 &&
        (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))) {
        const QChar digit = stem.at(3);
        return digit >= QLatin1Char('0') && digit <= QLatin1Char('9');
    }
    return false;
}

// Cut to the cap; a last extension of up to 16 characters is kept so the file keeps its kind.
QString capped(const QString& name)
{
    if (name.size() <= kSafeFileNameMaxLength) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extensionLength = dot > 0 ? name.size() - dot : 0;
    if (extensionLength > 1 && extensionLength <= 17) {
        return name.left(kSafeFileNameMaxLength - extensionLength) + name.mid(dot);
    }
    return name.left(kSafeFileNameMaxLength);
}

// The absolute, cleaned form of `path` with symbolic links followed through the longest part of
// it that exists; the rest is appended as written (already cleaned, so it holds no "..").
QString resolved(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty()) {
        const QFileInfo info(existing);
        if (info.exists() || info.isSymLink()) {
            // A dangling link does not "exist", yet a write through it lands at its target.
            const QString canonical = info.canonicalFilePath();
            const QString base = !canonical.isEmpty() ? canonical
                                 : info.isSymLink()   ? QDir::cleanPath(info.symLinkTarget())
                                                      : existing;
            return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
        }
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            break;
        }
        const QString last = existing.mid(slash + 1);
        rest = rest.isEmpty() ? last : last + QLatin1Char('/') + rest;
        existing = existing.left(slash);
    }
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString safeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        safe.append(isSafeNameChar(c) ? c : QLatin1Char('_'));
    }
    while (safe.startsWith(QLatin1Char('.'))) {
        safe[0] = QLatin1Char('_');
    }
    if (safe.isEmpty()) {
        return QStringLiteral("_");
    }
    if (isWindowsDeviceName(safe)) {
        safe.prepend(QLatin1Char('_'));
    }
    return capped(safe);
}

bool isInsideFolder(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty()) {
        return false;
    }
    const QString root = resolved(folder);
    const QString target = resolved(path);
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.size() > prefix.size() && target.startsWith(prefix, kCase);
}

} // namespace ondrel
