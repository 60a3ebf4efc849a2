/*
 * Makes the node for one layout element: the element's tag picks a maker from a table, which
 * creates the node and fills it from the attributes. The layout loader then applies the common
 * attributes, adds the children and attaches the node to its parent. It also rejects attributes
 * that nobody asked for, so a maker has to ask for each one it supports. Where a maker takes a
 * size, it settles the sides that the layout leaves out.
 */
#include "engine/layout/elements.h"

#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/layout/measures.h"
#include "engine/sprite.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"

namespace {

// The given sides, and the natural ones for the rest.
Size sizeOr(const ElementSite& site, Size natural) {
    // No size at all and a side of 0 both take the natural side: 200 by 0 over a natural 120 by 40
    // gives 200 by 40.
    const Size given = site.size.value_or(Size());
    return {given.width > 0 ? given.width : natural.width, given.height > 0 ? given.height : natural.height};
}

// The same, but one given side scales the other.
Size proportionalSize(const ElementSite& site, const Picture& picture) {
    const Size natural = picture.size(), given = site.size.value_or(Size());
    // Only a picture with a size and without insets is scaled, and only when exactly one side is
    // given. The side left at 0 has a ratio of 0, so the larger ratio is the given side's: 100 by
    // 50 with a width of 200 doubles to 200 by 100.
    if (natural.isEmpty() || picture.insets() != Insets() || !given.isEmpty() || given == Size())
        return sizeOr(site, natural);
    return natural * std::max(given.width / natural.width, given.height / natural.height);
}

Node* makePanel(Attributes& attributes, const ElementSite& site) {
    const auto style = attributes.text("style");
    // Without a style, or with one that has no size, the parent's room fills the sides not given:
    // in a room of 300 by 200, 0 by 40 becomes 300 by 40.
    const Size natural = style ? theme().panel(*style).size : Size();
    auto* panel = make<Panel>(sizeOr(site, natural.isEmpty() ? site.room : natural));
    applyPanelLook(*panel, attributes);
    // A band given by hand tells no ends of its top: it spans the panel.
    if (const auto band = readPair(attributes, "underTopBar"))
        panel->keepUnderTopBar({band->x, band->y, {{0, band->y}}});
    return panel;
}

Node* makeCover(Attributes& attributes, const ElementSite&) {
    return make<Cover>(attributes.integer("dim").value_or(Cover::defaultOpacity));
}

// Also a Cover, but with a dim of 0 unless given. The loader applies `name` later, so a layout can
// still rename it.
Node* makeBackground(Attributes& attributes, const ElementSite&) {
    auto* background = make<Cover>(attributes.integer("dim").value_or(0));
    background->setName("background");
    background->setBackGroundImage(attributes.text("image").value_or(theme().panel("backdrop").picture));
    return background;
}

Node* makeImage(Attributes& attributes, const ElementSite& site) {
    auto* image = make<ImageView>(attributes.text("image").value_or(""));
    // The style's picture replaces that of `image`. It has to be in place before the size is
    // worked out below, which takes its proportions from it.
    if (const auto style = attributes.text("style")) {
        const PanelLook& look = theme().panel(*style);
        image->setImage(look.picture);
        if (look.backdrop) image->setBackdrop(*look.backdrop);
    }
    if (site.size) {
        image->setContentSize(proportionalSize(site, image->getPicture()));
        image->ignoreContentAdaptWithSize(false);
    }
    if (const auto fit = attributes.choice<PictureFit>("fit", {"contain", "stretch", "cover"})) image->setFit(*fit);
    if (const auto tint = readColor(attributes, "color")) image->setColor(*tint);
    image->setFlippedX(attributes.flag("flipX").value_or(false));
    image->setFlippedY(attributes.flag("flipY").value_or(false));
    return image;
}

Node* makeSprite(Attributes& attributes, const ElementSite& site) {
    auto* sprite = make<Sprite>(attributes.text("image").value_or(""));
    sprite->setContentSize(proportionalSize(site, sprite->getPicture()));
    return sprite;
}

// Takes its defaults from the pivot: in the left or right quarter the text is aligned to that
// side, between them it is centred. The font size has to be set before, as it decides what is a
// paragraph.
void alignText(Text& text, Attributes& attributes, const ElementSite& site) {
    const TextAlign placed = site.pivot.x < 0.25   ? TextAlign::Left
                             : site.pivot.x > 0.75 ? TextAlign::Right
                                                   : TextAlign::Center;
    const Size area = site.size.value_or(Size());
    // At a font size of 20 the limit is 48: an area 60 high is a paragraph and starts at the top
    // if aligned left, one 40 high is centred. No size means a height of 0, so no paragraph.
    const bool isParagraph = area.height > 2.4 * text.getFontSize();
    const TextAlign align = attributes.choice<TextAlign>("align", {"left", "center", "right"}).value_or(placed);
    const VerticalAlign usual = isParagraph && align == TextAlign::Left ? VerticalAlign::Top : VerticalAlign::Center;
    text.setTextHorizontalAlignment(align);
    text.setTextVerticalAlignment(
        attributes.choice<VerticalAlign>("valign", {"top", "center", "bottom"}).value_or(usual));
    text.setTextAreaSize(area);
    text.setAnchorPoint(site.pivot);
}

template <class Label>
Node* makeText(Attributes& attributes, const ElementSite& site) {
    auto* text = make<Label>();
    // The style goes first, so that the font, weight, colour and outline given by the element are
    // applied over it.
    if (const auto style = attributes.text("style")) text->setStyle(*style);
    if (const auto size = attributes.number("font")) text->setFontSize(*size);
    if (const auto bold = attributes.flag("bold")) text->setBold(*bold);
    if (const auto color = readColor(attributes, "color")) text->setTextColor(*color);
    if (const auto outline = readColor(attributes, "outline")) text->enableOutline(*outline, 2);
    if (const auto width = readSize(attributes, "maxWidth", site.room)) text->setMaxWidth(width->width);
    text->setKeepsNameWhole(attributes.flag("wholeName").value_or(false));
    alignText(*text, attributes, site);
    text->setString(readText(attributes).value_or(""));
    return text;
}

// A picture button carries its caption under it, unless the picture is a bar, as a tab is: then on it.
const char* pictureButtonStyle(Size size) { return isBarShaped(size) ? "labelled" : "icon"; }

// With `image`, the size comes from the picture and its shape picks the default style. Without it,
// the style comes first and the button's own size fills the sides not given.
Node* makeButton(Attributes& attributes, const ElementSite& site) {
    const auto image = attributes.text("image");
    const Size size = image ? proportionalSize(site, Picture(*image)) : Size();
    auto* button = make<Button>("", attributes.text("style").value_or(image ? pictureButtonStyle(size) : "primary"));
    if (image) button->setImage1(*image);
    if (const auto pressed = attributes.text("pressed")) button->setImage2(*pressed);
    if (const auto disabled = attributes.text("disabled")) button->setImage3(*disabled);
    if (const auto icon = attributes.text("icon")) button->setIcon(*icon);
    if (const auto size = attributes.number("font")) button->setTitleFontSize(*size);
    if (const auto color = readColor(attributes, "color")) button->setTitleColor(*color);
    button->setHighlighted(attributes.flag("selected").value_or(false));
    button->setContentSize(image ? size : sizeOr(site, button->getContentSize()));
    button->setString(readText(attributes).value_or(""));
    // Runs after the title, font and size are set, and only for an automatic width: a width given
    // by the layout is not grown.
    if (!site.size || site.size->width <= 0) button->growToFitTitle();
    return button;
}

Node* makeCheckBox(Attributes& attributes, const ElementSite&) {
    auto* box = make<CheckBox>(readText(attributes).value_or(""), attributes.text("style").value_or("check"));
    box->setSelected(attributes.flag("selected").value_or(false));
    return box;
}

template <class Bar>
Node* makeBar(Attributes& attributes, const ElementSite& site) {
    const auto style = attributes.text("style");
    Bar* bar = style ? make<Bar>(*style) : make<Bar>();
    bar->setContentSize(sizeOr(site, bar->getContentSize()));
    bar->setPercent(attributes.number("percent").value_or(0));
    bar->setString(readText(attributes).value_or(""));
    if (const auto from = attributes.choice<LoadingBar::Direction>("from", {"left", "right", "bottom"}))
        bar->setDirection(*from);
    return bar;
}

Node* makeEditBox(Attributes& attributes, const ElementSite& site) {
    auto* box = make<EditBox>(Size(), attributes.text("style").value_or("field"));
    box->setContentSize(sizeOr(site, box->getContentSize()));
    box->setText(readText(attributes).value_or(""));
    box->setPlaceHolder(readText(attributes, "placeholder", "placeholderKey").value_or(""));
    box->setMaxLength(attributes.integer("maxLength").value_or(0));
    box->setDigitsOnly(attributes.flag("digits").value_or(false));
    box->setPassword(attributes.flag("password").value_or(false));
    if (const auto size = attributes.number("font")) box->setFontSize(*size);
    return box;
}

// Returns the concrete type, so that makeScrollView and makeListView can go on setting it up.
// Sides not given fill the parent's room.
template <class Scroller>
Scroller* makeScroller(Attributes& attributes, const ElementSite& site) {
    const auto direction = attributes.choice<ScrollDirection>("direction", {"vertical", "horizontal", "both", "none"});
    auto* view = make<Scroller>(sizeOr(site, site.room), direction.value_or(ScrollDirection::Vertical));
    view->setBounceEnabled(attributes.flag("bounce").value_or(true));
    applyPanelLook(*view, attributes);
    return view;
}

Node* makeScrollView(Attributes& attributes, const ElementSite& site) {
    auto* view = makeScroller<ScrollView>(attributes, site);
    // Read against the view's own size, not the parent's room. Without `inner`, the loader sets a
    // view that has a single child to fit its content.
    if (const auto inner = readSize(attributes, "inner", view->getContentSize())) view->setInnerContainerSize(*inner);
    return view;
}

Node* makeListView(Attributes& attributes, const ElementSite& site) {
    auto* list = makeScroller<ListView>(attributes, site);
    if (const auto gap = attributes.number("gap")) list->setItemsMargin(*gap);
    if (const auto empty = readText(attributes, "empty", "emptyKey")) list->setEmptyText(*empty);
    // The default depends on the look that makeScroller has already applied: 8 for an opaque list,
    // 0 for others.
    list->setPadding(attributes.number("padding").value_or(list->isOpaque() ? 8 : 0));
    list->setColumns(attributes.integer("columns").value_or(1));
    list->setKeepsColumns(attributes.flag("keepColumns").value_or(false));
    list->setCentersFewItems(attributes.flag("centered").value_or(false));
    list->setSpreadsFewItems(attributes.flag("spread").value_or(false));
    return list;
}

Node* makeEffect(Attributes& attributes, const ElementSite&) {
    auto* effect = make<FrameEffect>(attributes.required("effect"));
    if (attributes.flag("loop").value_or(true)) effect->loop();
    return effect;
}

Node* makeFigure(Attributes& attributes, const ElementSite&) {
    auto* figure = make<Figure>(attributes.required("figure"));
    if (const auto movement = attributes.text("movement")) figure->play(*movement);
    return figure;
}

Node* makeParticles(Attributes& attributes, const ElementSite&) {
    return make<Particles>(attributes.required("particles"));
}
// Unlike makePanel, it takes nothing from the parent's room: sides not given stay 0.
Node* makePoint(Attributes&, const ElementSite& site) { return make<Panel>(sizeOr(site, {})); }

using Maker = Node* (*)(Attributes&, const ElementSite&);
// Tags have to match exactly. Panel and Item share a maker, but in a list the loader turns an Item
// into the factory of its items and adds other children directly.
constexpr std::pair<std::string_view, Maker> makers[] = {
    {"Panel", makePanel},
    {"Item", makePanel},
    {"Node", makePoint},
    {"Cover", makeCover},
    {"Background", makeBackground},
    {"Image", makeImage},
    {"Sprite", makeSprite},
    {"Text", makeText<Text>},
    {"RichText", makeText<RichText>},
    {"Digits", makeText<DigitLabel>},
    {"Button", makeButton},
    {"CheckBox", makeCheckBox},
    {"Bar", makeBar<LoadingBar>},
    {"Slider", makeBar<Slider>},
    {"EditBox", makeEditBox},
    {"ScrollView", makeScrollView},
    {"ListView", makeListView},
    {"Effect", makeEffect},
    {"Figure", makeFigure},
    {"Particles", makeParticles},
};

}  // namespace

Node* makeElementNode(Attributes& attributes, const ElementSite& site) {
    std::string known;
    for (const auto& [tag, maker] : makers) {
        if (tag == attributes.element().tag) return maker(attributes, site);
        known += std::string(tag) + ", ";
    }
    // The tags spelt out here are missing from the table because the loader handles them itself;
    // one added there has to be added to this text by hand.
    attributes.element().fail("unknown element; there are " + known +
                              "Window, Group, Row, Column, Grid, Space, Timeline");
}

bool applyPanelLook(Panel& panel, Attributes& attributes) {
    const auto style = attributes.text("style"), image = attributes.text("image");
    const auto color = readColor(attributes, "color");
    const auto backdrop = attributes.choice<Backdrop>("on", {"light", "dark", "art"});
    // A picture or colour of the element's own sets the backdrop to Art. `on` is applied last, so
    // that it can override this.
    if (image || color) panel.setBackdrop(Backdrop::Art);
    if (style) panel.setStyle(*style);
    if (image) panel.setBackGroundImage(*image);
    if (color) panel.setBackGroundColor(*color);
    if (backdrop) panel.setBackdrop(*backdrop);
    // When this is false, the loader gives a group, row, column or grid no backing; a Window keeps
    // its own.
    return style || image || color || backdrop;
}
