#include "platform/ui/services/web_view.h"

#include "platform/ui/plain_label.h"
#include "platform/ui/services/url_launcher.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ondrel::ui {

QWidget* PlaceholderWebViewFactory::create(QWidget* parent, const QUrl& url)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("web_view"));
    auto* layout = new QVBoxLayout(view);
    auto* address = new PlainLabel(url.toString(), view);
    address->setObjectName(QStringLiteral("web_view_address"));
    address->setElide(PlainLabel::Elide::characters);
    layout->addStretch();
    layout->addWidget(address, 0, Qt::AlignHCenter);
    const QString scheme = url.scheme().toLower();
    if (m_launcher && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        auto* open = new QPushButton(QStringLiteral("Open in browser"), view);
        open->setObjectName(QStringLiteral("web_view_open_in_browser"));
        layout->addWidget(open, 0, Qt::AlignHCenter);
        std::shared_ptr<UrlLauncher> launcher = m_launcher;
        QObject::connect(open, &QPushButton::clicked, view, [launcher, url] {
            (void)launcher->launch(url); // a refusal leaves the view as it is
        });
    }
    layout->addStretch();
    return view;
}

} // namespace ondrel::ui
