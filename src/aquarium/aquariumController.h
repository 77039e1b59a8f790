#pragma once
// The aquarium: shows the owned fish, keeps the coin and fishbone labels up to date, sells
// twenty decorations for coins, and goes back to the menu on request.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb {

class aquariumController : public Component {
public:
    int scoretp = 0;  ///< working copy of the coins
    Ref<Label> scoreText;
    int p2i = 0, p3i = 0, p4i = 0, p5i = 0, p6i = 0, p7i = 0, p8i = 0, p9i = 0, p10i = 0, p11i = 0, p12i = 0;
    ObjectRef f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12;  ///< the fish; f1 is never changed here
    Ref<Sprite> u1;
    int u1int = 0;
    Ref<Sprite> u2;
    int u2int = 0;
    Ref<Sprite> u3;
    int u3int = 0;
    Ref<Sprite> u4;
    int u4int = 0;
    Ref<Sprite> u5;
    int u5int = 0;
    Ref<Sprite> u6;
    int u6int = 0;
    Ref<Sprite> u7;
    int u7int = 0;
    Ref<Sprite> u8;
    int u8int = 0;
    Ref<Sprite> u9;
    int u9int = 0;
    Ref<Sprite> u10;
    int u10int = 0;
    Ref<Sprite> u11;
    int u11int = 0;
    Ref<Sprite> u12;
    int u12int = 0;
    Ref<Sprite> u13;
    int u13int = 0;
    Ref<Sprite> u14;
    int u14int = 0;
    Ref<Sprite> u15;
    int u15int = 0;
    Ref<Sprite> u16;
    int u16int = 0;
    Ref<Sprite> u17;
    int u17int = 0;
    Ref<Sprite> u18;
    int u18int = 0;
    Ref<Sprite> u19;
    int u19int = 0;
    Ref<Sprite> u20;
    int u20int = 0;
    Ref<Button> btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9, btn10;
    Ref<Button> btn11, btn12, btn13, btn14, btn15, btn16, btn17, btn18, btn19, btn20;
    int kilciktp = 0;  ///< working copy of the fishbones
    Ref<Label> kilcikText;

    void created();
    void start();
    void frame();

    void UpdateScore();
    void U1BUY();
    void U2BUY();
    void U3BUY();
    void U4BUY();
    void U5BUY();
    void U6BUY();
    void U7BUY();
    void U8BUY();
    void U9BUY();
    void U10BUY();
    void U11BUY();
    void U12BUY();
    void U13BUY();
    void U14BUY();
    void U15BUY();
    void U16BUY();
    void U17BUY();
    void U18BUY();
    void U19BUY();
    void U20BUY();
    void PlayGame();

    using FishField = ObjectRef aquariumController::*;
    using FlagField = int aquariumController::*;
    using DecorationField = Ref<Sprite> aquariumController::*;
    using ButtonField = Ref<Button> aquariumController::*;
    using BuyOperation = void (aquariumController::*)();
    /// The object of fish n (f1 … f12), n 1 to 12.
    static FishField fishField(int n);
    /// The ownership flag of fish n (p2i … p12i), n 2 to 12.
    static FlagField fishFlagField(int n);
    /// Decoration n's sprite (u1 … u20), flag (u1int … u20int), buy button (btn1 … btn20) and
    /// buy operation (U1BUY … U20BUY), n 1 to 20.
    static DecorationField decorationField(int n);
    static FlagField decorationFlagField(int n);
    static ButtonField buttonField(int n);
    static BuyOperation buyOperation(int n);
    /// Decoration n's price in coins, and the alpha of its bought look.
    static int price(int n);
    static float boughtAlpha(int n);

    static void describe(ClassDescription<aquariumController>& d);

private:
    Routine StartGame();
    void buy(int n);
    void showBought(int n);
};

}  // namespace fb
