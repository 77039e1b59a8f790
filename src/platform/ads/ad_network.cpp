#include "platform/ads/ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui.h"

namespace fb::ads {

namespace {

ObjectRef uiElement(Engine& e, const char* name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size) {
    ObjectRef o = e.createObject(name, parent);
    UiRect& r = e.add<UiRect>(o);
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.size = size;
    return o;
}

/// Gives the image its picture, or without one a plain panel of the colour.
void look(UiImage& image, PictureId picture, std::uint32_t plain) {
    if (picture)
        image.picture = picture;
    else
        image.color = Color::hex(plain);
}

Label& text(Engine& e, ObjectRef o, const std::string& s, float size, Color color, bool bold) {
    Label& l = e.add<Label>(o);
    l.text = s;
    l.fontSize = size;
    l.color = color;
    l.bold = bold;
    l.outline = Color::hex(0x0b1a40);  // reads over the card's light rays and fish
    return l;
}
}  // namespace

AdNetwork::AdNetwork(Engine& e) : m_engine(e) {
    m_engine.setAds(this);
    m_engine.addSystem(this);
}

AdNetwork::~AdNetwork() {
    m_engine.removeSystem(this);
    if (m_engine.ads() == this) m_engine.setAds(nullptr);
}

void AdNetwork::initialize(std::function<void(int)> done) {
    if (done) m_next.push_back([done] { done(0); });
}

BannerHandle AdNetwork::createBanner(const std::string& unitId, Vec2 size) {
    // Each visit to a scene with a banner makes a new one; the old view would stay on for good.
    if (auto old = m_banners.find(unitId); old != m_banners.end()) destroyBanner(old->second);
    auto b = std::make_shared<Banner>();
    b->unitId = unitId;
    b->size = size;
    m_banners[unitId] = b;
    return b;
}

void AdNetwork::loadBanner(const BannerHandle& banner, const AdRequest& request) {
    if (!banner) return;
    m_requestKeywords.push_back(request.keywords);
    if (m_fill != Fill::On) return;  // a banner that finds no fill simply shows nothing
    // The handle is captured by value, so the banner lives until the queue runs even if the caller
    // drops its own. Loading a banner that already has a view keeps that view instead of building
    // a second one.
    m_next.push_back([this, banner] {
        if (banner->destroyed) return;
        banner->loaded = true;
        if (!banner->view) banner->view = buildBannerView(*banner);
    });
}

// createBanner passes the map's own handle here by reference, and the erase ends that handle, so
// it must stay the last step that touches banner. The comparison before it keeps an old handle
// from evicting a newer banner of the same unit.
void AdNetwork::destroyBanner(const BannerHandle& banner) {
    if (!banner) return;
    banner->destroyed = true;  // a load still under way finds it gone
    if (banner->view) m_engine.remove(banner->view);
    banner->view = {};
    if (auto held = m_banners.find(banner->unitId); held != m_banners.end() && held->second == banner)
        m_banners.erase(held);
}

int AdNetwork::bannerViews() const {
    int n = 0;
    for (const auto& [unit, banner] : m_banners) n += bool(banner->view);
    return n;
}

std::vector<ObjectRef> AdNetwork::bannerStrips() const {
    std::vector<ObjectRef> out;
    for (const auto& [unit, banner] : m_banners)
        if (banner->view)
            for (ObjectRef c : banner->view.data()->children)
                if (c.name() == "adBannerStrip") out.push_back(c);
    return out;
}

void AdNetwork::load(Format format, const std::string& unitId, const AdRequest& request, LoadCallback done) {
    m_requestKeywords.push_back(request.keywords);
    // Read when the load is asked for, so a later setFill doesn't change an answer already queued.
    Fill fill = m_fill;
    int serial = ++m_serial;
    std::set<std::string> keywords = request.keywords;
    m_next.push_back([=] {
        if (!done) return;
        if (fill == Fill::Off) {
            // The error is a local: done may read it during the call but must not keep the
            // pointer.
            LoadError error{"No fill."};
            done(nullptr, &error);
        } else if (fill == Fill::Broken) {
            done(nullptr, nullptr);
        } else {
            auto ad = std::make_shared<Advert>();
            ad->format = format;
            ad->unitId = unitId;
            ad->keywords = keywords;
            ad->responseInfo =
                "{ network: fishbone-house, unit: " + unitId + ", serial: " + std::to_string(serial) + " }";
            done(ad, nullptr);
        }
    });
}

void AdNetwork::loadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    ++m_interstitialLoads;
    load(Format::Interstitial, unitId, request, std::move(done));
}

void AdNetwork::loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    ++m_rewardedLoads;
    load(Format::Rewarded, unitId, request, std::move(done));
}

bool AdNetwork::canShow(const AdHandle& advert) const {
    if (!advert || advert->shown || advert->destroyed || m_screen) return false;
    // One interstitial waits for its beat at a time; a rewarded advert may still show meanwhile.
    return !(advert->format == Format::Interstitial && m_waiting);
}

void AdNetwork::show(const AdHandle& advert) {
    if (!canShow(advert) || advert->format != Format::Interstitial) return;
    // Spoken for now: it comes up after the beat, or never.
    advert->shown = true;
    m_waiting = Waiting{advert, kCatchBeatSeconds};
}

void AdNetwork::showRewarded(const AdHandle& advert, std::function<void()> earned, RewardedOptions options) {
    if (canShow(advert) && advert->format == Format::Rewarded)
        startShowing(advert, std::move(earned), options);
}

void AdNetwork::withdrawInterstitial() { m_waiting.reset(); }

std::optional<float> AdNetwork::interstitialDueIn() const {
    if (!m_waiting) return std::nullopt;
    return std::max(0.f, m_waiting->remaining);
}

std::optional<float> AdNetwork::rewardDueIn() const {
    if (!m_due) return std::nullopt;
    return std::max(0.f, m_due->remaining);
}

void AdNetwork::sceneUnloading() {
    m_waiting.reset();
    m_due.reset();
}

void AdNetwork::destroy(const AdHandle& advert) {
    // The one on screen is also held by m_screen, so it plays on until it closes.
    if (advert) advert->destroyed = true;
}

void AdNetwork::startShowing(const AdHandle& advert, std::function<void()> earned, RewardedOptions options) {
    advert->shown = true;
    ++m_shows;
    OnScreen s;
    s.advert = advert;
    s.earned = std::move(earned);
    s.options = options;
    s.remaining = advert->format == Format::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    buildOverlay(s);
    m_screen = std::move(s);
    FullScreenEvents ev = advert->events;
    m_next.push_back([ev] {
        if (ev.opened) ev.opened();
        if (ev.impression) ev.impression();
    });
    updateOverlay();
}

std::optional<Format> AdNetwork::showing() const {
    if (!m_screen) return std::nullopt;
    return m_screen->advert->format;
}

void AdNetwork::watch() {
    if (m_screen) m_screen->watchAll = true;
}

void AdNetwork::close() {
    if (m_screen) m_screen->closeNow = true;
}

void AdNetwork::finishShowing(bool earned) {
    OnScreen s = std::move(*m_screen);
    m_screen.reset();
    if (s.overlay) m_engine.remove(s.overlay);
    // A reward that resumes play waits for the resume beat; any other is reported at once.
    if (earned && s.earned) {
        if (s.options.resumesPlay)
            m_due = Due{std::move(s.earned), kResumeBeatSeconds};
        else
            s.earned();
    }
    if (s.advert->events.closed) s.advert->events.closed();
}

bool AdNetwork::runBeats() {
    // A beat ends within a hair of its length, so that frames of a fixed time end it on the frame
    // its length says, whatever the rounding of their sum.
    constexpr float kHair = 1e-4f;
    const float dt = m_engine.time().unscaledDelta;
    if (m_due) {
        m_due->remaining -= dt;
        if (m_due->remaining <= kHair) {
            std::function<void()> earned = std::move(m_due->earned);
            m_due.reset();
            if (earned) earned();
        }
    }
    if (!m_waiting) return false;
    m_waiting->remaining -= dt;
    if (m_waiting->remaining > kHair) return false;
    AdHandle advert = std::move(m_waiting->advert);
    m_waiting.reset();
    // Released meanwhile, another advert up, or the scene going: it never comes.
    if (advert->destroyed || m_screen || m_engine.sceneLoadPending()) return false;
    startShowing(advert, {}, {});
    return true;
}

void AdNetwork::deliverEvents() {
    // What was asked for last frame is answered now, at the start of this one.
    m_pending.swap(m_next);
    m_next.clear();
    for (auto& cb : m_pending) cb();
    m_pending.clear();

    // An advert that comes up now counts down from the next frame: its first second is a whole one.
    if (runBeats()) return;
    if (!m_screen) return;
    OnScreen& s = *m_screen;
    if (s.closeNow) {
        // Closed by the player: a rewarded advert earns only once its countdown has ended.
        finishShowing(s.finished && s.advert->format == Format::Rewarded);
        return;
    }
    s.remaining -= m_engine.time().unscaledDelta;  // real time: it plays while the game is frozen
    if (s.watchAll) s.remaining = 0;
    if (s.remaining <= 0 && !s.finished) {
        s.finished = true;
        if (s.watchAll) {
            finishShowing(s.advert->format == Format::Rewarded);
            return;
        }
    }
    updateOverlay();
}

void AdNetwork::buildOverlay(OnScreen& s) {
    Engine& e = m_engine;
    ObjectRef root = e.createObject("adOverlay");
    s.overlay = root;
    e.keepAcrossLoads(root);
    e.add<UiCanvas>(root).sortOrder = 1000;
    ObjectRef shade = e.createObject("adShade", root);
    UiRect& r = e.add<UiRect>(shade);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    e.add<UiImage>(shade).color = Color::hex(0x020d18, 0.88f);
    ObjectRef card = uiElement(e, "adCard", root, {0.5f, 0.5f}, {0, 0}, {820, 500});
    look(e.add<UiImage>(card), m_looks.card, 0x1d4f8c);
    text(e, uiElement(e, "adTag", card, {0.5f, 1}, {-300, -36}, {160, 34}), "AD", 24, Color::hex(0xffd54a),
         true);
    text(e, uiElement(e, "adTitle", card, {0.5f, 0.5f}, {0, 90}, {760, 90}), "FISHBONE DEEP SEA PASS", 46,
         Color::hex(0xffffff), true);
    text(e, uiElement(e, "adBody", card, {0.5f, 0.5f}, {0, -10}, {760, 100}),
         "Twelve fish, three seas, one hungry ocean.\nNew decorations in your aquarium every week!", 28,
         Color::hex(0xcfe8ff), false);
    // The countdown sits on a dark plate, so it reads clearly over the reef along the card's foot.
    ObjectRef plate = uiElement(e, "adCountdownPlate", card, {0.5f, 0}, {0, 60}, {640, 56});
    look(e.add<UiImage>(plate), m_looks.plate, 0x0a1a2a);
    s.countdown = uiElement(e, "adCountdown", card, {0.5f, 0}, {0, 60}, {600, 50});
    text(e, s.countdown, "", 30, Color::hex(0xffd54a), true);
    s.closeButton = uiElement(e, "adCloseButton", card, {1, 1}, {-40, -40}, {64, 64});
    look(e.add<UiImage>(s.closeButton), m_looks.close, 0xd23c3c);
    Button& closer = e.add<Button>(s.closeButton);
    closer.touchSize = {96, 96};  // a fingertip on a small phone
    // Looks at m_screen rather than s, because s is the caller's local and is moved away after
    // this method returns. close only sets a flag, so the overlay isn't removed from inside its
    // own button's handler.
    closer.bind([this] {
        if (m_screen && m_screen->closable()) close();
    });
}

void AdNetwork::updateOverlay() {
    if (!m_screen || !m_screen->overlay) return;
    const OnScreen& s = *m_screen;
    // The close control shows only while it closes the advert.
    if (s.closeButton.activeSelf() != s.closable()) s.closeButton.setActive(s.closable());
    Label* l = s.countdown.get<Label>();
    if (!l) return;
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; the clamp keeps an overrun from going
    // below zero.
    std::string seconds = std::to_string(int(std::ceil(std::max(0.f, s.remaining))));
    bool rewarded = s.advert->format == Format::Rewarded;
    if (s.finished)
        l->text = rewarded ? "Reward earned! Close to collect it." : "Thanks! Close the advert to go on.";
    else if (rewarded)
        l->text = "Reward in " + seconds + " s - closing loses it";
    else
        l->text = "You can close this in " + seconds + " s";
}

ObjectRef AdNetwork::buildBannerView(const Banner& banner) {
    Engine& e = m_engine;
    ObjectRef root = e.createObject("adBanner");
    e.keepAcrossLoads(root);
    UiCanvas& canvas = e.add<UiCanvas>(root);
    canvas.sortOrder = 900;
    canvas.fillsWindow = true;  // the banner sits at the bottom of the screen, whatever its shape
    ObjectRef strip = uiElement(e, "adBannerStrip", root, {0.5f, 0}, {0, banner.size.y / 2}, banner.size);
    look(e.add<UiImage>(strip), m_looks.banner, 0x1d4f8c);
    text(e, uiElement(e, "adBannerText", strip, {0.5f, 0.5f}, {0, 0}, banner.size),
         "FISHBONE  -  dive deeper!", 23, Color::hex(0xffffff), false);
    return root;
}

}  // namespace fb::ads
