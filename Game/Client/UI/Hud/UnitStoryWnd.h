// The life story of one unit: its portrait and the five texts of its history record. The story buttons
// of the info panel and of the find-unit panel open and close it, and hiding the head-up display hides
// it too. There is one for the whole run, made from "unit_history.xml" on first use.
#pragma once

#include <loki/Singleton.h>

#include <memory>

class kaRenderableUnit;
class wkICore;

namespace WK_UI {

class IWindow;

class UnitStoryWnd {
public:
    // The window's children at these places show name, sex, age and "ms", in this order.
    static constexpr uint32_t kRecordPlaces[] = {1, 3, 5, 7};

    UnitStoryWnd();
    ~UnitStoryWnd();
    UnitStoryWnd(const UnitStoryWnd&) = delete;
    UnitStoryWnd& operator=(const UnitStoryWnd&) = delete;

    // The one instance, loaded with the current engine core (again when the core is another one).
    static UnitStoryWnd& Instance();
    // Gives the window back to the core that made it, when there is one. The instance outlives the
    // engine core, so the interface calls this on its way out, while the core still stands.
    static void Release();

    // Without a window (the layout did not load) these do nothing.
    void Show(bool show);
    void Fill(const kaRenderableUnit& unit);
    // Fills the window with the first selected unit.
    void ShowForSelection();

    bool IsShown() const { return shown; }
    IWindow* GetWindow() const { return window.get(); }

private:
    void Load();
    void Unload();

    std::shared_ptr<IWindow> window;
    bool shown = false;
    IWindow* face = nullptr;
    IWindow* story = nullptr;
    // The core whose loader made the window.
    wkICore* core = nullptr;
};

using UnitStoryWnds = Loki::SingletonHolder<UnitStoryWnd>;

} // namespace WK_UI
