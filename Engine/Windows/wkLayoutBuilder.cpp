// Reading a layout's files: includes, styles, templates and named reactions, and the error report.
#include "Engine/Windows/wkLayoutBuilder.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Windows/wkRadioGroup.h"
#include "Engine/Windows/wkSlider.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <tinyxml.h>

#include <algorithm>

namespace {

// The set is empty, so any attribute on the layout element is an error.
const std::set<std::string> kLayoutAttributes = {};
const std::set<std::string> kIncludeAttributes = {"file"};
const std::set<std::string> kTemplateAttributes = {"name"};

} // namespace

wkLayoutBuilder::wkLayoutBuilder(const wkIFileSystem& files, wkWindowContext& context, bool evilSkin)
    : files(files), context(context), evil(evilSkin) {}

void wkLayoutBuilder::Fail(const std::string& file, int line, const std::string& message) const {
    throw wkLayoutError(file + ":" + std::to_string(line) + ": " + message);
}

const Xml::Document& wkLayoutBuilder::ReadFile(const std::string& file, int line, const std::string& from) {
    const std::string key = boost::algorithm::to_lower_copy(file);
    // `including` is the chain of files now being read, not of all files read, so two files may
    // include the same third one while a loop such as a, b, a fails. Names are compared in lower
    // case.
    if (std::find(including.begin(), including.end(), key) != including.end())
        Fail(from, line, "'" + file + "' includes itself");
    wkOwned<wkIFileData> data = files.OpenFile(file);
    if (!data) {
        if (from.empty())
            throw wkLayoutError(file + ":0: the layout file is missing or cannot be read");
        Fail(from, line, "cannot read the included file '" + file + "'");
    }
    auto document = std::make_unique<Xml::Document>(
        Xml::Document::Parse(std::string_view(data->GetText(), data->GetSize()), file));
    if (!*document)
        throw wkLayoutError(document->Error());
    if (document->Root().Name() != "layout")
        Fail(file, document->Root().Line(), "the top element must be <layout>");
    // The documents sit behind pointers, so the returned reference stays valid when nested
    // includes make the vector grow.
    documents.push_back(std::move(document));
    return *documents.back();
}

void wkLayoutBuilder::ReadStyle(Xml::Element style, const std::string& file) {
    const std::string name = style.Attr<std::string>("name");
    if (name.empty())
        Fail(file, style.Line(), "a style needs a name");
    // The base must already have been read, either higher up in this file or through an earlier
    // include, so the order of styles matters.
    if (const char* base = style.Raw("base"); base && !styles.count(base))
        Fail(file, style.Line(), std::string("unknown base style '") + base + "'");
    // A second style of the same name replaces the first. The file is stored beside it under the
    // same key, so the two maps must be changed together.
    styles[name] = style;
    styleFiles[name] = file;
}

// Collects definitions in document order, going into an include at the point where it stands. The
// window element is only remembered here; building waits until Build has every definition, so a
// style or template may stand below the window that uses it.
void wkLayoutBuilder::ReadDefinitions(Xml::Element layout, const std::string& file, bool topLevel,
                                      Xml::Element* root, std::string* rootFile) {
    CheckAttributes(layout, file, kLayoutAttributes);
    for (Xml::Element element : layout.Children()) {
        const std::string tag = element.Name();
        if (tag == "include") {
            CheckAttributes(element, file, kIncludeAttributes);
            const std::string included = element.Attr<std::string>("file");
            const Xml::Document& document = ReadFile(included, element.Line(), file);
            // Pushed after ReadFile, which would otherwise find the file in the chain and report
            // that it includes itself. The pop after the recursion lets a later include name it
            // again.
            including.push_back(boost::algorithm::to_lower_copy(included));
            ReadDefinitions(document.Root(), included, false, nullptr, nullptr);
            including.pop_back();
        } else if (tag == "style") {
            ReadStyle(element, file);
        } else if (tag == "template") {
            CheckAttributes(element, file, kTemplateAttributes);
            const std::string name = element.Attr<std::string>("name");
            // The body is the window inside the template element; a sibling after it means more
            // than one window, which is refused.
            Xml::Element body = element.Child();
            if (name.empty() || !body || body.NextSibling())
                Fail(file, element.Line(), "a template needs a name and exactly one window");
            templates[name] = body;
            templateFiles[name] = file;
        } else if (tag == "reaction") {
            const std::string name = element.Attr<std::string>("name");
            if (name.empty())
                Fail(file, element.Line(), "a reaction needs a name");
            named.push_back(std::make_unique<wkLayoutReaction>(name, ReadSteps(element, file)));
        } else if (!topLevel) {
            // This test must come before the next one, because an included file is read with a
            // null `root` that must not be dereferenced.
            Fail(file, element.Line(),
                 "an included file holds only styles, templates and reactions, not <" + tag + ">");
        } else if (*root) {
            Fail(file, element.Line(), "a layout has one top-level window; <" + tag + "> is a second");
        } else {
            *root = element;
            *rootFile = file;
        }
    }
}

// The order counts: read everything, build the window tree, then link scroll bars. Any fault on
// the way throws, and the caller gets no window.
std::shared_ptr<wkWindow> wkLayoutBuilder::Build(const std::string& file) {
    const Xml::Document& document = ReadFile(file, 0, "");
    including.push_back(boost::algorithm::to_lower_copy(file));
    Xml::Element rootElement;
    std::string rootFile;
    ReadDefinitions(document.Root(), file, true, &rootElement, &rootFile);
    if (!rootElement)
        Fail(file, document.Root().Line(), "the layout has no window");
    Source source;
    // The top window starts with its own element as the single attribute layer.
    source.layers = {rootElement};
    source.file = rootFile;
    source.line = rootElement.Line();
    currentFile = rootFile;
    auto root = BuildWindow(source, rootElement.Name(), "");
    // Links wait until the whole tree stands, because a list may name a slider that is built after
    // it.
    for (const ScrollBarLink& link : scrollBars) {
        auto* bar = dynamic_cast<wkSlider*>(root->FindChild(link.name));
        if (!bar)
            Fail(link.file, link.line, "the scroll bar '" + link.name + "' is not a slider of this layout");
        // The group is given a pointer that shares ownership with the tree's own, which a new
        // shared pointer made from the raw `bar` would not do.
        link.group->LinkScrollBar(std::dynamic_pointer_cast<wkSlider>(bar->shared_from_this()));
    }
    return root;
}

void wkLayoutBuilder::CheckAttributes(Xml::Element element, const std::string& file,
                                      const std::set<std::string>& allowed) const {
    for (const TiXmlAttribute* attribute = element.Native()->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        std::string name = attribute->Name();
        // Both suffixes are five characters long, so "color.evil" is checked as "color". A name
        // that is nothing but the suffix is left whole. The error message quotes the attribute as
        // written.
        for (const char* skin : {".evil", ".good"})
            if (name.size() > 5 && name.ends_with(skin))
                name.resize(name.size() - 5);
        if (!allowed.count(name))
            Fail(file, element.Line(),
                 "<" + element.Name() + "> has no attribute '" + attribute->Name() + "'");
    }
}
