#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_wiring.h"

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "data/preferences/local_repository.h"
#include "platform/locator/locator.h"

namespace ondrel {

void registerDesktopNavigation(Locator& locator)
{
    Locator* from = &locator;
    locator.registerLazySingleton<DesktopNavigationCubit>(
        [from] { return std::make_shared<DesktopNavigationCubit>(from->get<LocalRepository>()); });
}

} // namespace ondrel
