#include "platform/ui/cubit_owner.h"

#include "platform/async/detached.h"
#include "platform/ui/type_label.h"

namespace ondrel::ui::detail {

void runClose(QCoro::Task<void> task, const std::type_info& type)
{
    runDetached(std::move(task), QStringLiteral("close of ") + typeLabel(type));
}

} // namespace ondrel::ui::detail
