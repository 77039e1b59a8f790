/*
 * Loads a rewarded ad, shows it on request and pays out what the player chose. Starting
 * initializes the network and then loads; a finished load stores the ad and attaches its event
 * handlers. A show request passes its choice along to grant, which runs when the reward arrives
 * and decides by the active scene and that choice. The handle and the loading flag together tell
 * the event handlers whether another load is needed.
 */
#include "ads/AdsReward.h"

#include "level/game_controller.h"
#include "platform/ads/ad_settings.h"
#include "progress/keys.h"
#include "progress/stages.h"

namespace fb {

AdsReward::AdsReward() : _adUnitId(ads::AdSettings::active().rewardedUnit) {}

void AdsReward::start() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    ObjectRef self = object();
    net->initialize([self](int) {
        if (AdsReward* r = self.get<AdsReward>()) r->LoadRewardedAd();
    });
}

void AdsReward::LoadRewardedAd() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    if (rewardedAd) {
        net->destroy(rewardedAd);
        rewardedAd.reset();
    }
    engine().log().info("Loading the rewarded ad.");
    ads::AdRequest request;
    request.addKeyword(ads::AdSettings::active().keyword);
    // Raised before the request, so that a callback running at once would still leave it false.
    m_loading = true;
    ObjectRef self = object();
    net->loadRewarded(_adUnitId, request, [self](ads::AdHandle ad, const ads::LoadError* error) {
        AdsReward* r = self.get<AdsReward>();
        if (!r) return;
        r->m_loading = false;
        // A missing ad counts as a failure even without an error, and the message then ends empty.
        // Nothing is retried here; the next show request starts another load.
        if (!ad || error) {
            engine().log().error("Rewarded ad failed to load an ad with error : " +
                                 (error ? error->message : std::string()));
            return;
        }
        engine().log().info("Rewarded ad loaded with response : " + ad->responseInfo);
        // LoadRewardedAd does not check m_loading, so two loads can overlap. The ad an earlier one
        // stored is destroyed before its handle is overwritten.
        if (r->rewardedAd)
            if (ads::AdNetwork* n = engine().ads()) n->destroy(r->rewardedAd);
        r->rewardedAd = ad;
        r->RegisterEventHandlers(ad);
    });
}

void AdsReward::RegisterEventHandlers(const ads::AdHandle& ad) {
    ObjectRef self = object();
    // A show has already started the next load; these start one only when no load is under
    // way and no advert is held, so one show never leads to two loads.
    auto reloadIfIdle = [self] {
        if (AdsReward* r = self.get<AdsReward>(); r && !r->m_loading && !r->rewardedAd) r->LoadRewardedAd();
    };
    ad->events.paid = [] {};
    ad->events.impression = [] { engine().log().info("Rewarded ad recorded an impression."); };
    ad->events.clicked = [] { engine().log().info("Rewarded ad was clicked."); };
    ad->events.opened = [] { engine().log().info("Rewarded ad full screen content opened."); };
    ad->events.closed = [reloadIfIdle] {
        engine().log().info("Rewarded ad full screen content closed.");
        reloadIfIdle();
    };
    ad->events.failedToOpen = [reloadIfIdle](const ads::LoadError* error) {
        engine().log().error("Rewarded ad failed to open full screen content with error : " +
                             (error ? error->message : std::string()));
        reloadIfIdle();
    };
}

void AdsReward::ShowRewardedAd(int i) {
    // The reward callback keeps its own copy, so the choice made here still holds when the reward
    // arrives, even if this component is gone.
    RewardContext ctx{object(), i};
    ads::AdNetwork* net = engine().ads();
    // The player has chosen: the interstitial still waiting behind the catch never comes, whether
    // or not a rewarded advert can show now.
    if (net) net->withdrawInterstitial();
    // The continue puts the fish back among the creatures: its reward waits for the resume beat.
    ads::RewardedOptions options;
    // The choice i = 0 is not enough by itself: the active scene must also map to a stage, since
    // elsewhere there is no run to resume.
    options.resumesPlay = i == 0 && stages::stageOfScene(engine().activeScene().name) != 0;
    if (net && rewardedAd && net->canShow(rewardedAd))
        net->showRewarded(
            rewardedAd, [ctx] { grant(ctx); }, options);
    LoadRewardedAd();
}

void AdsReward::grant(const RewardContext& ctx) {
    Engine& e = engine();
    // The saved coins are the source, not the scoretp field, so the payout works without the
    // component; the field is only brought up to date.
    int coins = progress::get(keys::scoretp);
    AdsReward* self = ctx.controller.get<AdsReward>();
    if (self) self->scoretp = coins;
    const std::string scene = e.activeScene().name;
    // In the menu i plays no part: 150 saved coins become 350.
    if (scene == "Menu") {
        coins = saturatingAdd(coins, 200);
        if (self) self->scoretp = coins;
        progress::set(keys::scoretp, coins);
        return;
    }
    if (ctx.i != 0) {
        int stage = stages::stageOfScene(scene);
        if (stage) {
            // With 150 coins and a run score of 40, 190 is saved. A scene without a stage adds
            // nothing but still leads to the menu.
            coins = saturatingAdd(coins, progress::get(keys::runScore(stage)));
            if (self) self->scoretp = coins;
            progress::set(keys::scoretp, coins);
        }
        e.setTimeScale(1);
        e.loadScene("Menu");
        return;
    }
    e.setTimeScale(1);
    // The continue stays in the scene. It looks for the game_controller on the same object as this
    // component; if that is gone, only the time scale changes.
    if (game_controller* gc = ctx.controller.get<game_controller>()) {
        gc->gocanvas.setActive(false);
        gc->htimer = 0;
    }
}

void AdsReward::describe(ClassDescription<AdsReward>& d) {
    d.field("scoretp", &AdsReward::scoretp)
        .op("LoadRewardedAd", &AdsReward::LoadRewardedAd)
        .op("ShowRewardedAd", &AdsReward::ShowRewardedAd);
}

}  // namespace fb
