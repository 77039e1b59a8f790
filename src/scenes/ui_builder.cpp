/*
 * Builds UI objects from a parent, a placement and a look, so that scene code can lay out its
 * screens in single calls. The pieces stack: a label or image is an anchored element with one
 * component added, and a button is an image made pressable, with its caption as a child. Each call
 * hands back the new object for the caller to adjust or hide. Text wrapping stands apart and
 * touches no engine state.
 */
#include "scenes/ui_builder.h"

#include <string>

#include "audio/TiklamaSes.h"

namespace fb::ui {

ObjectRef canvas(Engine& e, std::string_view name, int sortOrder) {
    ObjectRef c = e.createObject(name);
    e.add<UiCanvas>(c).sortOrder = sortOrder;
    return c;
}

ObjectRef element(Engine& e, std::string_view name, ObjectRef parent, const Place& place) {
    ObjectRef o = e.createObject(name, parent);
    UiRect& r = e.add<UiRect>(o);
    // Both anchors meet in one point, so the size is the element's own and doesn't stretch with
    // the parent.
    r.anchorMin = r.anchorMax = place.anchor;
    r.pivot = place.pivot;
    r.anchoredPosition = place.position;
    r.size = place.size;
    return o;
}

ObjectRef fill(Engine& e, std::string_view name, ObjectRef parent) {
    ObjectRef o = e.createObject(name, parent);
    UiRect& r = e.add<UiRect>(o);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The anchors already span the parent; a size of zero adds nothing beyond its edges.
    r.size = {0, 0};
    return o;
}

ObjectRef image(Engine& e, std::string_view name, ObjectRef parent, const Place& place,
                std::string_view picture, Color color) {
    ObjectRef o = element(e, name, parent, place);
    UiImage& img = e.add<UiImage>(o);
    img.picture = pictureId(picture);
    img.color = color;
    return o;
}

ObjectRef label(Engine& e, std::string_view name, ObjectRef parent, const Place& place, std::string_view text,
                float fontSize, Color color, TextAlign align, bool bold) {
    ObjectRef o = element(e, name, parent, place);
    Label& l = e.add<Label>(o);
    l.text = std::string(text);
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    l.bold = bold;
    return o;
}

Color captionRim(std::string_view picture) {
    if (picture == "button_green") return Color::hex(0x0f4a1a);
    if (picture == "button_blue") return Color::hex(0x0b2f5c);
    if (picture == "button_play") return Color::hex(0x7a2400);
    return Color::hex(0x06182b);
}

Button& control(Engine& e, ObjectRef element) {
    Button& b = e.add<Button>(element);
    b.touchSize = {kFingertip, kFingertip};
    // The click sound is bound here, ahead of the action that button() binds. Its source is looked
    // up at each press, so no reference is kept from building time.
    b.bind([] {
        if (TiklamaSes* sounds = engine().find("SoundController").get<TiklamaSes>()) sounds->ClickBtn();
    });
    return b;
}

ObjectRef button(Engine& e, std::string_view name, ObjectRef parent, const Place& place,
                 std::string_view picture, std::string_view caption, std::function<void()> onClick,
                 Color color) {
    ObjectRef o = image(e, name, parent, place, picture, color);
    control(e, o).bind(std::move(onClick));
    if (!caption.empty()) {
        // The caption must stay the button's first child: the stage's game-over panel reaches it
        // through children.front() to change its font size.
        ObjectRef text = e.createObject(std::string(name) + "Text", o);
        UiRect& r = e.add<UiRect>(text);
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.size = {0, 0};
        Label& l = e.add<Label>(text);
        l.text = std::string(caption);
        l.fontSize = place.size.y * 0.42f;
        l.bold = true;
        // White reads poorly on the light gold face; its captions are dark. On the others a rim
        // of the button's own ink keeps white clear of the gloss.
        if (picture == "button_gold")
            l.color = Color::hex(0x3a2400);
        else
            l.outline = captionRim(picture);
    }
    return o;
}

// Fills lines greedily, counting chars. Runs of spaces collapse to one, and empty text gives an
// empty string.
std::string wrap(std::string_view text, std::size_t width) {
    // At width 0 the cutting loop below would remove nothing and never end.
    if (width == 0) width = 1;
    std::string out, line;
    auto endLine = [&] {
        // The break goes before every line but the first, so the result has no trailing newline.
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t space = text.find(' ', at);
        std::string_view word = text.substr(at, space == std::string_view::npos ? text.npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) endLine();
        // A word longer than a line is cut, after its last '/' that still fits where there is one.
        while (word.size() > width) {
            // With width 8, "assets/pics/fish" becomes "assets/", "pics/" and "fish". A slash
            // found only at the front is ignored, as it would leave a line of just "/".
            std::size_t cut = word.substr(0, width).rfind('/');
            cut = cut == std::string_view::npos || cut == 0 ? width : cut + 1;
            line = word.substr(0, cut);
            endLine();
            word.remove_prefix(cut);
        }
        // The remainder is never empty, and the next word may still join it.
        line = word;
    }
    if (!line.empty()) endLine();
    return out;
}

}  // namespace fb::ui
