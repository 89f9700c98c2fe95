#pragma once

#include <QString>
#include <QWidget>

namespace ondrel::ui {

// Stands in for a screen that is not written yet, or for a route the table does not know: its
// objectName is "placeholder:<route path>" and it shows that path.
class PlaceholderScreen : public QWidget
{
public:
    PlaceholderScreen(QWidget* parent, const QString& route);

    const QString& route() const { return m_route; }

private:
    QString m_route;
};

} // namespace ondrel::ui
