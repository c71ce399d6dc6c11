/*
 * Static calls are forwarded to the Do methods of one current instance, while the event handlers
 * sit in static lists apart from it. An implementation reports the end of a rewarded advertisement
 * through the Raise calls, which run the matching list in the order of registration. Install has
 * to come before Initialize, since the initialised state belongs to the instance and does not pass
 * to its successor.
 */
#include "engine/services/Advertising.h"

#include <algorithm>

namespace engine::services {

bool Advertising::IsInitialized() {
    return Current().DoIsInitialized();
}
void Advertising::Initialize() {
    Current().DoInitialize();
}
bool Advertising::IsInterstitialReady() {
    return Current().DoIsInterstitialReady();
}
void Advertising::LoadInterstitial() {
    Current().DoLoadInterstitial();
}
void Advertising::ShowInterstitial() {
    Current().DoShowInterstitial();
}
bool Advertising::IsRewardedReady() {
    return Current().DoIsRewardedReady();
}
void Advertising::LoadRewarded() {
    Current().DoLoadRewarded();
}
void Advertising::ShowRewarded() {
    Current().DoShowRewarded();
}

// Both events draw ids from one counter: a completed handler may get 1 and the skipped handler
// added next 2.
int Advertising::Add(std::vector<Entry>& list, RewardedHandler handler) {
    if (!handler)
        return 0;
    list.push_back({nextId_, std::move(handler)});
    return nextId_++;
}
void Advertising::Remove(std::vector<Entry>& list, int id) {
    std::erase_if(list, [id](const Entry& e) { return e.id == id; });
}
int Advertising::AddRewardedCompletedHandler(RewardedHandler handler) {
    return Add(completed_, std::move(handler));
}
void Advertising::RemoveRewardedCompletedHandler(int id) {
    Remove(completed_, id);
}
int Advertising::AddRewardedSkippedHandler(RewardedHandler handler) {
    return Add(skipped_, std::move(handler));
}
void Advertising::RemoveRewardedSkippedHandler(int id) {
    Remove(skipped_, id);
}
int Advertising::rewardedCompletedHandlerCount() {
    return static_cast<int>(completed_.size());
}
int Advertising::rewardedSkippedHandlerCount() {
    return static_cast<int>(skipped_.size());
}

void Advertising::Raise(const std::vector<Entry>& list, const std::string& network,
                        const std::string& placement) {
    // A handler may register or unregister handlers while the event runs.
    std::vector<Entry> snapshot = list;
    // The copy also means that a handler removed during the event still gets its call, and one
    // added waits for the next event.
    for (const Entry& e : snapshot)
        e.fn(network, placement);
}
void Advertising::RaiseRewardedCompleted(const std::string& network, const std::string& placement) {
    Raise(completed_, network, placement);
}
void Advertising::RaiseRewardedSkipped(const std::string& network, const std::string& placement) {
    Raise(skipped_, network, placement);
}

void Advertising::Install(std::shared_ptr<Advertising> impl) {
    current_ = std::move(impl);
}
Advertising& Advertising::Current() {
    if (!current_)
        current_ = std::make_shared<Advertising>();
    return *current_;
}

}  // namespace engine::services
