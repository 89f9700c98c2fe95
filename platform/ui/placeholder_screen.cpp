#include "platform/ui/placeholder_screen.h"

#include "platform/ui/plain_label.h"

#include <QVBoxLayout>

namespace ondrel::ui {

PlaceholderScreen::PlaceholderScreen(QWidget* parent, const QString& route)
    : QWidget(parent), m_route(route)
{
    setObjectName(QStringLiteral("placeholder:") + route);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new PlainLabel(route, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace ondrel::ui
