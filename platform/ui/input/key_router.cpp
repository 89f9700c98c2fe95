#include "platform/ui/input/key_router.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace ondrel::ui {

class KeyRouter::Filter final : public QObject
{
public:
    explicit Filter(KeyRouter& router) : m_router(router) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return m_router.onKeyEvent(watched, static_cast<QKeyEvent*>(event));
        case QEvent::ApplicationDeactivate:
            m_router.releaseHeld();
            return false;
        case QEvent::WindowDeactivate:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                m_router.releaseHeld();
            }
            return false;
        default:
            return false;
        }
    }

private:
    KeyRouter& m_router;
};

KeyRouter::Registration::Registration(std::weak_ptr<bool> router, KeyRouter* owner, int id)
    : m_router(std::move(router)), m_owner(owner), m_id(id)
{}

KeyRouter::Registration::Registration(Registration&& other) noexcept
    : m_router(std::move(other.m_router)), m_owner(other.m_owner), m_id(other.m_id)
{
    other.m_owner = nullptr;
}

KeyRouter::Registration& KeyRouter::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        reset();
        m_router = std::move(other.m_router);
        m_owner = other.m_owner;
        m_id = other.m_id;
        other.m_owner = nullptr;
    }
    return *this;
}

KeyRouter::Registration::~Registration()
{
    reset();
}

void KeyRouter::Registration::reset()
{
    if (m_owner != nullptr && !m_router.expired()) {
        m_owner->remove(m_id);
    }
    m_owner = nullptr;
}

KeyRouter::KeyRouter() : m_filter(std::make_unique<Filter>(*this))
{
    QCoreApplication::instance()->installEventFilter(m_filter.get());
}

KeyRouter::~KeyRouter()
{
    *m_alive = false;
}

KeyRouter::Registration KeyRouter::add(int priority, Handler handler)
{
    const int id = ++m_nextId;
    Entry entry{.priority = priority, .id = id, .handler = std::move(handler)};
    // Higher priority first; among equals, the older first.
    auto at = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [priority](const Entry& e) { return e.priority < priority; });
    m_handlers.insert(at, std::move(entry));
    return Registration(m_alive, this, id);
}

void KeyRouter::remove(int id)
{
    std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
}

bool KeyRouter::offer(const KeyPress& press)
{
    // A handler may add or remove handlers: walk a copy, skipping the ones gone meanwhile.
    const std::vector<Entry> handlers = m_handlers;
    bool consumed = false;
    for (const Entry& entry : handlers) {
        const bool present = std::any_of(m_handlers.begin(), m_handlers.end(),
                                         [&entry](const Entry& e) { return e.id == entry.id; });
        if (!present) {
            continue;
        }
        if (entry.handler(press)) {
            consumed = true;
            if (press.phase != KeyPhase::up) {
                break;
            }
        }
    }
    return consumed && press.phase != KeyPhase::up;
}

bool KeyRouter::onKeyEvent(QObject* watched, QKeyEvent* event)
{
    // A window passes its keys on to its focus widget, where they are offered.
    if (!watched->isWidgetType()) {
        return false;
    }
    // An ignored key event travels up the widget tree and passes this filter at each level: it
    // is offered once, at the first.
    if (event == m_lastEvent && event->type() == m_lastType && m_lastReceiver != nullptr &&
        watched != m_lastReceiver && watched->isWidgetType() && m_lastReceiver->isWidgetType() &&
        static_cast<QWidget*>(watched)->isAncestorOf(static_cast<QWidget*>(m_lastReceiver))) {
        m_lastReceiver = watched;
        return m_lastConsumed;
    }
    m_lastEvent = event;
    m_lastType = event->type();
    m_lastReceiver = watched;
    m_lastConsumed = false;

    const int key = event->key();
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (event->isAutoRepeat()) {
            return false;
        }
        m_held.erase(key);
        m_claimedKey = 0;
        offer(KeyPress{.key = key,
                       .modifiers = event->modifiers(),
                       .phase = KeyPhase::up,
                       .text = event->text()});
        return false;
    case QEvent::KeyPress:
        if (m_claimedKey == key) {
            // Consumed at the shortcut-override stage: swallowed, so it types nothing.
            m_claimedKey = 0;
            m_lastConsumed = true;
            return true;
        }
        if (m_claimedKey == -key) {
            // Offered at the shortcut-override stage and refused: it goes on unoffered.
            m_claimedKey = 0;
            return false;
        }
        break;
    default:
        m_claimedKey = 0;
        break;
    }
    const bool repeat = event->isAutoRepeat() || m_held.contains(key);
    const KeyPress press{.key = key,
                         .modifiers = event->modifiers(),
                         .phase = repeat ? KeyPhase::repeat : KeyPhase::down,
                         .text = event->text()};
    const bool consumed = offer(press);
    m_held[key] = event->modifiers();
    m_lastConsumed = consumed;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, the key goes on as a key press that no shortcut takes, and is swallowed there;
        // refused, the key press that follows is not offered again.
        m_claimedKey = consumed ? key : -key;
        if (consumed) {
            event->accept();
        }
    }
    return consumed;
}

void KeyRouter::releaseHeld()
{
    const auto held = std::move(m_held);
    m_held.clear();
    m_claimedKey = 0;
    for (const auto& [key, modifiers] : held) {
        offer(KeyPress{
            .key = key, .modifiers = modifiers, .phase = KeyPhase::up, .synthesized = true});
    }
}

const std::vector<PlatformChords::Row>& PlatformChords::table()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> made{
            {QKeyCombination(Qt::MetaModifier, Qt::Key_K),
             QKeyCombination(Qt::ControlModifier, Qt::Key_K)},
            {QKeyCombination(Qt::MetaModifier, Qt::Key_N),
             QKeyCombination(Qt::ControlModifier, Qt::Key_N)},
        };
        for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            made.push_back(
                {QKeyCombination(Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, arrow),
                 QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier,
                                 arrow)});
        }
        return made;
    }();
    return rows;
}

QKeyCombination PlatformChords::map(QKeyCombination written)
{
    for (const Row& row : table()) {
        if (row.written == written) {
            return row.pressed;
        }
    }
    return written;
}

QString PlatformChords::badge(QKeyCombination pressed)
{
    QStringList parts;
    const Qt::KeyboardModifiers mods = pressed.keyboardModifiers();
    if (mods & Qt::ControlModifier) {
        parts << QStringLiteral("Ctrl");
    }
    if (mods & Qt::ShiftModifier) {
        parts << QStringLiteral("Shift");
    }
    if (mods & Qt::AltModifier) {
        parts << QStringLiteral("Alt");
    }
    if (mods & Qt::MetaModifier) {
        parts << QStringLiteral("Meta");
    }
    switch (pressed.key()) {
    case Qt::Key_Up:
        parts << QStringLiteral("↑");
        break;
    case Qt::Key_Down:
        parts << QStringLiteral("↓");
        break;
    case Qt::Key_Left:
        parts << QStringLiteral("←");
        break;
    case Qt::Key_Right:
        parts << QStringLiteral("→");
        break;
    default:
        parts << QKeySequence(pressed.key()).toString(QKeySequence::PortableText);
        break;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace ondrel::ui
