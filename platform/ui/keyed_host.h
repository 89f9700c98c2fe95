#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <variant>

namespace ondrel::ui {

// A container of one child that is replaced only when its identity changes: showing a key equal to
// the current one keeps the child (and its controller and state); a new key builds anew. Keys are
// identities (a text, a counter, the address of a shared value), never hashes.
class KeyedHost : public QWidget
{
public:
    using Key = std::variant<std::monostate, QString, qint64, const void*>;
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit KeyedHost(QWidget* parent = nullptr);

    // The child for `key`: the current one when the key is equal, else a new one from `factory`
    // (the old child is destroyed). A factory that returns null leaves the host empty.
    QWidget* show(const Key& key, const Factory& factory);
    using QWidget::show;
    // Destroys the child; the next `show` builds whatever its key.
    void clear();

    QWidget* child() const { return m_child; }
    const Key& key() const { return m_key; }

private:
    QPointer<QWidget> m_child;
    Key m_key;
};

} // namespace ondrel::ui
