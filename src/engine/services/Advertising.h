#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ProcessState;
}

namespace engine::services {

// The advertising package: interstitial and rewarded placements from one or more ad networks. Game
// code asks whether an advertisement is ready, asks for one to be loaded and shows it; a rewarded
// advertisement ends with the rewarded-completed event (watched to the end) or the rewarded-skipped
// event, each passing the name of the ad network that served it and the placement. Handlers are kept
// by the package itself, so installing another implementation keeps them.
//
// The platform installs the implementation at start-up. Until then (and in tests that install none) a
// stand-in is used that initialises and never has an advertisement ready.
class Advertising {
public:
    using RewardedHandler = std::function<void(const std::string& network, const std::string& placement)>;

    virtual ~Advertising() = default;

    // ---- what game code calls ----
    static bool IsInitialized();
    static void Initialize();
    static bool IsInterstitialReady();
    static void LoadInterstitial();
    static void ShowInterstitial();
    static bool IsRewardedReady();
    static void LoadRewarded();
    static void ShowRewarded();

    // Register a handler; the id removes it again. An empty handler is not added (id 0).
    static int AddRewardedCompletedHandler(RewardedHandler handler);
    static void RemoveRewardedCompletedHandler(int id);
    static int AddRewardedSkippedHandler(RewardedHandler handler);
    static void RemoveRewardedSkippedHandler(int id);
    static int rewardedCompletedHandlerCount();
    static int rewardedSkippedHandlerCount();

    // ---- what the platform provides ----
    static void Install(std::shared_ptr<Advertising> impl);
    static Advertising& Current();

    // Raise the events (implementations and tests call these).
    static void RaiseRewardedCompleted(const std::string& network, const std::string& placement);
    static void RaiseRewardedSkipped(const std::string& network, const std::string& placement);

protected:
    virtual bool DoIsInitialized() { return initialized_; }
    virtual void DoInitialize() { initialized_ = true; }
    virtual bool DoIsInterstitialReady() { return false; }
    virtual void DoLoadInterstitial() {}
    virtual void DoShowInterstitial() {}
    virtual bool DoIsRewardedReady() { return false; }
    virtual void DoLoadRewarded() {}
    virtual void DoShowRewarded() {}

private:
    struct Entry {
        int id;
        RewardedHandler fn;
    };
    // One event's handlers: registered under a fresh id (0 for an empty handler), removed by id, raised.
    static int Add(std::vector<Entry>& list, RewardedHandler handler);
    static void Remove(std::vector<Entry>& list, int id);
    static void Raise(const std::vector<Entry>& list, const std::string& network,
                      const std::string& placement);

    friend class engine::ProcessState;
    bool initialized_ = false;
    static inline std::shared_ptr<Advertising> current_;
    static inline std::vector<Entry> completed_;
    static inline std::vector<Entry> skipped_;
    static inline int nextId_ = 1;
};

}  // namespace engine::services
