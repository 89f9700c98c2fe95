#pragma once

#include "platform/ui/box_shadow.h"

#include <QList>

namespace ondrel {

class AppShadows
{
public:
    // The shadow of the floating and desktop popups: black at 20 percent, 8 down, blur 64.
    // Made once at first use and shared.
    static const QList<ui::BoxShadow>& popup();
};

} // namespace ondrel
