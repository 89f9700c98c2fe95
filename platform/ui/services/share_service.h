#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::ui {

class Clipboard;

enum class ShareOutcome { success, dismissed, unavailable };

// The system's share sheet. Desktop Qt has none: the default copies the text to the clipboard
// (the caller says so in a toast) and cannot share files.
class ShareService
{
public:
    virtual ~ShareService() = default;
    virtual QCoro::Task<ShareOutcome> shareText(QString text, QString subject) = 0;
    virtual QCoro::Task<ShareOutcome> shareFiles(QStringList paths, QString text) = 0;
};

class ClipboardShareService final : public ShareService
{
public:
    explicit ClipboardShareService(std::shared_ptr<Clipboard> clipboard)
        : m_clipboard(std::move(clipboard))
    {}
    QCoro::Task<ShareOutcome> shareText(QString text, QString subject) override;
    QCoro::Task<ShareOutcome> shareFiles(QStringList paths, QString text) override;

private:
    std::shared_ptr<Clipboard> m_clipboard;
};

} // namespace ondrel::ui
