#pragma once

namespace ondrel::ui {

enum class HapticKind { light, medium, heavy, selection, vibrate };

// Haptics and the click sound. Desktops have neither, so the default does nothing; tests record
// the calls (a toast "does not vibrate").
class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void haptic(HapticKind /*kind*/) {}
    virtual void clickSound() {}
};

} // namespace ondrel::ui
