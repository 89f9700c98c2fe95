#include "platform/ui/services/share_service.h"

#include "platform/ui/services/clipboard.h"

namespace ondrel::ui {

QCoro::Task<ShareOutcome> ClipboardShareService::shareText(QString text, QString /*subject*/)
{
    m_clipboard->setText(text);
    co_return ShareOutcome::success;
}

QCoro::Task<ShareOutcome> ClipboardShareService::shareFiles(QStringList /*paths*/, QString /*text*/)
{
    co_return ShareOutcome::unavailable;
}

} // namespace ondrel::ui
