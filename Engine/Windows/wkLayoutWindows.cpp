// Building a layout's windows from their elements: kinds, attributes, styles, skins, templates and
// repeated slots.
#include "Engine/Files/wkCodePage.h"
#include "Engine/Windows/wkCheckBox.h"
#include "Engine/Windows/wkLayoutBuilder.h"
#include "Engine/Windows/wkMiniMap.h"
#include "Engine/Windows/wkProgressBar.h"
#include "Engine/Windows/wkRadioGroup.h"
#include "Engine/Windows/wkSlider.h"
#include "Engine/Windows/wkTextEdit.h"
#include "Engine/Windows/wkWindowContext.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/functional/hash.hpp>

#include <algorithm>
#include <sstream>

namespace {

// Builds window objects from layout elements. BuildWindow is the centre: it takes a Source, which
// is the element plus any template it uses, makes the kind that the tag names, applies geometry,
// look, events and kind settings in turn, and then goes down into the children. Attribute reads go
// through Raw, which picks the skin's variant and searches the element, the template and then the
// styles. The builder carries the ids in use, the held reactions and the noted scroll bars from
// one window to the next. Values that do not parse go to Fail with file and line.
template <typename T>
std::shared_ptr<wkWindow> Make(wkWindowContext& context, const std::string& name, int32_t id) {
    return std::make_shared<T>(context, name, id);
}

// The group's kind is a template argument, so that each instance has the plain signature that the
// kind table stores.
template <wkRadioGroup::Kind kind>
std::shared_ptr<wkWindow> MakeGroup(wkWindowContext& context, const std::string& name, int32_t id) {
    return std::make_shared<wkRadioGroup>(context, name, id, kind);
}

std::shared_ptr<wkWindow> MakeButton(wkWindowContext& context, const std::string& name, int32_t id) {
    auto button = std::make_shared<wkWindow>(context, name, id);
    button->SetClickable(true);
    return button;
}

// A scroll text is a slider in textual form, so the slider settings in ApplyKind, such as "min"
// and "position", reach it too.
std::shared_ptr<wkWindow> MakeScrollText(wkWindowContext& context, const std::string& name, int32_t id) {
    auto text = std::make_shared<wkSlider>(context, name, id);
    text->SetTextual(true);
    return text;
}

// Ties a tag to the function that makes its window. A plain function pointer lets the table be
// constexpr.
struct Kind {
    const char* tag;
    std::shared_ptr<wkWindow> (*make)(wkWindowContext&, const std::string&, int32_t);
};

// "window", "label" and "image" make the same plain wkWindow. A new kind needs a row here, its own
// attributes in WindowAttributes and its settings in ApplyKind.
constexpr Kind kKinds[] = {
    {"window", Make<wkWindow>},
    {"label", Make<wkWindow>},
    {"image", Make<wkWindow>},
    {"button", MakeButton},
    {"checkbox", Make<wkCheckBox>},
    {"list", MakeGroup<wkRadioGroup::Kind::List>},
    {"dropdown", MakeGroup<wkRadioGroup::Kind::DropDown>},
    {"tabs", MakeGroup<wkRadioGroup::Kind::Tabs>},
    {"slider", Make<wkSlider>},
    {"scrolltext", MakeScrollText},
    {"edit", Make<wkTextEdit>},
    {"progress", Make<wkProgressBar>},
    {"minimap", Make<wkMiniMap>},
};

// Returns null for an unknown tag, which BuildWindow reports. The pointer leads into the static
// table, so nobody has to free it.
const Kind* FindKind(const std::string& tag) {
    for (const Kind& kind : kKinds)
        if (tag == kind.tag)
            return &kind;
    return nullptr;
}

struct EventAttribute {
    const char* name;
    int32_t type;
};

// Three places read this table: WindowAttributes accepts the names, ApplyEvents attaches reactions
// by them, and EventType resolves them for "attach" steps. A new row therefore reaches all three.
constexpr EventAttribute kEventAttributes[] = {
    {"onLoad", WK_UI::kEventLoad},
    {"onRefresh", WK_UI::kEventRefresh},
    {"onHover", WK_UI::kEventHover},
    {"onClick", WK_UI::kEventClick},
    {"onSecondaryClick", WK_UI::kEventSecondaryClick},
    {"onFocusLost", WK_UI::kEventFocusLost},
    {"onActivate", WK_UI::kEventActivated},
    {"onSlide", WK_UI::kEventSliderMoved},
    {"onDoubleClick", WK_UI::kEventDoubleClick},
    {"onSecondaryDoubleClick", WK_UI::kEventSecondaryDoubleClick},
    {"onShow", WK_UI::kEventShown},
    {"onEditKey", WK_UI::kEventShown},
    {"onChange", WK_UI::kEventChanged},
    {"onKey", WK_UI::kEventKey},
};

// One set serves all window kinds, with the event names added from their table. An attribute that
// ApplyKind or ApplyLook starts to read must be listed here as well.
std::set<std::string> WindowAttributes() {
    std::set<std::string> names = {
        "name", "id", "style", "rect", "anchor", "text", "color", "hoverColor", "pressedColor",
        "disabledColor", "borderColor", "border", "textColor", "disabledTextColor", "accentColor",
        "textBackColor", "fontSize", "bold", "align", "padding", "image", "imageRect", "hoverImage",
        "pressedImage", "disabledImage", "visible", "enabled", "priority", "user", "keyFocusable", "effectMs",
        "enableIf", "showIf", "tooltip", "tooltipDescription", "tooltipCost",
        // the kinds' own
        "checked", "scrollBar", "selection", "min", "max", "position", "vertical", "masked", "maxLength",
        "range", "pull", "template", "frame", "hoverFrame", "pressedFrame", "disabledFrame", "frameBorder",
        "parts", "radioMarks"};
    for (const EventAttribute& event : kEventAttributes)
        names.insert(event.name);
    return names;
}

// Filled at program start, in order of definition within this file, so a set that copies it has to
// stand below it. The event table is constexpr and is ready by then.
const std::set<std::string> kWindowAttributes = WindowAttributes();
const std::set<std::string> kStyleAttributes = [] {
    std::set<std::string> names = kWindowAttributes;
    names.insert("base");
    return names;
}();
const std::set<std::string> kRepeatAttributes = {"count", "first", "step", "var"};
const std::set<std::string> kItemAttributes = {"value", "text", "onClick"};
// The largest count for one repeat, with 256 itself allowed. Nested repeats are each held to it
// separately, so their totals multiply.
constexpr int32_t kRepeatLimit = 256;
// Ids that a layout does not give come from the window's path, above every id a layout may give.
constexpr uint32_t kDerivedIdBase = 0x40000000u;
// Keeps the low 30 bits of a hash. With the base bit set, derived ids run from 1073741824 to
// 2147483647 and so stay positive as int32_t.
constexpr uint32_t kDerivedIdMask = 0x3FFFFFFFu;

// Adds up the parts between plus signs, so "1100+3" gives 1103. A part that does not parse, an
// empty text (sum 0) or a sum outside 1 to 1073741823 returns false and leaves out untouched.
bool ParseId(const std::string& text, int32_t& out) {
    // A sum of whole numbers, "1100+3", so that repeated slots can count.
    int64_t sum = 0;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        int value = 0;
        if (!Xml::ParseValue(part, value))
            return false;
        sum += value;
    }
    // The sum is kept in 64 bits so that adding large parts does not wrap before this range test
    // sees the total.
    if (sum <= 0 || sum >= static_cast<int64_t>(kDerivedIdBase))
        return false;
    out = static_cast<int32_t>(sum);
    return true;
}

} // namespace

// Looks in one element only, first for the current skin's variant and then for the plain name.
// With evil set, "image" is sought as "image.evil" and then as "image".
std::optional<std::string> wkLayoutBuilder::RawInElement(Xml::Element element,
                                                         const std::string& name) const {
    if (const char* skinned = element.Raw((name + (evil ? ".evil" : ".good")).c_str()))
        return std::string(skinned);
    if (const char* plain = element.Raw(name.c_str()))
        return std::string(plain);
    return std::nullopt;
}

// Replaces a percent sign and the variable's name by its text: with i at 3, "1100+%i" becomes
// "1100+3", which ParseId then adds up. Null variables, outside a repeat, leave the value as it
// is.
std::string wkLayoutBuilder::Substitute(std::string value, const Variables* variables) const {
    if (variables)
        for (const auto& [name, text] : *variables)
            boost::algorithm::replace_all(value, "%" + name, text);
    return value;
}

// Finds an attribute's text by precedence: the element itself, its template, then the style and
// the styles it is based on. The skin is chosen within each layer, so a plain value on the element
// beats a skinned one in the template. Empty optional means not given at all.
std::optional<std::string> wkLayoutBuilder::Raw(const Source& source, const char* name) const {
    for (Xml::Element layer : source.layers)
        if (auto value = RawInElement(layer, name))
            return Substitute(*value, source.variables);
    // The first layer that names a style decides, so an element's own style replaces its
    // template's and is not combined with it.
    std::optional<std::string> styleName;
    for (Xml::Element layer : source.layers)
        if (!styleName)
            styleName = RawInElement(layer, "style");
    // Looks through 32 styles at most. The bound ends the search when bases form a circle, and the
    // attribute then counts as not given.
    for (int depth = 0; styleName && depth < 32; ++depth) {
        const auto style = styles.find(*styleName);
        if (style == styles.end())
            Fail(source.file, source.line, "unknown style '" + *styleName + "'");
        if (auto value = RawInElement(style->second, name))
            return Substitute(*value, source.variables);
        styleName = RawInElement(style->second, "base");
    }
    return std::nullopt;
}

// The fallback covers only an absent attribute. One that is present but does not parse fails, so a
// typing error is not hidden behind a default.
template <typename T>
T wkLayoutBuilder::Typed(const Source& source, const char* name, T fallback) const {
    const auto raw = Raw(source, name);
    if (!raw)
        return fallback;
    T value{};
    if (!Xml::ParseValue(*raw, value))
        Fail(source.file, source.line, std::string("'") + name + "' cannot be '" + *raw + "'");
    return value;
}

uint32_t wkLayoutBuilder::Colour(const Source& source, const char* name, uint32_t fallback) const {
    const auto raw = Raw(source, name);
    if (!raw)
        return fallback;
    // #AARRGGBB, or #RRGGBB for an opaque colour.
    const bool shortForm = raw->size() == 7;
    // The length is tested first, so there is a first character to compare. The digit test starts
    // at 1 to pass over the '#'.
    if ((raw->size() != 9 && !shortForm) || (*raw)[0] != '#' ||
        raw->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        Fail(source.file, source.line,
             std::string("'") + name + "' is not a colour #AARRGGBB: '" + *raw + "'");
    // At most eight hexadecimal digits are left at this point, so the value fits in 32 bits.
    const auto value = static_cast<uint32_t>(std::stoul(raw->substr(1), nullptr, 16));
    // "#336699" becomes 0xFF336699, while "#80336699" keeps its own alpha of 0x80.
    return shortForm ? value | 0xFF000000u : value;
}

// Gives an empty string for an absent attribute. Conversion comes last, after the lookup and the
// repeat variables, so substituted text is converted too.
std::string wkLayoutBuilder::Text(const Source& source, const char* name) const {
    const auto raw = Raw(source, name);
    if (!raw)
        return {};
    const auto converted = wkCodePage::Utf8To1252(*raw);
    if (!converted)
        Fail(source.file, source.line, std::string("'") + name + "' holds a character outside Windows-1252");
    return *converted;
}

WK_UI::TextureRenderData wkLayoutBuilder::Image(const Source& source, const char* name) const {
    WK_UI::TextureRenderData image;
    image.image = Raw(source, name).value_or("");
    // The attribute name is fixed, whichever image is asked for: hover, pressed and disabled
    // images take the same rectangle as the normal one. Without it the rectangle keeps its
    // defaults.
    if (const auto rect = Raw(source, "imageRect")) {
        std::stringstream parts(*rect);
        std::string part;
        // The order is left, top, right, bottom, so "0 0 0.5 1" takes the left half of the
        // texture.
        float* fields[] = {&image.rect.left, &image.rect.top, &image.rect.right, &image.rect.bottom};
        for (float* field : fields)
            if (!(parts >> part) || !Xml::ParseValue(part, *field))
                Fail(source.file, source.line, "'imageRect' needs four numbers 0..1: '" + *rect + "'");
    }
    return image;
}

// Given and derived ids share one set, so no two windows get the same id from here. A given id
// that is taken is an error, while a derived one moves on to the next free number.
int32_t wkLayoutBuilder::WindowId(const Source& source, const std::string& path) {
    int32_t id = 0;
    if (const auto raw = Raw(source, "id")) {
        if (!ParseId(*raw, id))
            Fail(source.file, source.line,
                 "an id is a whole number from 1 to 1073741823, not '" + *raw + "'");
        if (!ids.insert(id).second)
            Fail(source.file, source.line, "the id " + std::to_string(id) + " is given twice");
        return id;
    }
    // The same path gives the same id in every load and either skin.
    auto derived = static_cast<uint32_t>(boost::hash_range(path.begin(), path.end()));
    // Unnamed windows of one repeat have the same line and so the same path. The second insert
    // fails and the next number is tried. Masking on every try keeps the walk within the derived
    // range, even past its top.
    do
        id = static_cast<int32_t>(kDerivedIdBase | (derived++ & kDerivedIdMask));
    while (!ids.insert(id).second);
    return id;
}

// Makes one window with everything below it and returns it unattached; the caller adds it to a
// parent or uses it as a row template. The window gets its own settings before its rows and
// children are built.
std::shared_ptr<wkWindow> wkLayoutBuilder::BuildWindow(const Source& source, const std::string& tag,
                                                       const std::string& parentPath) {
    const Kind* kind = FindKind(tag);
    if (!kind)
        Fail(source.file, source.line, "unknown window kind <" + tag + ">");
    // A template's root is checked along with the element that uses it, which is why "template" is
    // among the window attributes.
    for (Xml::Element layer : source.layers)
        CheckAttributes(layer, source.file, kWindowAttributes);
    const std::string name = Raw(source, "name").value_or("");
    // An unnamed window is known by its line, as in "/main/#57", so moving it within the layout
    // changes its derived id. A name keeps the id steady.
    const std::string path = parentPath + "/" + (name.empty() ? "#" + std::to_string(source.line) : name);
    auto window = kind->make(context, name, WindowId(source, path));
    ApplyCommon(*window, source);
    ApplyLook(*window, source);
    ApplyEvents(*window, source);
    ApplyKind(*window, source);
    if (auto* group = dynamic_cast<wkRadioGroup*>(window.get())) {
        // The first layer with a "row" supplies both the row and the items, so an element's own
        // row replaces its template's. If no layer has one, the element is passed on and
        // ApplyRowsOf reports the missing row.
        const auto withRows = std::find_if(source.layers.begin(), source.layers.end(),
                                           [](Xml::Element layer) { return bool(layer.Child("row")); });
        ApplyRowsOf(*group, withRows == source.layers.end() ? source.layers.front() : *withRows, source,
                    path);
    }
    // Children: the template's first, then the element's own.
    for (auto layer = source.layers.rbegin(); layer != source.layers.rend(); ++layer)
        BuildChildren(*window, *layer, source, path);
    return window;
}

void wkLayoutBuilder::ApplyCommon(wkWindow& window, const Source& source) {
    wkAnchoredRect rule;
    // Without a "rect" the window starts at 0, 0 with 100% for its width and height.
    rule.width = rule.height = {100.0f, true};
    if (const auto rect = Raw(source, "rect")) {
        std::stringstream parts(*rect);
        std::string part;
        for (wkLength* field : {&rule.x, &rule.y, &rule.width, &rule.height}) {
            const auto length = (parts >> part) ? wkLength::Parse(part) : std::nullopt;
            if (!length)
                Fail(source.file, source.line,
                     "'rect' needs four lengths such as \"10 10 50% 24\": '" + *rect + "'");
            *field = *length;
        }
    }
    // Moves a repeated window to its slot. The offset is added to the bare number, so x of 10 with
    // a step of 40 puts the third slot at 10 + 80 = 90.
    rule.x.value += source.offsetBy.x.value;
    rule.y.value += source.offsetBy.y.value;
    if (const auto anchors = Raw(source, "anchor"); anchors && !rule.ParseAnchors(*anchors))
        Fail(source.file, source.line, "unknown anchor in '" + *anchors + "'");
    window.SetLayoutRule(rule);
    window.SetText(Text(source, "text"));
    window.SetProperty(WK_UI::kPropertyVisible, Typed<bool>(source, "visible", true));
    window.SetProperty(WK_UI::kPropertyEnabled, Typed<bool>(source, "enabled", true));
    window.SetPriority(Typed<int>(source, "priority", 0));
    window.SetUserValue(Typed<int>(source, "user", 0));
    window.SetKeyFocusable(Typed<bool>(source, "keyFocusable", false));
    window.SetEffectTime(Typed<unsigned>(source, "effectMs", 0));
    window.SetToolTip(
        {Text(source, "tooltip"), Text(source, "tooltipDescription"), Text(source, "tooltipCost")});
    // An absent image leaves the window's icon alone instead of setting an empty one. The state
    // images below follow the same rule.
    if (Raw(source, "image"))
        window.SetDefaultIcon(Image(source, "image"));
    const std::pair<const char*, wkIconState> stateImages[] = {
        {"hoverImage", kIconHover}, {"pressedImage", kIconPressed}, {"disabledImage", kIconDisabled}};
    for (const auto& [attribute, state] : stateImages)
        if (Raw(source, attribute))
            window.SetDefaultStateIcon(state, Image(source, attribute));
}

// Each fallback is the value the look already holds, so an attribute that is left out keeps what
// the window was made with. Use the same pattern for a new look field, or the kinds lose their
// defaults.
void wkLayoutBuilder::ApplyLook(wkWindow& window, const Source& source) {
    wkWindowLook& look = window.Look();
    look.color = Colour(source, "color", look.color);
    look.hoverColor = Colour(source, "hoverColor", look.hoverColor);
    look.pressedColor = Colour(source, "pressedColor", look.pressedColor);
    look.disabledColor = Colour(source, "disabledColor", look.disabledColor);
    look.borderColor = Colour(source, "borderColor", look.borderColor);
    look.textColor = Colour(source, "textColor", look.textColor);
    look.disabledTextColor = Colour(source, "disabledTextColor", look.disabledTextColor);
    look.accentColor = Colour(source, "accentColor", look.accentColor);
    look.textBackColor = Colour(source, "textBackColor", look.textBackColor);
    look.border = Typed<int>(source, "border", look.border);
    look.padding = Typed<int>(source, "padding", look.padding);
    look.text.size = Typed<int>(source, "fontSize", look.text.size);
    look.text.bold = Typed<bool>(source, "bold", look.text.bold);
    const std::pair<const char*, wkIconState> frames[] = {{"frame", kIconNormal},
                                                          {"hoverFrame", kIconHover},
                                                          {"pressedFrame", kIconPressed},
                                                          {"disabledFrame", kIconDisabled}};
    for (const auto& [attribute, state] : frames)
        look.frames[state] = Raw(source, attribute).value_or(look.frames[state]);
    if (const auto border = Raw(source, "frameBorder")) {
        // "texels units", or one number for both.
        std::stringstream parts(*border);
        std::string texels, units;
        parts >> texels;
        if (!(parts >> units))
            units = texels;
        // "16 8" gives 16 texels and 8 units, and "8" gives 8 for both. Zero is allowed, negative
        // numbers are not.
        if (!Xml::ParseValue(texels, look.frameTexels) || !Xml::ParseValue(units, look.frameUnits) ||
            look.frameTexels < 0 || look.frameUnits < 0)
            Fail(source.file, source.line, "'frameBorder' needs one or two whole numbers: '" + *border + "'");
    }
    look.parts = Raw(source, "parts").value_or(look.parts);
    look.radioMarks = Typed<bool>(source, "radioMarks", look.radioMarks);
    if (const auto align = Raw(source, "align")) {
        if (*align == "left")
            look.text.align = kAlignLeft;
        else if (*align == "center")
            look.text.align = kAlignCenter;
        else if (*align == "right")
            look.text.align = kAlignRight;
        else
            Fail(source.file, source.line, "'align' is left, center or right, not '" + *align + "'");
    }
}

// Turns an attribute name such as "onClick" into its event type for "attach" steps. An unknown
// name gives an empty optional, which leaves the message to the caller.
std::optional<int32_t> wkLayoutBuilder::EventType(const std::string& attribute) {
    for (const EventAttribute& event : kEventAttributes)
        if (attribute == event.name)
            return event.type;
    return std::nullopt;
}

// Wraps a list of names in a reaction that fires them in order when it runs, so the names need not
// be registered yet. The builder's held list owns it and the caller gets a bare pointer, valid
// while that entry exists. Growing the list does not move the reaction, since each one has its own
// allocation.
WK_UI::IEventReaction* wkLayoutBuilder::HoldCalls(const std::string& names) {
    wkLayoutSteps steps;
    steps.push_back(std::make_unique<wkFireStep>(context, wkSplitNames(names)));
    held.push_back(std::make_unique<wkLayoutReaction>("", std::move(steps)));
    return held.back().get();
}

void wkLayoutBuilder::ApplyEvents(wkWindow& window, const Source& source) {
    for (const EventAttribute& event : kEventAttributes)
        if (const auto names = Raw(source, event.name))
            window.AttachReaction(event.type, HoldCalls(*names));
    // The window has a single condition reaction, and a flag says whether it controls enabling or
    // showing, so the two attributes exclude each other. With "A;B" both reactions fire and the
    // result of B decides.
    const auto enableIf = Raw(source, "enableIf");
    const auto showIf = Raw(source, "showIf");
    if (enableIf && showIf)
        Fail(source.file, source.line, "a window has either 'enableIf' or 'showIf'");
    if (enableIf || showIf) {
        window.SetConditionReaction(HoldCalls(enableIf ? *enableIf : *showIf));
        window.SetConditionShows(showIf.has_value());
    }
}

// Picks the settings by the window's real class, not by its tag, so tags that share a class share
// its attributes. Attributes of another kind are simply not read.
void wkLayoutBuilder::ApplyKind(wkWindow& window, const Source& source) {
    if (auto* box = dynamic_cast<wkCheckBox*>(&window))
        box->SetChecked(Typed<bool>(source, "checked", false));
    if (auto* slider = dynamic_cast<wkSlider*>(&window)) {
        slider->SetMinimum(Typed<float>(source, "min", 0.0f));
        slider->SetMaximum(Typed<float>(source, "max", 1.0f));
        // The default position is the slider's minimum, so the minimum has to be set before this
        // line.
        slider->SetPosition(Typed<float>(source, "position", slider->GetMinimum()));
        slider->SetVertical(Typed<bool>(source, "vertical", false));
    }
    if (auto* edit = dynamic_cast<wkTextEdit*>(&window)) {
        edit->SetMasked(Typed<bool>(source, "masked", false));
        edit->SetMaxLength(Typed<int>(source, "maxLength", 0));
    }
    if (auto* bar = dynamic_cast<wkProgressBar*>(&window)) {
        bar->SetRange(Typed<int>(source, "range", wkProgressBar::kDefaultRange));
        bar->SetPullReaction(Raw(source, "pull").value_or(""));
    }
    // The bar is only noted by name here, as it may stand later in the layout than its group. File
    // and line go along so that a message can still point to the group.
    if (auto* group = dynamic_cast<wkRadioGroup*>(&window))
        if (const auto bar = Raw(source, "scrollBar"))
            scrollBars.push_back({std::dynamic_pointer_cast<wkRadioGroup>(group->shared_from_this()), *bar,
                                  source.file, source.line});
}

// Gives a group its row template and then one row for each "item". Items come from the same parent
// as the row, while "selection" is read through all layers of the source.
void wkLayoutBuilder::ApplyRowsOf(wkRadioGroup& group, Xml::Element parent, const Source& source,
                                  const std::string& path) {
    Xml::Element rowElement = parent.Child("row");
    Xml::Element body = rowElement ? rowElement.Child() : Xml::Element();
    // One test covers a missing row, an empty row and a row with several windows. The message
    // points to the row if there is one, otherwise to the group.
    if (!body || body.NextSibling())
        Fail(source.file, rowElement ? rowElement.Line() : source.line,
             "a list, drop-down or tab strip needs one <row> that holds one window");
    std::string tag;
    // Going through SourceOf lets the row's window be a "use" of a template, and the group's
    // repeat variables stay valid inside it.
    const Source rowSource = SourceOf(body, source.file, source.variables, {}, tag);
    group.SetTemplate(BuildWindow(rowSource, tag, path));
    int32_t count = 0;
    for (Xml::Element item : parent.Children("item")) {
        CheckAttributes(item, source.file, kItemAttributes);
        Source itemSource{{item}, source.variables, source.file, item.Line(), {}};
        // An item without a value takes its position, so three bare items get 0, 1 and 2.
        group.SetRow(count, Typed<int>(itemSource, "value", count), Text(itemSource, "text"));
        // An item's own click comes after the group's change, in place of the template row's.
        if (const auto names = Raw(itemSource, "onClick"))
            if (auto* row = dynamic_cast<wkWindow*>(group.GetRow(count)))
                row->AttachReaction(WK_UI::kEventClick, HoldCalls(*names));
        ++count;
    }
    group.SetRowCount(count);
    // Comes after the rows and their count are set, so that the index refers to rows that exist.
    // Without the attribute the group's selection is left alone.
    if (const auto selection = Raw(source, "selection"))
        group.SetSelection(Typed<int>(source, "selection", -1));
}

// Sorts one child element into three cases: rows and items, repeats, and windows. The variables
// and offset are passed separately from the parent's source because a repeat changes them for each
// slot.
void wkLayoutBuilder::BuildChild(wkWindow& window, Xml::Element element, const Source& parentSource,
                                 const Variables* variables, const wkAnchoredRect& offset,
                                 const std::string& path) {
    const std::string tag = element.Name();
    // ApplyRowsOf has dealt with these before the children are built, so in a group they are
    // passed over. Under any other window they are an error.
    if (tag == "row" || tag == "item") {
        if (!dynamic_cast<wkRadioGroup*>(&window))
            Fail(parentSource.file, element.Line(),
                 "<" + tag + "> belongs in a list, drop-down or tab strip");
        return;
    }
    if (tag == "repeat") {
        // The copy takes this level's variables, so an inner repeat can use the counters of the
        // outer ones in its windows.
        Source repeatSource = parentSource;
        repeatSource.variables = variables;
        BuildRepeat(window, element, repeatSource, path);
        return;
    }
    std::string kind;
    const Source source = SourceOf(element, parentSource.file, variables, offset, kind);
    window.AddChild(BuildWindow(source, kind, path));
}

// Gathers what is needed to read one element: its layers, variables, position in the file and
// offset. It also sets tag to the kind to build, which for a "use" is that of the template's root.
wkLayoutBuilder::Source wkLayoutBuilder::SourceOf(Xml::Element element, const std::string& file,
                                                  const Variables* variables, const wkAnchoredRect& offset,
                                                  std::string& tag) const {
    Source source;
    source.variables = variables;
    source.file = file;
    source.line = element.Line();
    source.offsetBy = offset;
    source.layers = {element};
    tag = element.Name();
    if (tag == "use") {
        const std::string name = element.Attr<std::string>("template");
        const auto found = templates.find(name);
        if (found == templates.end())
            Fail(file, element.Line(), "unknown template '" + name + "'");
        // The template goes behind the element. Raw takes the first layer that has a value, so
        // what the "use" states overrides the template.
        source.layers.push_back(found->second);
        tag = found->second.Name();
    }
    return source;
}

// Children start with an empty offset: a repeat's step moves the repeated window itself and is not
// added again to the windows inside it.
void wkLayoutBuilder::BuildChildren(wkWindow& window, Xml::Element parent, const Source& source,
                                    const std::string& path) {
    for (Xml::Element element : parent.Children())
        BuildChild(window, element, source, source.variables, {}, path);
}

// Builds the repeat's children count times into the same parent, with no window of its own. Each
// round sets the counter variable, "i" unless "var" names another, and shifts the children by a
// multiple of the step.
void wkLayoutBuilder::BuildRepeat(wkWindow& window, Xml::Element repeat, const Source& source,
                                  const std::string& path) {
    CheckAttributes(repeat, source.file, kRepeatAttributes);
    Source own{{repeat}, nullptr, source.file, repeat.Line(), {}};
    // The default of -1 makes a missing count fail the range test below, while a count of 0 is
    // valid and builds nothing.
    const int count = Typed<int>(own, "count", -1);
    const int first = Typed<int>(own, "first", 1);
    if (count < 0 || count > kRepeatLimit)
        Fail(source.file, repeat.Line(), "a repeat needs a count from 0 to " + std::to_string(kRepeatLimit));
    wkAnchoredRect step;
    if (const auto raw = Raw(own, "step")) {
        std::stringstream parts(*raw);
        std::string x, y;
        if (!(parts >> x >> y) || !Xml::ParseValue(x, step.x.value) || !Xml::ParseValue(y, step.y.value))
            Fail(source.file, repeat.Line(), "'step' needs two numbers: '" + *raw + "'");
    }
    const std::string name = Raw(own, "var").value_or("i");
    for (int at = 0; at < count; ++at) {
        // A fresh copy for each slot keeps the outer counters visible. An inner variable of the
        // same name hides the outer one without changing it.
        Variables variables = source.variables ? *source.variables : Variables();
        variables[name] = std::to_string(first + at);
        wkAnchoredRect offset;
        // The offset counts from 0 whatever "first" is: with a step of "40 0" and first at 1, the
        // slots lie at 0, 40 and 80 while the variable reads 1, 2 and 3.
        offset.x.value = step.x.value * static_cast<float>(at);
        offset.y.value = step.y.value * static_cast<float>(at);
        // The sources made here point to this round's variables, so each child must be fully built
        // before the round ends. Do not keep such a source for later.
        for (Xml::Element element : repeat.Children())
            BuildChild(window, element, source, &variables, offset, path);
    }
}
