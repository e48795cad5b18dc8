// The work of one layout load: the files read, the styles, templates and reactions they define, and the
// windows built from them. Faults throw wkLayoutError, which names the file and the line.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Windows/wkLayoutReaction.h"
#include "Engine/Windows/wkWindow.h"
#include "Stockpile/Xml.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class wkIFileSystem;
class wkRadioGroup;
class wkWindowContext;

class wkLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class wkLayoutBuilder {
public:
    wkLayoutBuilder(const wkIFileSystem& files, wkWindowContext& context, bool evilSkin);

    // Reads the file with its includes and builds its one top-level window.
    std::shared_ptr<wkWindow> Build(const std::string& file);

    // The layout's named reactions, and the unnamed ones its windows hold; the caller hands both to the
    // registry once the whole layout has loaded.
    std::vector<std::unique_ptr<WK_UI::IEventReaction>>& NamedReactions() { return named; }
    std::vector<std::unique_ptr<WK_UI::IEventReaction>>& HeldReactions() { return held; }

private:
    using Variables = std::map<std::string, std::string>;

    // Where a window's attributes come from: the element, then the template it uses, then its style.
    struct Source {
        std::vector<Xml::Element> layers; // nearest first
        const Variables* variables = nullptr;
        std::string file;
        int line = 0;
        wkAnchoredRect offsetBy; // a repeat's step, added to the rectangle
    };

    struct WindowKind {
        const char* tag;
        std::function<std::shared_ptr<wkWindow>(wkWindowContext&, const std::string&, int32_t)> make;
    };

    const Xml::Document& ReadFile(const std::string& file, int line, const std::string& from);
    void ReadDefinitions(Xml::Element layout, const std::string& file, bool topLevel, Xml::Element* root,
                         std::string* rootFile);
    void ReadStyle(Xml::Element style, const std::string& file);

    [[noreturn]] void Fail(const std::string& file, int line, const std::string& message) const;
    std::optional<std::string> Raw(const Source& source, const char* name) const;
    std::optional<std::string> RawInElement(Xml::Element element, const std::string& name) const;
    std::string Substitute(std::string value, const Variables* variables) const;
    void CheckAttributes(Xml::Element element, const std::string& file,
                         const std::set<std::string>& allowed) const;

    std::shared_ptr<wkWindow> BuildWindow(const Source& source, const std::string& tag,
                                          const std::string& path);
    void BuildChildren(wkWindow& window, Xml::Element parent, const Source& source, const std::string& path);
    void BuildRepeat(wkWindow& window, Xml::Element repeat, const Source& source, const std::string& path);
    void BuildChild(wkWindow& window, Xml::Element element, const Source& parentSource,
                    const Variables* variables, const wkAnchoredRect& offset, const std::string& path);
    // The attribute source of a window element, through its template for <use>; `tag` is its kind.
    Source SourceOf(Xml::Element element, const std::string& file, const Variables* variables,
                    const wkAnchoredRect& offset, std::string& tag) const;
    void ApplyCommon(wkWindow& window, const Source& source);
    void ApplyLook(wkWindow& window, const Source& source);
    void ApplyEvents(wkWindow& window, const Source& source);
    void ApplyKind(wkWindow& window, const Source& source);
    void ApplyRowsOf(wkRadioGroup& group, Xml::Element parent, const Source& source, const std::string& path);
    int32_t WindowId(const Source& source, const std::string& path);

    wkLayoutSteps ReadSteps(Xml::Element parent, const std::string& file);
    std::unique_ptr<wkLayoutStep> ReadStep(Xml::Element step, const std::string& file);
    WK_UI::IEventReaction* HoldCalls(const std::string& names);
    // The event type of a window's event attribute ("onClick"); none for another name.
    static std::optional<int32_t> EventType(const std::string& attribute);

    template <typename T>
    T Typed(const Source& source, const char* name, T fallback) const;
    uint32_t Colour(const Source& source, const char* name, uint32_t fallback) const;
    std::string Text(const Source& source, const char* name) const;
    WK_UI::TextureRenderData Image(const Source& source, const char* name) const;

    const wkIFileSystem& files;
    wkWindowContext& context;
    bool evil;
    std::vector<std::unique_ptr<Xml::Document>> documents;
    std::vector<std::string> including;
    std::map<std::string, Xml::Element> styles;
    std::map<std::string, std::string> styleFiles;
    std::map<std::string, Xml::Element> templates;
    std::map<std::string, std::string> templateFiles;
    std::vector<std::unique_ptr<WK_UI::IEventReaction>> named;
    std::vector<std::unique_ptr<WK_UI::IEventReaction>> held;
    std::set<int32_t> ids;
    struct ScrollBarLink {
        std::shared_ptr<wkRadioGroup> group;
        std::string name;
        std::string file;
        int line;
    };
    std::vector<ScrollBarLink> scrollBars;
    std::string currentFile;
};
