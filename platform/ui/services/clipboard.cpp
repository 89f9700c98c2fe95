#include "platform/ui/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::ui {

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace ondrel::ui
