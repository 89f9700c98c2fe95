#include "platform/ui/keyed_host.h"

#include <QVBoxLayout>

namespace ondrel::ui {

KeyedHost::KeyedHost(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget* KeyedHost::show(const Key& key, const Factory& factory)
{
    if (m_child != nullptr && key == m_key) {
        return m_child;
    }
    clear();
    m_key = key;
    m_child = factory ? factory(this) : nullptr;
    if (m_child != nullptr) {
        m_child->setParent(this);
        layout()->addWidget(m_child);
        m_child->show();
    }
    return m_child;
}

void KeyedHost::clear()
{
    delete m_child;
    m_child = nullptr;
    m_key = Key{};
}

} // namespace ondrel::ui
