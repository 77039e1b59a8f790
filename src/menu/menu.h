#pragma once
// The menu: coins and fishbones, one fish at a time out of twelve, the stages, the high
// scores, the shop, and the way into a run or the aquarium. Everything it shows is re-read
// from the saved progress every frame.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb {

class menu : public Component {
public:
    int scr = 0, scr2 = 0, scr3 = 0;
    int scoretp = 0;
    Ref<Label> scoreText;
    int pint = 0;
    ObjectRef p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12;
    ObjectRef p2un, p3un, p4un, p5un, p6un, p7un, p8un, p9un, p10un, p11un, p12un;
    int p2i = 0, p3i = 0, p4i = 0, p5i = 0, p6i = 0, p7i = 0, p8i = 0, p9i = 0, p10i = 0, p11i = 0, p12i = 0;
    ObjectRef s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12;
    int eprefs = 0, hprefs = 0, eprefs2 = 0, hprefs2 = 0, eprefs3 = 0, hprefs3 = 0, eprefs4 = 0, hprefs4 = 0;
    int eprefs5 = 0, hprefs5 = 0, eprefs6 = 0, hprefs6 = 0, eprefs7 = 0, hprefs7 = 0, eprefs8 = 0,
        hprefs8 = 0;
    int eprefs9 = 0, hprefs9 = 0, eprefs10 = 0, hprefs10 = 0, eprefs11 = 0, hprefs11 = 0;
    int eprefs12 = 0, hprefs12 = 0;
    Ref<Button> b1e, b1h, b2e, b2h, b3e, b3h, b4e, b4h, b5e, b5h, b6e, b6h;
    Ref<Button> b7e, b7h, b8e, b8h, b9e, b9h, b10e, b10h, b11e, b11h, b12e, b12h;
    int highscore = 0;
    Ref<Label> hscoretext;
    int highscore2 = 0;
    Ref<Label> hscoretext2;
    int highscore3 = 0;
    Ref<Label> hscoretext3;
    ObjectRef st2, st2un, st3, st3un;
    int s2i = 0, s3i = 0;
    ObjectRef s1fish, s2fish, s3fish;
    ObjectRef bg1, bg2, bg3;
    Ref<ParticleEffect> buy_efc;
    std::vector<ObjectRef> hsobj;
    ObjectRef cloudAnim;
    Ref<Button> playBtn;
    int kilciktp = 0;
    Ref<Label> kilcikText;
    int kilcik = 0, kilcik2 = 0, kilcik3 = 0;

    void start();
    void frame();

    void PlayGame();
    void Play();
    void Play2();
    void Play3();
    void Rint();
    void Lint();
    void BackgroundUpdate();
    void GoToMySea();

    void P2Buy();
    void P3Buy();
    void P4Buy();
    void P5Buy();
    void P6Buy();
    void P7Buy();
    void P8Buy();
    void P9Buy();
    void P10Buy();
    void P11Buy();
    void P12Buy();
    void p1booster();
    void p1health();
    void p2booster();
    void p2health();
    void p3booster();
    void p3health();
    void p4booster();
    void p4health();
    void p5booster();
    void p5health();
    void p6booster();
    void p6health();
    void p7booster();
    void p7health();
    void p8booster();
    void p8health();
    void p9booster();
    void p9health();
    void p10booster();
    void p10health();
    void p11booster();
    void p11health();
    void p12booster();
    void p12health();

    using ObjectField = ObjectRef menu::*;
    using ButtonField = Ref<Button> menu::*;
    /// The fields of fish n: its owned look (p1 …), locked look (p2un …, none for fish 1) and panel (s1 …).
    static ObjectField ownedField(int n);
    static ObjectField lockedField(int n);
    static ObjectField panelField(int n);
    /// The fields of fish n's booster and health upgrade buttons (b1e …, b1h …).
    static ButtonField boosterButtonField(int n);
    static ButtonField healthButtonField(int n);
    /// Prices: fish n in fishbones (0 for fish 1), and each upgrade of fish n in coins.
    static int fishPrice(int n);
    static int upgradePrice(int n);
    /// The coins stage 1 to 3 costs to enter (0 for a free stage).
    static int entryFee(int stage);
    /// The fee PlayGame checks before it starts the chosen fish's stage.
    static int feeToPlay(int fish);

    static void describe(ClassDescription<menu>& d);

private:
    Routine StartGame();
    void refresh();
    void showFish();
    void buyFish(int n);
    void buyUpgrade(int n, bool booster);
    int resolveFish(int first, int entry) const;
    bool startStage(int stage);
};

}  // namespace fb
