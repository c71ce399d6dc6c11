/*
 * Puts process-wide engine state back to its starting values by assigning settings directly,
 * installing null services and backends, and telling the registries to forget their entries. The
 * values written here repeat defaults that are set elsewhere, so a changed default has to be
 * changed in both places.
 */
#include "engine/ProcessState.h"

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/BackKey.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Haptics.h"
#include "engine/services/MobileAds.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiStyleSheet.h"

namespace engine {

void ProcessState::Reset() {
    // A live runtime is reported but does not stop the reset.
    if (Runtime::Current())
        Debug::LogError("ProcessState::Reset with a runtime alive: its objects keep what they had");
    Time::Reset();
    Input::Reset();
    Screen::Set(540, 960, 96.0f);
    Application::dataPath_.clear();
    Application::identifier_ = Application::kDefaultIdentifier;
    Application::platform_ = RuntimePlatform::LinuxPlayer;
    Application::opener_ = nullptr;
    Application::contentRoots_.clear();
    Application::quitRequested_ = false;

    services::Advertising::Install(nullptr);
    services::Advertising::completed_.clear();
    services::Advertising::skipped_.clear();
    services::MobileAds::Install(nullptr);
    services::MobileAds::SetiOSAppPauseOnBackground(false);
    services::GallerySaver::Install(nullptr);
    services::RateDialog::Install(nullptr);
    services::Haptics::Install(nullptr);
    services::Haptics::SetEnabled(true);

    Canvas::ForgetAll();
    BackKey::ForgetAll();
    GraphicRaycaster::ForgetAll();
    EventSystem::ForgetAll();
    UIFactory::style() = UIFactory::Style{};
    UiStyleSheet::Forget();
    FontRasterizer::Install(nullptr);

    AudioBackend::Install(nullptr);
    AudioClip::SetDecoder({});
    AudioListener::set_pause(false);
    AudioListener::set_volume(1.0f);
    // Same value as the initializer in Physics.h. The body and joint lists are not touched here;
    // Physics::EnsureHook clears them at the first Add under a new runtime.
    Physics::gravity = Vector3{0.0f, -9.81f, 0.0f};
    // An empty folder clears the values and the path in memory and returns before any disk access,
    // so the saved file survives. DeleteAll would write an empty store over it.
    PlayerPrefs::Open("");
    // Comes last, so that lines logged by the steps above are issued before the log file changes.
    Debug::SetLogFile("");
}

}  // namespace engine
