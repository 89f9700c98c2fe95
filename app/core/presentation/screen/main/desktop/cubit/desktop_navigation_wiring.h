#pragma once

namespace ondrel {

class Locator;

// Wiring code: registers the one DesktopNavigationCubit of the process as a lazy singleton made
// at first use with the locator's LocalRepository. No dispose hook: the shell, the features and
// the logout clean-up share it, and nothing closes it.
void registerDesktopNavigation(Locator& locator);

} // namespace ondrel
