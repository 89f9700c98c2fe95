#pragma once

#include <QUrl>
#include <QWidget>
#include <memory>

namespace ondrel::ui {

class UrlLauncher;

// Makes the in-app view of a web address. The stack has no web engine, so the default shows the
// address and an "open in browser" action, offered for http and https only.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    virtual QWidget* create(QWidget* parent, const QUrl& url) = 0;
};

class PlaceholderWebViewFactory final : public WebViewFactory
{
public:
    // Null: the action is not offered.
    explicit PlaceholderWebViewFactory(std::shared_ptr<UrlLauncher> launcher)
        : m_launcher(std::move(launcher))
    {}
    QWidget* create(QWidget* parent, const QUrl& url) override;

private:
    std::shared_ptr<UrlLauncher> m_launcher;
};

} // namespace ondrel::ui
