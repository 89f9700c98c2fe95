#include "platform/ui/services/file_dialog_service.h"

#include "platform/async/completer.h"

#include <QFileDialog>

namespace ondrel::ui {

namespace {

// Opens the dialog and answers through the completer: the chosen files, or none when it is
// cancelled or goes away. The first answer wins (a selection is signalled before `finished`).
Completer<QStringList> openFileDialog(QWidget* window, const FileDialogOptions& options,
                                      QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    Completer<QStringList> answer;
    auto* dialog = new QFileDialog(window, options.title, options.directory);
    dialog->setObjectName(QStringLiteral("file_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(accept);
    if (!options.nameFilters.isEmpty()) {
        dialog->setNameFilters(options.nameFilters);
    }
    if (!options.suggestedName.isEmpty()) {
        dialog->selectFile(options.suggestedName);
    }
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [answer](const QStringList& files) mutable { answer.complete(files); });
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answer](int) mutable { answer.complete({}); });
    QObject::connect(dialog, &QObject::destroyed, [answer]() mutable { answer.complete({}); });
    dialog->open();
    return answer;
}

std::optional<QString> firstOf(const QStringList& files)
{
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

} // namespace

QCoro::Task<std::optional<QString>> QtFileDialogService::pickFile(FileDialogOptions options)
{
    Completer<QStringList> answer =
        openFileDialog(m_window, options, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    const QStringList files = co_await answer.future();
    co_return firstOf(files);
}

QCoro::Task<QStringList> QtFileDialogService::pickFiles(FileDialogOptions options)
{
    Completer<QStringList> answer =
        openFileDialog(m_window, options, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
    co_return co_await answer.future();
}

QCoro::Task<std::optional<QString>> QtFileDialogService::saveFile(FileDialogOptions options)
{
    Completer<QStringList> answer =
        openFileDialog(m_window, options, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    const QStringList files = co_await answer.future();
    co_return firstOf(files);
}

} // namespace ondrel::ui
