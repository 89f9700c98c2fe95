#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace ondrel {

// A column layout on `on` with no margins and no spacing: the wrappers that host one child.
inline QVBoxLayout* bareLayout(QWidget* on)
{
    auto* layout = new QVBoxLayout(on);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace ondrel
