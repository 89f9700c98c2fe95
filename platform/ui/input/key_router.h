#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QKeyEvent;

namespace ondrel::ui {

enum class KeyPhase { down, repeat, up };

struct KeyPress
{
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    KeyPhase phase = KeyPhase::down;
    QString text = {};
    // Made by the router (the window lost the keyboard while the key was held).
    bool synthesized = false;

    QKeyCombination chord() const { return QKeyCombination(modifiers, Qt::Key(key)); }
};

// Every key of the application passes one filter on qApp, which offers it to handlers in order of
// priority (higher first, then the older first). A handler answers whether it consumed the key: a
// consumed down or repeat reaches nothing else, neither a focused text field nor a shortcut (it
// is claimed at the shortcut-override stage, so it types nothing); a key-up is offered to every
// handler and always passes on, so the widget that saw the down sees the up. When the application
// or a window loses the keyboard, every held key is given to the handlers as a synthesized up.
class KeyRouter
{
public:
    using Handler = std::function<bool(const KeyPress&)>;

    // Removes its handler when destroyed.
    class Registration
    {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();
        void reset();

    private:
        friend class KeyRouter;
        Registration(std::weak_ptr<bool> router, KeyRouter* owner, int id);
        std::weak_ptr<bool> m_router;
        KeyRouter* m_owner = nullptr;
        int m_id = 0;
    };

    KeyRouter();
    ~KeyRouter();
    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

    [[nodiscard]] Registration add(int priority, Handler handler);
    // Keys seen down and not yet up.
    std::size_t heldKeys() const { return m_held.size(); }

private:
    class Filter;
    bool offer(const KeyPress& press);
    bool onKeyEvent(QObject* watched, QKeyEvent* event);
    void releaseHeld();
    void remove(int id);

    struct Entry
    {
        int priority = 0;
        int id = 0;
        Handler handler;
    };

    std::unique_ptr<Filter> m_filter;
    std::vector<Entry> m_handlers;
    int m_nextId = 0;
    std::map<int, Qt::KeyboardModifiers> m_held;
    // The down claimed at the shortcut-override stage: its key press that follows is swallowed.
    int m_claimedKey = 0;
    // The key event being propagated up the widget tree (offered once).
    const QKeyEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
    QObject* m_lastReceiver = nullptr;
    bool m_lastConsumed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The key chords as the screens write them, and as this platform presses them. The screens' Meta
// is the Windows key, and Windows keeps Win+K, Win+N and Win+Ctrl+arrows for itself, so on Windows
// and Linux Meta+K and Meta+N become Ctrl+K and Ctrl+N, and Meta+Shift+Ctrl+arrows become
// Ctrl+Shift+Alt+arrows. Any other chord is pressed as written.
class PlatformChords
{
public:
    struct Row
    {
        QKeyCombination written;
        QKeyCombination pressed;
    };

    static const std::vector<Row>& table();
    static QKeyCombination map(QKeyCombination written);
    // The badge that shows a chord: "Ctrl K", "Ctrl Shift Alt ↑".
    static QString badge(QKeyCombination pressed);
};

} // namespace ondrel::ui
