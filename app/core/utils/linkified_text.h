#pragma once

#include "platform/ui/text_style.h"

#include <QString>
#include <functional>
#include <vector>

namespace ondrel {

struct OndrelColors;

// One piece of a text shown with tappable links.
struct LinkifiedSpan
{
    QString text = {};
    ui::TextStyle style = {};
    bool underline = false;
    bool clickable = false; // a hand cursor
    // Calls the caller's handler with the link's word; empty for plain words.
    std::function<void()> onTap = {};
};

// Splits `text` into lines and each line at single spaces; every word goes out with one space
// after it, a word that looks like a link (it starts with "http", or `isLikelyUrl` accepts it
// without one trailing ".,!?;:") underlined in `primaryText` (`accent`) or `info`, tapping it
// hands the word, punctuation included, to `onTap`. A "\n" span follows every line but the last.
// The spans own their handlers; whoever shows them keeps them as long.
std::vector<LinkifiedSpan> getLinkifiedText(const QString& text, const ui::TextStyle& baseStyle,
                                            const OndrelColors& palette,
                                            std::function<void(const QString& link)> onTap,
                                            bool accent);

} // namespace ondrel
