#include "scenes/menu_scene.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsBanner.h"
#include "ads/AdsReward.h"
#include "menu/BubbleTransition.h"
#include "menu/CarouselArrows.h"
#include "menu/EntryFeeSign.h"
#include "menu/TutorialButtonCaption.h"
#include "menu/UpgradeOwnedSign.h"
#include "menu/firstlogin.h"
#include "menu/menu.h"
#include "platform/render/camera.h"
#include "progress/keys.h"
#include "scenes/fish_catalogue.h"
#include "scenes/price_sign.h"
#include "scenes/scene_common.h"
#include "scenes/sound_objects.h"
#include "scenes/ui_builder.h"

namespace fb {

namespace {

using ui::Place;

constexpr Color kText = Color::hex(0xffffff);
constexpr Color kGold = Color::hex(0xffd54a);
constexpr Color kSoft = Color::hex(0xcfe8ff);
constexpr Color kSilhouette = Color::hex(0x0a1a2a, 0.92f);

std::string num(int n) { return std::to_string(n); }

// Calls an operation of the menu on its object.
std::function<void()> onMenu(ObjectRef holder, void (menu::*op)()) {
    // The handler keeps the object's handle, not a menu pointer, and looks the component up at
    // each press, so a press after the menu is gone does nothing. The operation itself isn't
    // checked: op must not be null.
    return [holder, op] {
        if (menu* m = holder.get<menu>()) (m->*op)();
    };
}

// Makes a control its screen's main one: Enter and a controller's A press it when it is within reach.
void pressedByMainKeys(ObjectRef control) {
    // The control must carry a Button, since the result is used unchecked. Both lists are
    // assigned, not appended to, so keys set earlier are lost.
    Button* b = control.get<Button>();
    b->keys = {Key::Enter};
    b->padButtons = {PadButton::A};
}

// Says on a price control whether the purse pays for it (see PriceSign).
void priceSign(Engine& e, const std::string& name, ObjectRef holder, PriceSign::Purse purse, int price,
               ObjectRef control, ObjectRef amount, ObjectRef icon) {
    PriceSign& sign = e.add<PriceSign>(e.createObject(name + "Afford"));
    sign.shop = Ref<menu>(holder);
    sign.purse = purse;
    sign.price = price;
    sign.look.control = Ref<Button>(control);
    sign.look.amount = Ref<Label>(amount);
    sign.look.icons = {Ref<UiImage>(icon)};
}

// An upgrade's buy button on its fish's panel: the coin and price, red on a dimmed button while
// the coins are short, or once bought (the menu greys the button) "OWNED" in their place.
Ref<Button> upgradeButton(Engine& e, const std::string& name, ObjectRef holder, ObjectRef panel, float y,
                          int price, std::function<void()> buy) {
    ObjectRef b = ui::button(e, name, panel, {{170, y}, {150, 72}}, "button_green", "", std::move(buy));
    ObjectRef cost = ui::fill(e, name + "Cost", b);
    // Room for five digits clear of the coin.
    ObjectRef coin = ui::image(e, name + "Coin", cost, {{-52, 0}, {34, 34}}, "icon_coin");
    ObjectRef figures = ui::label(e, name + "Price", cost, {{20, 0}, {104, 50}}, num(price), 26, kText,
                                  TextAlign::Center, true);
    figures.get<Label>()->outline = ui::captionRim("button_green");
    priceSign(e, name, holder, PriceSign::kCoins, price, b, figures, coin);
    // Beside the button, not on it: a bought upgrade's button is greyed, and OWNED must read.
    ObjectRef owned = ui::label(e, name + "Owned", panel, {{170, y}, {140, 50}}, "OWNED", 26, kText,
                                TextAlign::Center, true);
    owned.get<Label>()->outline = ui::captionRim();
    owned.setActive(false);
    UpgradeOwnedSign& sign = e.add<UpgradeOwnedSign>(e.createObject(name + "Sign"));
    sign.button = Ref<Button>(b);
    sign.cost = cost;
    sign.owned = owned;
    return Ref<Button>(b);
}

void buildCarousel(Engine& e, ObjectRef controls, ObjectRef holder, menu& m) {
    static constexpr void (menu::*kBuy[12])() = {nullptr,      &menu::P2Buy,  &menu::P3Buy,  &menu::P4Buy,
                                                 &menu::P5Buy, &menu::P6Buy,  &menu::P7Buy,  &menu::P8Buy,
                                                 &menu::P9Buy, &menu::P10Buy, &menu::P11Buy, &menu::P12Buy};
    static constexpr void (menu::*kBooster[12])() = {&menu::p1booster,  &menu::p2booster,  &menu::p3booster,
                                                     &menu::p4booster,  &menu::p5booster,  &menu::p6booster,
                                                     &menu::p7booster,  &menu::p8booster,  &menu::p9booster,
                                                     &menu::p10booster, &menu::p11booster, &menu::p12booster};
    static constexpr void (menu::*kHealth[12])() = {&menu::p1health,  &menu::p2health,  &menu::p3health,
                                                    &menu::p4health,  &menu::p5health,  &menu::p6health,
                                                    &menu::p7health,  &menu::p8health,  &menu::p9health,
                                                    &menu::p10health, &menu::p11health, &menu::p12health};

    ObjectRef stageCard = ui::image(e, "fishStage", controls, {{-300, 20}, {560, 360}}, "panel_glass");
    for (int n = 1; n <= 12; ++n) {
        const FishInfo& info = kFishCatalogue[std::size_t(n - 1)];
        std::string fishPicture = "fish" + num(n);

        // Owned: the fish in full colour with its name.
        ObjectRef owned = ui::element(e, "p" + num(n), stageCard, {{0, 0}, {560, 360}});
        ui::image(e, "p" + num(n) + "Art", owned, {{0, 30}, {420, 260}}, fishPicture);
        ui::label(e, "p" + num(n) + "Name", owned, {{0, -135}, {520, 56}}, info.name, 44, kText,
                  TextAlign::Center, true);
        owned.setActive(false);
        m.*menu::ownedField(n) = owned;

        // Locked: a dark shape with a lock, the price and a buy control.
        if (n > 1) {
            ObjectRef locked = ui::element(e, "p" + num(n) + "un", stageCard, {{0, 0}, {560, 360}});
            ui::image(e, "p" + num(n) + "unArt", locked, {{0, 40}, {420, 260}}, fishPicture, kSilhouette);
            ui::image(e, "p" + num(n) + "unLock", locked, {{0, 50}, {90, 110}}, "icon_lock");
            ui::label(e, "p" + num(n) + "unName", locked, {{0, -60}, {520, 48}}, info.name, 36, kSoft,
                      TextAlign::Center, true);
            // Wide enough for a six-digit price clear of the fishbone.
            ObjectRef buy = ui::button(e, "buyFish" + num(n), locked, {{0, -124}, {340, 80}}, "button_gold",
                                       "", onMenu(holder, kBuy[n - 1]));
            ObjectRef bone =
                ui::image(e, "buyFish" + num(n) + "Icon", buy, {{-130, 0}, {58, 36}}, "icon_fishbone");
            ObjectRef figures = ui::label(e, "buyFish" + num(n) + "Price", buy, {{28, 0}, {250, 60}},
                                          "BUY  " + num(menu::fishPrice(n)), 30, Color::hex(0x3a2400),
                                          TextAlign::Center, true);
            // Red on a dimmed control while the fishbones are short.
            priceSign(e, "buyFish" + num(n), holder, PriceSign::kFishbones, menu::fishPrice(n), buy, figures,
                      bone);
            locked.setActive(false);
            m.*menu::lockedField(n) = locked;
        }

        // The fish's panel: its sea, its story and its two upgrades.
        ObjectRef panel = ui::image(e, "s" + num(n), controls, {{330, -24}, {520, 380}}, "panel");
        int sea = (n - 1) / 4;
        ui::label(e, "s" + num(n) + "Sea", panel, {{0, 152}, {480, 36}}, kSeaNames[std::size_t(sea)], 24,
                  kGold, TextAlign::Center, true);
        ui::label(e, "s" + num(n) + "Title", panel, {{0, 110}, {480, 48}}, info.name, 38, kText,
                  TextAlign::Center, true);
        ui::label(e, "s" + num(n) + "Blurb", panel, {{0, 72}, {480, 34}}, info.blurb, 24, kSoft);
        int price = menu::upgradePrice(n);
        ui::image(e, "s" + num(n) + "BoostIcon", panel, {{-200, 8}, {56, 56}}, "icon_energy");
        ui::label(e, "s" + num(n) + "BoostText", panel, {{-40, 8}, {250, 60}}, "Energy refills\n3x faster",
                  24, kText, TextAlign::Left);
        m.*menu::boosterButtonField(n) =
            upgradeButton(e, "b" + num(n) + "e", holder, panel, 8, price, onMenu(holder, kBooster[n - 1]));
        ui::image(e, "s" + num(n) + "HealthIcon", panel, {{-200, -88}, {56, 56}}, "icon_hunger");
        ui::label(e, "s" + num(n) + "HealthText", panel, {{-40, -88}, {250, 60}},
                  "15 s longer\nbefore hunger", 24, kText, TextAlign::Left);
        m.*menu::healthButtonField(n) =
            upgradeButton(e, "b" + num(n) + "h", holder, panel, -88, price, onMenu(holder, kHealth[n - 1]));
        ui::label(e, "s" + num(n) + "Note", panel, {{0, -160}, {480, 30}}, "Upgrades last for every run", 24,
                  Color::hex(0xcfe3f5));
        panel.setActive(false);
        m.*menu::panelField(n) = panel;
    }

    // Stepping through the fish also brings their sea's backdrop and best score.
    // Each arrow shows only where there is a fish to step to.
    CarouselArrows& arrows = e.add<CarouselArrows>(e.createObject("carouselArrows"));
    arrows.shop = Ref<menu>(holder);
    arrows.lastFish = int(std::size(kFishCatalogue));
    arrows.prev =
        ui::button(e, "prevButton", controls, {{-590, -10}, {84, 110}}, "button_arrow_left", "", [holder] {
            if (menu* mm = holder.get<menu>()) {
                mm->Lint();
                mm->BackgroundUpdate();
            }
        });
    arrows.next =
        ui::button(e, "nextButton", controls, {{10, -10}, {84, 110}}, "button_arrow_right", "", [holder] {
            if (menu* mm = holder.get<menu>()) {
                mm->Rint();
                mm->BackgroundUpdate();
            }
        });
    // The arrow keys step the carousel as its arrows do (nothing steers in the menu).
    arrows.prev.get<Button>()->keys = {Key::Left};
    arrows.next.get<Button>()->keys = {Key::Right};
}

void buildStages(Engine& e, ObjectRef controls, ObjectRef holder, menu& m) {
    // Raised clear of the banner advert along the bottom edge, names and all.
    ObjectRef strip = ui::element(e, "stageStrip", controls, {{30, 90}, {560, 120}, {0, 0}, {0, 0}});
    ui::button(e, "stage1Button", strip, {{-190, 0}, {170, 110}}, "stage_badge1", "",
               onMenu(holder, &menu::Play));
    ui::label(e, "stage1Name", strip, {{-190, -72}, {186, 32}}, kSeaNames[0], 24, kText, TextAlign::Center,
              true)
        .get<Label>()
        ->outline = ui::captionRim();
    struct Entry {
        int stage;
        ObjectRef menu::*open;
        ObjectRef menu::*closed;
        void (menu::*play)();
        int fee;
    };
    for (Entry en : {Entry{2, &menu::st2, &menu::st2un, &menu::Play2, menu::entryFee(2)},
                     Entry{3, &menu::st3, &menu::st3un, &menu::Play3, menu::entryFee(3)}}) {
        float x = -190 + 190.f * float(en.stage - 1);
        std::string s = num(en.stage);
        ObjectRef open = ui::button(e, "st" + s, strip, {{x, 0}, {170, 110}}, "stage_badge" + s, "",
                                    onMenu(holder, en.play));
        // The fee on a dark tag, so that it reads over the badge's picture.
        ObjectRef tag = ui::image(e, "st" + s + "FeeTag", open, {{0, -38}, {104, 32}}, "panel_dark");
        ObjectRef coin = ui::image(e, "st" + s + "Coin", tag, {{-30, 0}, {26, 26}}, "icon_coin");
        ObjectRef fee = ui::label(e, "st" + s + "Fee", tag, {{14, 0}, {64, 30}}, num(en.fee), 24, kGold,
                                  TextAlign::Center, true);
        // Red on a dimmed badge while the coins are short of the fee.
        priceSign(e, "st" + s, holder, PriceSign::kCoins, en.fee, open, fee, coin);
        ObjectRef closed = ui::image(e, "st" + s + "un", strip, {{x, 0}, {170, 110}}, "stage_badge" + s,
                                     Color::hex(0x3a4a5a, 0.9f));
        ui::image(e, "st" + s + "unLock", closed, {{0, 0}, {50, 62}}, "icon_lock");
        ui::label(e, "stage" + s + "Name", strip, {{x, -72}, {186, 32}}, kSeaNames[std::size_t(en.stage - 1)],
                  24, kText, TextAlign::Center, true)
            .get<Label>()
            ->outline = ui::captionRim();
        open.setActive(false);
        m.*en.open = open;
        m.*en.closed = closed;
    }
}

void buildTopBar(Engine& e, ObjectRef controls, ObjectRef holder, menu& m) {
    // Anchored to the top left corner, as is the fishbone card after it: this one runs from 20 to
    // 250, and the next starts at 266.
    ObjectRef coins =
        ui::image(e, "coinCard", controls, {{20, -18}, {230, 64}, {0, 1}, {0, 1}}, "panel_dark");
    ui::image(e, "coinIcon", coins, {{-80, 0}, {44, 44}}, "icon_coin");
    // The "0" is a placeholder until the menu writes the balance through this Ref; the fishbone
    // label below is handed over in the same way.
    m.scoreText = Ref<Label>(
        ui::label(e, "scoreText", coins, {{25, 0}, {150, 50}}, "0", 34, kText, TextAlign::Left, true));
    ObjectRef bones =
        ui::image(e, "boneCard", controls, {{266, -18}, {230, 64}, {0, 1}, {0, 1}}, "panel_dark");
    ui::image(e, "boneIcon", bones, {{-78, 0}, {56, 34}}, "icon_fishbone");
    m.kilcikText = Ref<Label>(
        ui::label(e, "kilcikText", bones, {{28, 0}, {150, 50}}, "0", 34, kText, TextAlign::Left, true));

    ObjectRef title = ui::label(e, "gameTitle", controls, {{70, -55}, {420, 80}, {0.5f, 1}}, "FISHBONE", 60,
                                kGold, TextAlign::Center, true);
    title.get<Label>()->outline = Color::hex(0x5a2a00);
    title.get<Label>()->outlineWidth = 3;

    // A rewarded advert for 200 coins, and the way into the aquarium.
    ObjectRef adHolder = e.createObject("menuAds");
    e.add<AdsReward>(adHolder);
    e.add<AdsBanner>(adHolder);
    // The handler finds AdsReward on its holder at the time of the press, and does nothing if the
    // component is no longer there.
    ObjectRef ad = ui::button(e, "rewardAdButton", controls, {{-20, -14}, {200, 72}, {1, 1}, {1, 1}},
                              "button_gold", "", [adHolder] {
                                  if (AdsReward* r = adHolder.get<AdsReward>()) r->ShowRewardedAd(0);
                              });
    ui::image(e, "rewardAdIcon", ad, {{-62, 0}, {44, 36}}, "icon_video");
    ui::label(e, "rewardAdText", ad, {{22, 0}, {120, 50}}, "+200", 30, Color::hex(0x3a2400),
              TextAlign::Center, true);

    // Placed from the right edge: the advert button takes up 20 to 220 units from it, so the
    // toggle, starting at 236, stands just to its left.
    buildSoundToggle(e, controls, {{-236, -18}, {64, 64}, {1, 1}, {1, 1}});
    ui::button(e, "mySeaButton", controls, {{-20, -110}, {200, 72}, {1, 1}, {1, 1}}, "button_blue", "MY SEA",
               onMenu(holder, &menu::GoToMySea));
}

void buildPlay(Engine& e, ObjectRef controls, ObjectRef holder, menu& m) {
    // One best-score display per sea; the menu shows the chosen fish's.
    for (int s = 1; s <= 3; ++s) {
        ObjectRef hs = ui::image(e, "hs" + num(s), controls, {{-300, 116}, {360, 60}, {1, 0}}, "panel_dark");
        ui::image(e, "hs" + num(s) + "Cup", hs, {{-150, 0}, {40, 40}}, "icon_trophy");
        ObjectRef text =
            ui::label(e, "hscoretext" + std::string(s == 1 ? "" : num(s)), hs, {{20, 0}, {300, 50}},
                      "High Score : 0", 28, kText, TextAlign::Center, true);
        (s == 1 ? m.hscoretext : s == 2 ? m.hscoretext2 : m.hscoretext3) = Ref<Label>(text);
        hs.setActive(s == 1);
        m.hsobj.push_back(hs);
    }
    ObjectRef play = ui::button(e, "playBtn", controls, {{-300, 50}, {360, 100}, {1, 0}}, "button_play",
                                "PLAY", onMenu(holder, &menu::PlayGame));
    m.playBtn = Ref<Button>(play);
    pressedByMainKeys(play);

    // Beside it, what entering the chosen fish's sea costs; nothing for the free reef.
    // Between the stage badges and PLAY.
    ObjectRef fee = ui::image(e, "entryFee", controls, {{-588, 100}, {206, 60}, {1, 0}}, "panel_dark");
    ui::label(e, "entryFeeCaption", fee, {{-49, 0}, {88, 40}}, "ENTRY", 24, kSoft, TextAlign::Center, true);
    ObjectRef coin = ui::image(e, "entryFeeCoin", fee, {{14, 0}, {30, 30}}, "icon_coin");
    ObjectRef amount =
        ui::label(e, "entryFeeAmount", fee, {{66, 0}, {64, 44}}, "", 28, kGold, TextAlign::Left, true);
    fee.setActive(false);
    // Red, and the play control dimmed, while the coins are short of it.
    EntryFeeSign& sign = e.add<EntryFeeSign>(e.createObject("entryFeeSign"));
    sign.shop = Ref<menu>(holder);
    sign.sign = fee;
    sign.amount = Ref<Label>(amount);
    sign.look.amount = Ref<Label>(amount);
    sign.look.control = Ref<Button>(play);
    sign.look.icons = {Ref<UiImage>(coin)};

    // What a stage says when started with a fish of another sea.
    const char* hints[3] = {"Choose a Coral Reef fish to dive here!", "Choose an Open Sea fish to dive here!",
                            "Choose a fish of The Deep to dive here!"};
    for (int s = 1; s <= 3; ++s) {
        ObjectRef hint =
            ui::image(e, "s" + num(s) + "fish", controls, {{0, -140}, {640, 64}, {0.5f, 1}}, "panel_dark");
        ui::label(e, "s" + num(s) + "fishText", hint, {{0, 0}, {620, 50}}, hints[s - 1], 28, kGold,
                  TextAlign::Center, true);
        hint.setActive(false);
        (s == 1 ? m.s1fish : s == 2 ? m.s2fish : m.s3fish) = hint;
    }
}

void buildTutorial(Engine& e, ObjectRef root, ObjectRef controls) {
    ObjectRef guide = e.createObject("firstLogin");
    firstlogin& f = e.add<firstlogin>(guide);
    f.button_set = controls;

    ObjectRef bg = ui::fill(e, "tt_bg", root);
    e.add<UiImage>(bg).color = Color::hex(0x031526, 0.8f);
    f.tt_bg = bg;
    ObjectRef tt = ui::fill(e, "tt", root);
    f.tt = tt;
    struct Page {
        const char* title;
        const char* text;
        const char* picture;
    };
    const Page pages[] = {
        {"WELCOME TO THE SEA!",
         "You are a small fish in a big ocean.\nEat, grow, and become the biggest of all.", "fish1"},
        {"STEER AND BOOST",
         "Touch the left of the screen and drag to swim.\nDrag to the rim with half an energy bar to boost!",
         "joystick_knob"},
        {"EAT SMALLER FISH",
         "Fish smaller than you are food: each one scores,\ngrows you and fills your coins and fishbones.\n"
         "Bigger fish eat YOU.",
         "fish2"},
        {"DON'T GO HUNGRY", "The hunger bar fills as you swim.\nKeep eating, or the run is over!",
         "icon_hunger"},
        {"THE SHOP", "Spend fishbones on new fish and coins on upgrades.\nEach sea has four fish to unlock.",
         "icon_fishbone"},
    };
    int i = 0;
    for (const Page& p : pages) {
        ObjectRef page = ui::image(e, "ttobject" + num(i), tt, {{0, 20}, {820, 460}}, "panel");
        ui::label(e, "ttobject" + num(i) + "Title", page, {{0, 170}, {760, 64}}, p.title, 48, kGold,
                  TextAlign::Center, true);
        ui::image(e, "ttobject" + num(i) + "Art", page, {{0, 40}, {220, 150}}, p.picture);
        ui::label(e, "ttobject" + num(i) + "Text", page, {{0, -110}, {760, 140}}, p.text, 28, kText);
        ui::label(e, "ttobject" + num(i) + "Step", page, {{0, -200}, {200, 30}},
                  num(i + 1) + " / " + num(int(std::size(pages))), 24, kSoft);
        page.setActive(false);
        f.ttobject.push_back(page);
        ++i;
    }
    pressedByMainKeys(ui::button(e, "ttNextButton", tt, {{300, -245}, {220, 80}}, "button_green",
                                 TutorialButtonCaption::kNext, [guide] {
                                     if (firstlogin* g = guide.get<firstlogin>()) g->NextTT();
                                 }));
    // On the last page the button leaves the tutorial, and says so.
    TutorialButtonCaption& caption = e.add<TutorialButtonCaption>(e.createObject("ttNextCaption"));
    caption.guide = Ref<firstlogin>(guide);
    caption.caption = Ref<Label>(e.find("ttNextButtonText"));
    // Turtles swim by while the tutorial is open.
    for (int t = 0; t < 2; ++t) {
        ObjectRef turtle =
            ui::image(e, "turtle" + num(t), root,
                      {{t == 0 ? -520.f : 520.f, t == 0 ? 230.f : -230.f}, {170, 120}}, "turtle");
        f.turtles.push_back(turtle);
    }
    tt.setActive(false);
    bg.setActive(false);
}

// What the player must be told before anything else (a save that could not be read), over
// everything, until OK is pressed. Built only when there is something to say.
void buildNotices(Engine& e) {
    std::vector<std::string> notices = e.takePlayerNotices();
    if (notices.empty()) return;
    std::string text;
    // The line break goes before each notice but the first, so two notices give "A\nB" with no
    // empty line at either end. Each is wrapped on its own, at 58.
    for (const std::string& n : notices) text += (text.empty() ? "" : "\n") + ui::wrap(n, 58);
    // Order 20 puts it over the menu's canvas at 0 and the backdrop at -10, yet under the save
    // trouble strip at 100.
    ObjectRef root = ui::canvas(e, "saveNotice", 20);
    ObjectRef dim = ui::fill(e, "saveNoticeDim", root);
    e.add<UiImage>(dim).color = Color::hex(0x031526, 0.85f);
    ObjectRef panel = ui::image(e, "saveNoticePanel", root, {{0, 0}, {900, 520}}, "panel");
    ui::label(e, "saveNoticeTitle", panel, {{0, 196}, {840, 60}}, "ABOUT YOUR SAVED PROGRESS", 40, kGold,
              TextAlign::Center, true);
    ui::label(e, "saveNoticeText", panel, {{0, 10}, {840, 300}}, text, 24, kText);
    // OK hides the whole canvas, dimming included, by switching off its root; the objects
    // themselves remain.
    pressedByMainKeys(ui::button(e, "saveNoticeOk", panel, {{0, -200}, {220, 80}}, "button_green", "OK",
                                 [root] { root.setActive(false); }));
}

}  // namespace

void buildMenu(Engine& e) {
    buildSceneBasics(e);
    ObjectRef camera = e.find("Main Camera");
    Camera& cam = e.add<Camera>(camera);
    cam.orthographicSize = 5.4f;
    cam.background = Color::hex(0x0e4a75);

    ObjectRef holder = e.createObject("menu");
    menu& m = e.add<menu>(holder);
    // The backdrop at start is that of the fish chosen last time.
    m.pint = e.store().getInt(keys::pint);

    ObjectRef back = ui::canvas(e, "menuBackdrop", -10);
    for (int s = 1; s <= 3; ++s) {
        ObjectRef bg = ui::fill(e, "bg" + num(s), back);
        e.add<UiImage>(bg).picture = pictureId("menu_bg" + num(s));
        bg.get<UiImage>()->catchesPointer = false;
        bg.setActive(s == 1);
        (s == 1 ? m.bg1 : s == 2 ? m.bg2 : m.bg3) = bg;
    }

    // On the whole window, whatever its shape: the counters and the controls along its edges sit
    // at the window's own edges, as the banner advert does.
    ObjectRef root = ui::canvas(e, "menuCanvas", 0);
    root.get<UiCanvas>()->fillsWindow = true;
    ObjectRef controls = ui::fill(e, "button_set", root);
    buildTopBar(e, controls, holder, m);
    buildCarousel(e, controls, holder, m);
    buildStages(e, controls, holder, m);
    buildPlay(e, controls, holder, m);

    // The purchase's confetti bursts over the fish card, above the menu's own pictures.
    ObjectRef effect = ui::element(e, "buy_efc", root, {{-300, 20}, {760, 520}});
    ParticleEffect& confetti = e.add<ParticleEffect>(effect);
    confetti.picture = pictureId("confetti");
    confetti.duration = 1.2f;
    confetti.particles = 56;
    m.buy_efc = Ref<ParticleEffect>(effect);

    ObjectRef cloud = ui::fill(e, "cloudAnim", root);
    e.add<UiImage>(cloud).picture = pictureId("bubbles_transition");
    e.add<BubbleTransition>(cloud);
    cloud.setActive(false);
    m.cloudAnim = cloud;

    buildTutorial(e, root, controls);
    buildNotices(e);
}

}  // namespace fb
