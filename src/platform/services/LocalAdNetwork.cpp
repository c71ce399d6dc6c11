/*
 * Runs two placements through idle, loading, ready and showing without a timer: a load stores its
 * end time and outcome up front, and the next question or request brings the state up to date.
 * Showing hands a callback to the presenter; that callback returns the placement to idle, may
 * start the next load and then raises the rewarded events.
 */
#include "platform/services/LocalAdNetwork.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace platform::services {

using engine::Debug;

// settings_ is declared before random_ and pacing_, so both read the moved-in settings; reordering
// the members would break that.
LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed), pacing_(settings_.interstitialCap) {
    presenter_ = [this](AdOverlay::Kind kind, AdOverlay::Done done) {
        AdOverlay::Open(kind, settings_.houseAd, settings_.rewardedSeconds, std::move(done));
    };
}

double LocalAdNetwork::Now() {
    return static_cast<double>(engine::Time::unscaledTime());
}

void LocalAdNetwork::DoInitialize() {
    // A repeat call would find the key already set and end the first run's quiet period early.
    if (initialized_)
        return;
    initialized_ = true;
    const bool firstRun = engine::PlayerPrefs::GetInt(kRunBeforeKey, 0) != 1;
    pacing_.StartRun(firstRun, Now());
    if (firstRun)
        engine::PlayerPrefs::SetInt(kRunBeforeKey, 1);
    Debug::Log(settings_.enabled
                   ? "local ads: network " + settings_.network + " initialised"
                   : std::string("local ads: switched off (--no-ads); no advertisement will load"));
}

void LocalAdNetwork::Load(Placement& p) {
    if (!settings_.enabled) {
        if (!offLogged_)
            Debug::Log("local ads: switched off; nothing loads");
        offLogged_ = true;
        return;
    }
    // Settles a load whose time has passed. When Refresh itself calls Load the state is Idle, so
    // this returns at once.
    Refresh(p);
    if (p.state != State::Idle)
        return;  // already loading, ready or on screen
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    p.willFail = chance(random_) < settings_.failureRate;
    p.readyAt = Now() + settings_.loadSeconds;
    p.state = State::Loading;
    ++loadsStarted_;
    Debug::LogDebug(std::string("local ads: loading ") + p.name);
}

void LocalAdNetwork::Refresh(Placement& p) {
    // Worked out when asked: every load that has ended since, each retry starting where the failed one
    // ended, so the outcome does not depend on how often the game asks.
    for (int guard = 0; guard < 1000 && p.state == State::Loading && Now() >= p.readyAt; ++guard) {
        if (!p.willFail) {
            p.state = State::Ready;
            Debug::LogDebug(std::string("local ads: ") + p.name + " ready");
            return;
        }
        ++loadsFailed_;
        p.state = State::Idle;
        Debug::Log(std::string("local ads: ") + p.name + " failed to load (no fill)");
        if (!settings_.autoReload)
            return;
        // With 1.5 second loads, one due at 11.5 fails; asked at 13.2, the retry gets 13.0 in
        // place of 14.7 and so has ended too.
        const double endedAt = p.readyAt;
        Load(p);
        if (settings_.loadSeconds > 0.0f)
            p.readyAt = endedAt + settings_.loadSeconds;
        else
            return;  // instant loads: one retry per question
    }
}

// True means turned away. The placement stays Ready, so the same advertisement can be shown once
// the cap ends, with no new load.
bool LocalAdNetwork::Paced(const Placement& p) {
    if (p.kind != AdOverlay::Kind::Interstitial || pacing_.Allows(Now()))
        return false;
    Debug::LogDebug(std::string("local ads: ") + p.name + ": no fill (capped)");
    return true;
}

bool LocalAdNetwork::Ready(Placement& p) {
    Refresh(p);
    return p.state == State::Ready && !Paced(p);
}

void LocalAdNetwork::Show(Placement& p) {
    if (!Ready(p)) {
        Debug::LogDebug(std::string("local ads: ") + p.name + " asked for but not ready");
        return;
    }
    if (AdOverlay::Showing()) {
        Debug::LogDebug(std::string("local ads: ") + p.name + " asked for while an advertisement is up");
        return;
    }
    // Set before the presenter runs, which may call back at once: set afterwards, Showing would
    // overwrite the Idle from Ended and block the placement.
    p.state = State::Showing;
    ++shows_;
    if (p.kind == AdOverlay::Kind::Interstitial)
        pacing_.Shown(Now());
    // The callback may outlive the network, so it holds it weakly; the placement is a member and
    // stays valid while the lock holds. Without a shared_ptr owner the lock fails and Ended does
    // not run.
    std::weak_ptr<LocalAdNetwork> weak = weak_from_this();
    Placement* placement = &p;
    presenter_(p.kind, [weak, placement](AdOverlay::Result result) {
        if (std::shared_ptr<LocalAdNetwork> self = weak.lock())
            self->Ended(*placement, result);
    });
}

void LocalAdNetwork::Ended(Placement& p, AdOverlay::Result result) {
    p.state = State::Idle;
    if (settings_.autoReload)
        Load(p);
    // The events come last: their handlers may ask for the next advertisement at once.
    if (p.kind == AdOverlay::Kind::Rewarded) {
        // A Closed result also raises the skipped event; a full run is needed for completed.
        if (result == AdOverlay::Result::Completed)
            RaiseRewardedCompleted(settings_.network, p.name);
        else
            RaiseRewardedSkipped(settings_.network, p.name);
    }
}

}  // namespace platform::services
