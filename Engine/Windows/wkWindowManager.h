// The windows on screen. It keeps the shown top-level windows and the stack of modal ones, routes the
// pointer, the wheel and the keys to the window that should have them, polls the windows each frame,
// draws them through the painter, and ends unloaded windows once the event that unloaded them is done.
#pragma once

#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkWindow.h"
#include "Engine/Windows/wkWindowContext.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class wkReactionRegistry;

class wkWindowManager : public wkIWindowManager, public wkIWindowUnloader, public wkWindowContext {
public:
    // Two primary clicks on one window within this time make a double click.
    static constexpr uint32_t kDoubleClickMs = 400;
    // The layouts are drawn for this screen at scale 1.
    static constexpr int32_t kReferenceWidth = 1024;
    static constexpr int32_t kReferenceHeight = 768;

    wkWindowManager(wkReactionRegistry& registry, const wkITimer* timer);
    ~wkWindowManager() override;

    // The renderer's painter; null draws nothing. Not owned.
    void SetPainter(wkIWindowPainter* painter) { this->painter = painter; }
    void SetClipboard(std::function<std::string()> source) { clipboard = std::move(source); }

    // wkIWindowManager
    void Show(const std::shared_ptr<WK_UI::IWindow>& window) override;
    void Hide(WK_UI::IWindow* window) override;
    void ShowModal(WK_UI::IWindow* window, int32_t modal, bool visible) override;
    WK_UI::IWindow* GetModal() const override;
    WK_UI::IWindow* FindWindow(int32_t id) const override;
    void SetTooltipWindow(WK_UI::IWindow* window) override;
    WK_UI::IWindow* GetTooltipWindow() const override;
    void SetCapture(bool on) override { capture = on; }
    void PostMessage(const WK_UI::Message& message) override { posted.push_back(message); }
    void SetScreenSize(int32_t width, int32_t height) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnMouseButton(int32_t button, bool down, int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t steps, int32_t x, int32_t y) override;
    bool OnKey(int32_t scanCode, bool ctrl, bool shift) override;
    bool OnText(const std::string& text) override;
    bool OnWindowKey(int32_t windowScanCode, bool ctrl, bool shift) override;
    bool OnWindowText(const std::string& utf8) override;
    void Update() override;
    void PostUpdate() override;
    void Draw() override;
    void DrawWindow(const WK_UI::IWindow& window) override;

    // wkIWindowUnloader
    void Unload(std::shared_ptr<WK_UI::IWindow>& holder) override;

    // wkWindowContext
    uint32_t NowMs() const override;
    void SetKeyboardWindow(wkWindow* window) override;
    wkWindow* GetKeyboardWindow() const override { return keyboard.lock().get(); }
    std::string GetClipboardText() const override { return clipboard ? clipboard() : std::string(); }
    int32_t MeasureText(const std::string& text, const wkTextStyle& style) const override;
    wkIReactionRegistry& GetRegistry() override;
    WK_UI::Rect GetScreenRect() const override { return screen; }
    float GetScale() const override { return scale; }
    std::pair<int32_t, int32_t> GetPointer() const override { return {pointerX, pointerY}; }
    void SetPopup(wkWindow& window, bool open) override;
    WK_UI::IWindow* FindShownWindow(const std::string& path) const override;

    // The window that a click at the point would reach, or null.
    wkWindow* WindowAt(int32_t x, int32_t y) const;
    bool IsShown(const WK_UI::IWindow* window) const;

private:
    // Counts the events in progress; the last one to end lets unloaded windows go.
    class DispatchScope {
    public:
        explicit DispatchScope(wkWindowManager& manager);
        ~DispatchScope();

    private:
        wkWindowManager& manager;
    };

    wkWindow* TopModal() const;
    // The window that has the keyboard while it can type: shown and enabled; null otherwise.
    std::shared_ptr<wkWindow> TypingWindow() const;
    void PruneModals();
    // A text field that was hidden gives the keyboard back, so that the game's keys work again.
    void ReleaseHiddenKeyboard();
    std::vector<wkWindow*> RootsTopFirst() const;
    void UpdateHover(int32_t x, int32_t y);
    void PressAt(int32_t button, int32_t x, int32_t y);
    void ReleaseAt(int32_t button, int32_t x, int32_t y);
    void DeliverPosted();
    void TickTree(wkWindow& window);
    void UpdateTooltip();
    std::shared_ptr<wkWindow> TooltipFor(const wkWindow* over);
    // In screen pixels.
    int32_t TooltipWidest(const wkWindow& tip) const;
    void FlushUnloads();
    void TakeOff(wkWindow& window);
    void DrawTree(wkIWindowPainter& painter, const wkWindow& window, bool top) const;
    static void DrawAlone(wkIWindowPainter& painter, const wkWindow& window);
    bool IsDrawnOnTop(const wkWindow& window) const;

    wkReactionRegistry& registry;
    const wkITimer* timer;
    wkIWindowPainter* painter = nullptr;
    std::function<std::string()> clipboard;
    WK_UI::Rect screen{0, 0, kReferenceWidth, kReferenceHeight};
    float scale = 1.0f;
    bool capture = true;

    std::vector<std::shared_ptr<wkWindow>> shown; // in the order they were shown
    std::vector<std::weak_ptr<wkWindow>> modals;  // innermost last
    // A layout's tooltip window and the width its layout gives it, the most that its text may take, in
    // layout units.
    struct TooltipWindow {
        std::weak_ptr<wkWindow> window;
        float widest = 0.0f;
    };
    std::weak_ptr<wkWindow> tooltipWindow;     // the one in use
    std::vector<TooltipWindow> tooltipWindows; // every layout's, in the order registered
    std::weak_ptr<wkWindow> hovered;
    std::weak_ptr<wkWindow> pressed;
    int32_t pressedButton = -1;
    std::weak_ptr<wkWindow> keyboard;
    std::weak_ptr<wkWindow> popup;
    std::weak_ptr<wkWindow> lastClick;
    uint32_t lastClickMs = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    std::deque<WK_UI::Message> posted;
    int32_t dispatchDepth = 0;
    std::vector<std::shared_ptr<wkWindow>> unloaded;
};
