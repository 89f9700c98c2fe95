#pragma once

#include <QString>

namespace ondrel::ui {

// The system clipboard's plain text (images come with the clipboard helpers that need them).
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

// Over QGuiApplication's clipboard.
class QtClipboard final : public Clipboard
{
public:
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace ondrel::ui
