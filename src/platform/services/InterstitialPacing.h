#pragma once

namespace platform::services {

// How often the local ad network fills an interstitial, as a real network's frequency cap does: nothing
// during the first `firstRunQuietSeconds` of the very first run, then at most one every
// `secondsBetween`. A zero setting leaves that rule out, so the default paces nothing.
class InterstitialPacing {
public:
    struct Settings {
        float firstRunQuietSeconds = 0.0f;
        float secondsBetween = 0.0f;
    };

    InterstitialPacing() = default;
    explicit InterstitialPacing(Settings settings) : settings_(settings) {}

    // The run begins at `now`; `firstRun` when the game has never run in this data folder.
    void StartRun(bool firstRun, double now);
    // Whether an interstitial may be filled at `now`.
    bool Allows(double now) const;
    // An interstitial went on screen at `now`.
    void Shown(double now);

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    double quietUntil_ = 0.0;
    double lastShown_ = 0.0;
    bool shownYet_ = false;
};

}  // namespace platform::services
