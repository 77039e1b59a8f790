#pragma once
// Our own advertising network. No real network is reachable, so adverts are the game's own:
// a banner strip at the bottom of the screen, and full-screen cards (interstitial and
// rewarded) with a countdown and a close control. An interstitial's close control appears
// only when its countdown ends; a rewarded advert's is there from the start, and closing it
// before the end forfeits the reward. Every callback is delivered on the main thread at the
// start of a frame (phase 2); loads complete in the frame after they are asked for. An
// advert's countdown runs in real time, so it plays while the game stands frozen at time
// scale 0. A showing advert stays alive after its handle is released. A banner view
// outlives scene loads, so the network keeps one per ad unit: a new banner for a unit
// releases the one before it.
//
// Two beats of real time frame the full-screen adverts of a run. An interstitial asked for
// appears only after the catch beat, so the player first sees what ended the run; a scene
// load or a rewarded request in the meantime withdraws it. A rewarded advert whose reward
// resumes play reports the reward only after the resume beat that follows its close, so the
// player sees the frozen sea before it moves again; a scene load in the meantime forgets it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/names.h"

namespace fb::ads {

enum class Format { Banner, Interstitial, Rewarded };

/// A request for an advert: a fresh one for every load.
struct AdRequest {
    std::set<std::string> keywords;
    /// Adds a word to the request's keyword set.
    void addKeyword(std::string word) { keywords.insert(std::move(word)); }
};

/// Why a load failed.
struct LoadError {
    std::string message;
};

/// Handlers for the life of a full-screen advert on screen; any may be left empty.
struct FullScreenEvents {
    std::function<void()> paid, impression, clicked, opened, closed;
    std::function<void(const LoadError*)> failedToOpen;
};

/// A loaded advert, shared between the game's handle and the network while it shows.
struct Advert {
    Format format = Format::Interstitial;
    std::string unitId;
    std::set<std::string> keywords;
    std::string responseInfo;
    bool shown = false;  ///< an interstitial or rewarded advert shows once
    bool destroyed = false;
    FullScreenEvents events;
};
using AdHandle = std::shared_ptr<Advert>;

struct Banner {
    std::string unitId;
    Vec2 size{320, 50};  ///< UI units
    bool loaded = false;
    bool destroyed = false;
    ObjectRef view;  ///< the strip on screen, once loaded
};
using BannerHandle = std::shared_ptr<Banner>;

/// The pictures the adverts are drawn with: the game's art draws them, and the game hands
/// them over. Without a picture a part is a plain coloured panel.
struct AdLooks {
    PictureId card = 0;    ///< a full-screen advert's card
    PictureId close = 0;   ///< its close control
    PictureId plate = 0;   ///< the plate behind its countdown
    PictureId banner = 0;  ///< the banner strip
};

/// How loads answer: with an advert, with an error, or with neither (a broken network).
enum class Fill { On, Off, Broken };

/// What a rewarded advert's reward does, as far as the network cares.
struct RewardedOptions {
    /// The reward puts the player back into frozen play: it is reported after the resume beat.
    bool resumesPlay = false;
};

class AdNetwork : public EngineSystem {
public:
    using LoadCallback = std::function<void(AdHandle advert, const LoadError* error)>;

    explicit AdNetwork(Engine& e);
    ~AdNetwork() override;

    /// The pictures adverts are drawn with from now on.
    void setLooks(const AdLooks& looks) { m_looks = looks; }
    /// Starts the network; done runs at the start of the next frame (its status means nothing).
    void initialize(std::function<void(int status)> done);
    /// A banner view for the unit, of the given size in UI units, at the bottom of the screen;
    /// the unit's banner before it, if any, is destroyed.
    BannerHandle createBanner(const std::string& unitId, Vec2 size);
    /// Loads the banner; it appears at the start of the next frame when there is fill.
    void loadBanner(const BannerHandle& banner, const AdRequest& request);
    /// Takes the banner off the screen for good.
    void destroyBanner(const BannerHandle& banner);
    /// Loads an interstitial; done gets the advert or an error at the start of the next frame.
    void loadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done);
    /// Loads a rewarded advert; done gets the advert or an error at the start of the next frame.
    void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done);
    /// True when the advert is loaded, not yet shown, not destroyed and nothing else is on screen
    /// (for an interstitial, also none waiting for its beat).
    bool canShow(const AdHandle& advert) const;
    /// Puts an interstitial on screen once the catch beat has passed (it counts as shown at once).
    void show(const AdHandle& advert);
    /// Puts a rewarded advert on screen; earned runs when its countdown ends before it is closed
    /// (with options.resumesPlay, once the resume beat after the close has passed).
    void showRewarded(const AdHandle& advert, std::function<void()> earned, RewardedOptions options = {});
    /// Releases the advert; one on screen plays on until it closes.
    void destroy(const AdHandle& advert);
    /// The interstitial waiting for the catch beat to end will not show.
    void withdrawInterstitial();
    /// Real seconds until the interstitial waiting for its beat appears; nothing when none waits.
    std::optional<float> interstitialDueIn() const;
    /// Real seconds until the earned reward waiting for the resume beat is reported; nothing when
    /// none waits.
    std::optional<float> rewardDueIn() const;
    /// Real seconds of each beat.
    static constexpr float kCatchBeatSeconds = 1.5f, kResumeBeatSeconds = 1.5f;

    // ---- test and tool controls ----
    /// How later loads answer.
    void setFill(Fill fill) { m_fill = fill; }
    /// The format of the full-screen advert on screen, if any.
    std::optional<Format> showing() const;
    /// The advert on screen plays to its end at the start of the next frame (a rewarded one earns).
    void watch();
    /// The advert on screen is closed at the start of the next frame, before its end (no reward).
    void close();
    /// Seconds a full-screen advert runs before it has been watched.
    static constexpr float kInterstitialSeconds = 5, kRewardedSeconds = 10;
    /// Every keyword set of the requests made so far, oldest first.
    const std::vector<std::set<std::string>>& requestKeywords() const { return m_requestKeywords; }
    /// How many loads of each kind were asked for.
    int interstitialLoads() const { return m_interstitialLoads; }
    int rewardedLoads() const { return m_rewardedLoads; }
    /// How many full-screen adverts were put on screen.
    int shows() const { return m_shows; }
    /// How many banner views are on screen (loaded and not destroyed), over every ad unit.
    int bannerViews() const;
    /// The strips of the banners on screen (UI elements along the bottom of the window), for
    /// what must keep clear of them.
    std::vector<ObjectRef> bannerStrips() const;

    void deliverEvents() override;
    /// A scene load withdraws the interstitial waiting for its beat and forgets a reward waiting
    /// for its beat: both belong to the run that is going.
    void sceneUnloading() override;

private:
    struct OnScreen {
        AdHandle advert;
        std::function<void()> earned;
        RewardedOptions options;
        float remaining = 0;
        bool watchAll = false, closeNow = false, finished = false;
        ObjectRef overlay, countdown, closeButton;
        /// Whether the player may close it now: a rewarded advert at any time, an interstitial
        /// once its countdown has ended.
        bool closable() const { return finished || advert->format == Format::Rewarded; }
    };
    void load(Format format, const std::string& unitId, const AdRequest& request, LoadCallback done);
    void startShowing(const AdHandle& advert, std::function<void()> earned, RewardedOptions options);
    /// Counts the beats down by the frame's real time; true when the waiting interstitial came up.
    bool runBeats();
    void finishShowing(bool earned);
    void buildOverlay(OnScreen& s);
    void updateOverlay();
    ObjectRef buildBannerView(const Banner& banner);

    Engine& m_engine;
    Fill m_fill = Fill::On;
    AdLooks m_looks;
    std::vector<std::function<void()>> m_pending, m_next;
    std::optional<OnScreen> m_screen;
    /// An interstitial waiting for the catch beat, and an earned reward waiting for the resume beat.
    struct Waiting {
        AdHandle advert;
        float remaining = 0;
    };
    struct Due {
        std::function<void()> earned;
        float remaining = 0;
    };
    std::optional<Waiting> m_waiting;
    std::optional<Due> m_due;
    std::map<std::string, BannerHandle> m_banners;  ///< the one live banner of each ad unit
    std::vector<std::set<std::string>> m_requestKeywords;
    int m_interstitialLoads = 0, m_rewardedLoads = 0, m_shows = 0, m_serial = 0;
};

}  // namespace fb::ads
