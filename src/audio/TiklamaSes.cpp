#include "audio/TiklamaSes.h"

namespace fb {

void TiklamaSes::playOn(ObjectRef holder) {
    // From the start, restarting the sound if it still plays; while the holder of the
    // sources is switched off (sound off) the source stays silent.
    audioData = Ref<AudioSource>(holder);
    if (AudioSource* source = audioData.get()) source->play();
}

void TiklamaSes::ClickBtn() { playOn(click); }
void TiklamaSes::GameOverBtn() { playOn(gameover); }
void TiklamaSes::FishEatBtn() { playOn(fisheat); }
void TiklamaSes::TadaaBtn() { playOn(tadaa); }
void TiklamaSes::GoldBtn() { playOn(gold); }

void TiklamaSes::describe(ClassDescription<TiklamaSes>& d) {
    d.op("ClickBtn", &TiklamaSes::ClickBtn)
        .op("GameOverBtn", &TiklamaSes::GameOverBtn)
        .op("FishEatBtn", &TiklamaSes::FishEatBtn)
        .op("TadaaBtn", &TiklamaSes::TadaaBtn)
        .op("GoldBtn", &TiklamaSes::GoldBtn);
}

}  // namespace fb
