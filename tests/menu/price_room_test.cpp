// Every price reads clearly on its control: the amount, measured from its glyphs, stays inside
// its control and clear of the icon beside it, for the longest prices the shop asks.
#include <string>

#include "fixture/case_name.h"
#include "menu/menu.h"
#include "platform/render/text.h"
#include "stage_test_util.h"

namespace fb::test {
namespace {

struct PriceControl {
    std::string control, icon, label;
};

class PriceRoomTest : public StageTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr float kGap = 4;  ///< UI units between an icon and its amount
    /// Where the label's text is drawn: its box's centre, as wide and high as its glyphs.
    Rect textOf(const std::string& label) {
        const Label& l = *named(label).get<Label>();
        Rect box = uiRectOf(named(label));
        Vec2 size = measureText(l.text, l.fontSize, l.bold);
        float left = l.align == TextAlign::Left ? box.x : box.x + (box.w - size.x) / 2;
        return {left, box.y + (box.h - size.y) / 2, size.x, size.y};
    }
    static bool inside(const Rect& a, const Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    }
    static bool apart(const Rect& a, const Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    }
};

TEST_P(PriceRoomTest, TheAmountFitsItsControlAndClearsItsIcon) {
    const int fish = GetParam();
    store().setInt(keys::firstlg, 1);
    store().setInt(keys::pint, fish);
    load("Menu");
    frames(1);
    std::string n = std::to_string(fish);
    std::vector<PriceControl> controls{{"b" + n + "e", "b" + n + "eCoin", "b" + n + "ePrice"},
                                       {"b" + n + "h", "b" + n + "hCoin", "b" + n + "hPrice"}};
    if (fish > 1) controls.push_back({"buyFish" + n, "buyFish" + n + "Icon", "buyFish" + n + "Price"});
    for (const PriceControl& c : controls) {
        SCOPED_TRACE(c.control + ": " + named(c.label).get<Label>()->text);
        Rect control = uiRectOf(named(c.control));
        Rect text = textOf(c.label);
        Rect icon = uiRectOf(named(c.icon));
        EXPECT_TRUE(inside(text, control)) << "the amount runs out of its control";
        EXPECT_TRUE(inside(icon, control)) << "the icon sticks out of its control";
        // A little air between them, or the icon seems to be part of the first digit.
        Rect spaced{icon.x - kGap, icon.y, icon.w + 2 * kGap, icon.h};
        EXPECT_TRUE(apart(text, spaced)) << "the icon covers or touches the amount";
    }
}

// The cheapest and the dearest of each sea, and the six-digit fish.
INSTANTIATE_TEST_SUITE_P(Fish, PriceRoomTest, ::testing::Values(1, 2, 4, 5, 8, 9, 10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "fish" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace fb::test
