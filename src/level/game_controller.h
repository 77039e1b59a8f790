#pragma once
// The run controller: one run in a stage. It turns the saved progress into the run at
// start, fills the hunger and energy bars every frame, and every 25 frames reads back
// what the creatures wrote, redraws its labels, grows the fish and ends a starved run.
#include <array>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace fb {

class game_controller : public Component {
public:
    Ref<UiImage> himg;   ///< hunger bar
    Ref<UiImage> eimg;   ///< energy bar
    float htimer = 0;    ///< hunger: 0 empty, above 1 starved
    float etimer = 0;    ///< energy: 0 to 1
    ObjectRef gocanvas;  ///< game-over panel
    ObjectRef hungry;    ///< hunger warning
    ObjectRef PauseObj;  ///< pause panel
    int pint = 0;        ///< the chosen fish, 1 to 12
    ObjectRef p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12;
    ObjectRef c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12;
    int scr = 0, scr2 = 0, scr3 = 0;
    int kilcik = 0, kilcik2 = 0, kilcik3 = 0;
    ObjectRef lv1, lv2, lv3, lv4, lv5, lv6, lv7;
    ObjectRef lv1_, lv2_, lv3_, lv4_, lv5_, lv6_, lv7_;
    ObjectRef lv1_3, lv2_3, lv3_3, lv4_3, lv5_3, lv6_3, lv7_3;
    ObjectRef cancel1, cancel2, cancel3, cancel4;
    int bscontrol = 0;      ///< 1 once the energy bar has filled
    Ref<Label> scrtext;     ///< shows the run score
    Ref<Label> kilcikText;  ///< shows the run fishbones
    int eprefs = 0, hprefs = 0, eprefs2 = 0, hprefs2 = 0, eprefs3 = 0, hprefs3 = 0, eprefs4 = 0, hprefs4 = 0;
    int eprefs5 = 0, hprefs5 = 0, eprefs6 = 0, hprefs6 = 0, eprefs7 = 0, hprefs7 = 0, eprefs8 = 0,
        hprefs8 = 0;
    int eprefs9 = 0, hprefs9 = 0, eprefs10 = 0, hprefs10 = 0, eprefs11 = 0, hprefs11 = 0;
    int eprefs12 = 0, hprefs12 = 0;
    int highscore = 0, highscore2 = 0, highscore3 = 0;
    ObjectRef sc;     ///< sound object, active only while sound is on
    int sint = 0;     ///< sound setting read at start: 0 on, 1 off
    ObjectRef lvefc;  ///< level marker (a UI element)
    int ttgame = 0;   ///< 1 once the stage tutorial has been finished
    ObjectRef ttobj;  ///< tutorial overlay of the first run; may be unset
    SceneInfo scene;  ///< the active scene, taken at start

    void start();
    void frame();

    void Pause();
    void Contunie();
    void Restart();
    void Menu();
    void ContinueGameAds();
    void MenuGameAds();
    void TutorialFinish();

    void HealthS() { htimer -= 0.02f; }
    void HealthM() { htimer -= 0.03f; }
    void HealthL() { htimer -= 0.04f; }
    void HealthL2() { htimer -= 0.05f; }
    void HealthL3() { htimer -= 0.06f; }
    void HealthGO();
    void EZero();

    static void describe(ClassDescription<game_controller>& d);

    using ObjectField = ObjectRef game_controller::*;
    /// The field holding fish n's object (p1 … p12), n 1 to 12.
    static ObjectField fishField(int n);
    /// The field holding fish n's companion (c1 … c12), n 1 to 12.
    static ObjectField companionField(int n);
    /// The field holding level object k (1 to 7) of stage 1 to 3 (lv1 …, lv1_ …, lv1_3 …).
    static ObjectField levelField(int stage, int k);
    /// The field holding marker cancel1 … cancel4, k 1 to 4.
    static ObjectField cancelField(int k);
    /// Where the level marker sits for growth level 1 to 6 of stage 1 to 3, in UI units: the
    /// slots of the stage's growth bar.
    static Vec2 markerSlot(int stage, int level);
    /// The growth levels fish n (1 to 12) passes through, with the run score each starts at: its
    /// start level (level 1 when it has none) at 0, then its two growth steps.
    struct LevelFrom {
        int level, score;
    };
    static std::array<LevelFrom, 3> growthLevels(int fish);

    /// The booster (seconds to fill the energy bar) of fish n as this run uses it.
    int boosterOf(int fish) const;
    /// The health value (seconds to fill the hunger bar) of fish n as this run uses it.
    int healthOf(int fish) const;

private:
    void recordBestScore(int stage);
    void refresh();
    void grow(int stage);
};

}  // namespace fb
