#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::ui {

struct FileDialogOptions
{
    QString title = {};
    QString directory = {};
    QStringList nameFilters = {}; // "Images (*.png *.jpg)"
    QString suggestedName = {};   // save dialogs
};

// The system's file dialogs, awaited: the dialog is opened window-modal and the caller resumes
// when it closes. No nested event loop runs meanwhile (the static QFileDialog getters would run
// one, and everything queued behind them would run inside the caller).
class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // Nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pickFile(FileDialogOptions options) = 0;
    virtual QCoro::Task<QStringList> pickFiles(FileDialogOptions options) = 0;
    virtual QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) = 0;
};

// QFileDialog::open() and its signals. The dialog is a child of `window`; closing the window
// answers nothing.
class QtFileDialogService final : public FileDialogService
{
public:
    explicit QtFileDialogService(QWidget* window) : m_window(window) {}
    QCoro::Task<std::optional<QString>> pickFile(FileDialogOptions options) override;
    QCoro::Task<QStringList> pickFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace ondrel::ui
