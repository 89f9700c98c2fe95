#include "app/core/utils/collection_extensions.h"

namespace ondrel {

QList<QWidget*> spacedOut(const QList<QWidget*>& views)
{
    return intersperse(views, [] {
        auto* gap = new QWidget;
        gap->setFixedWidth(kSpacedOutGap);
        return gap;
    });
}

} // namespace ondrel
