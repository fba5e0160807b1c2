/*
 * Runs the logo sequence as a coroutine that suspends at each wait, then loads the start scene;
 * three logos take 0.5 + 3 x 1.25 = 4.25 seconds.
 */
#include "flow/splash_screen_manager.h"

#include "flow/loading_manager.h"

namespace talvo {

namespace {

constexpr double kBeforeFirstLogo = 0.5;
constexpr double kLogoSeconds = 1.25;

}  // namespace

void SplashScreenManager::Start() {
    StartRoutine(_ShowSponsors());
}

Routine SplashScreenManager::_ShowSponsors() {
    if (sponsors.empty()) {
        LoadingManager::Load(world(), "StartScreen");
        co_return;
    }
    co_await Wait(kBeforeFirstLogo);
    for (std::size_t x = 0; x < sponsors.size(); ++x) {
        Ref<Node> logo = sponsors[x];
        if (logo) logo->SetActive(true);
        // An unset logo still takes its turn's time. The reference is tested again afterwards, as
        // the node may be gone by then.
        co_await Wait(kLogoSeconds);
        if (logo) logo->SetActive(false);
    }
    LoadingManager::Load(world(), "StartScreen");
}

}  // namespace talvo
