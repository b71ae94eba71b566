#pragma once
// The web page shell: runs a world on the browser's animation frames (Emscripten's main loop),
// drawing with WebGL2 into the page's canvas. Each frame (Frame(), the same steps as the desktop
// shell's): the canvas's drawing buffer follows its CSS size times the device's pixel ratio
// (capped, see WebShellOptions), the screen size is the portrait game's letterboxed rectangle of
// it (GameViewport.h), World::Frame runs and the browser shows the picture when the frame returns.
//
// Pointer: the canvas's touches (the first finger down is the primary pointer, PrimaryTouch.h)
// and its mouse, in CSS pixels scaled to drawing-buffer pixels from the game's bottom-left; the
// handlers prevent the browser's defaults, so a drag never scrolls, zooms or pulls to refresh.
// The page going hidden (visibilitychange) is the application's pause, which saves; visible
// again resumes; pagehide pauses (and so saves) too when the page is leaving while still shown.
// With each pause and resume the game-shown listener hears that the game is hidden or shown. No
// frames run while hidden. Log lines go to the browser console at their level.
//
// For tests and curious players the page gets `Module.squadDump()`, the dump source's JSON
// (null until the shell runs), `Module.squadElementCenter(name)`, where a button is, and
// `Module.squadAutopilot(on)`, the game playing itself (benchmarks play a fight that way).
// Run returns as soon as the loop is set up, since the page never returns to main: the world,
// the shell and everything they use must live for the rest of the page (the app keeps them).
// The first gesture listener hears the page's first mouse press or lifted finger (the events a
// browser accepts as the user's gesture), once and from inside that event: the moment a page may
// start its sound.
// A web host page (a game portal, through window.squadHost in the page) may pause the game for an
// ad break: that is the application's pause too (it saves, the sound stops, no frames run) and
// its resume comes back exactly where the game was; the host's mute goes to the mute listener.
// The page hears whether a level is being played after each frame that changed it
// (`Module.onPlayChanged(playing)`), from the playing source.
// Does not: read keys or the wheel, go full screen (the page's manifest does) or play sound.
// Web build only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/GameViewport.h"
#include "platform/shell/ApplicationFocus.h"
#include "platform/shell/PrimaryTouch.h"
#include "platform/shell/Shell.h"

namespace Engine {

class InputState;

namespace Render {
class Renderer;
class WebGlContext;
}  // namespace Render

struct WebShellOptions {
    std::string canvas = "#canvas";
    // Phones report up to 3 or 4 device pixels per CSS pixel; beyond 2 the fill rate costs
    // more than the eye sees on a screen held at arm's length.
    double maxPixelRatio = 2.0;
};

// Shows a plain message over the page instead of the game (no WebGL2, content that fails).
void ShowPageMessage(const std::string& text);
// The browser's preferred language tag ("en-US", "zh-CN"); empty when it names none.
std::string BrowserLanguageTag();
// The page's `lang`, which screen readers and the browser's fonts follow.
void SetPageLanguage(const std::string& language);

class WebShell final : public IShell {
public:
    static constexpr double kMaxFrameSeconds = 0.25;

    explicit WebShell(WebShellOptions options = {});
    ~WebShell() override;

    // Creates the WebGL2 context and the renderer, whose shaders then compile in the browser
    // while the caller goes on (loading the scene); Run does it when it was not done. Throws
    // std::runtime_error when the browser has no WebGL2.
    void PrepareDrawing();
    // Draws the first frame and starts the page's loop. Throws std::logic_error when the world
    // has no InputState and std::runtime_error when the browser has no WebGL2.
    int Run(World& world) override;
    void SetGameShownListener(std::function<void(bool isGameShown)> listener) {
        _gameShownListener = std::move(listener);
    }
    void SetFirstGestureListener(std::function<void()> listener) { _firstGestureListener = std::move(listener); }
    // A mouse press or a lifted finger: tells the first gesture listener, the first time.
    void Gesture();
    // What `Module.squadDump()` returns: JSON text, read when the page asks.
    void SetDumpSource(std::function<std::string()> source) { _dumpSource = std::move(source); }
    std::string Dump() const { return _dumpSource ? _dumpSource() : "{}"; }
    // What `Module.squadElementCenter(name)` asks: the centre of a shown UI element in pixels of
    // the game's rectangle from its bottom-left, or none; the page gets it as fractions.
    using ElementLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;
    void SetElementLocator(ElementLocator locator) { _elementLocator = std::move(locator); }
    // "[x,y]" as fractions of the game's rectangle, or "null".
    std::string ElementCenter(const std::string& name) const;
    // What `Module.squadAutopilot(on)` switches: a player of the game's own that acts before
    // every frame (`beforeFrame`, told the seconds the frame advances, so that it reacts and
    // moves in game time however slowly frames come); the switch answers whether there is one.
    void SetAutopilot(std::function<bool(bool on)> toggle, std::function<void(double seconds)> beforeFrame) {
        _autopilotToggle = std::move(toggle);
        _beforeFrame = std::move(beforeFrame);
    }
    bool Autopilot(bool on) { return _autopilotToggle && _autopilotToggle(on); }
    void SetHostMuteListener(std::function<void(bool muted)> listener) { _hostMuteListener = std::move(listener); }
    void SetPlayingSource(std::function<bool()> source) { _playingSource = std::move(source); }
    // What `Module.squadText(key)` answers: the text of that key in the language shown, for the
    // page's own cards, which show the game's texts; the key itself without a source.
    void SetTextSource(std::function<std::string(const std::string& key)> source) { _textSource = std::move(source); }
    std::string ShownText(const std::string& key) const { return _textSource ? _textSource(key) : key; }

    // One frame; false once the game asked to quit.
    bool Frame();
    // The page's state as the browser reports it.
    void VisibilityChanged(bool hidden);
    void PageHidden();
    void HostPaused(bool paused);
    void HostMuted(bool muted);
    void Pointer(const std::optional<PointerSample>& sample);
    PrimaryTouch& touch() { return _touch; }
    // CSS pixels of the canvas (from its top-left) as pixels of the game's rectangle.
    glm::vec2 CanvasToGame(glm::vec2 css) const;

private:
    // Pauses or resumes the application when being hidden or the host's pause changed it.
    void UpdatePause();
    void TellPlaying();

    WebShellOptions _options;
    std::unique_ptr<Render::WebGlContext> _context;
    std::unique_ptr<Render::Renderer> _renderer;
    World* _world = nullptr;       // the page's world, observed from Run on
    InputState* _input = nullptr;  // its input system
    PrimaryTouch _touch;
    ApplicationFocus _focus;
    std::function<void(bool isGameShown)> _gameShownListener;
    std::function<std::string()> _dumpSource;
    std::function<std::string(const std::string&)> _textSource;
    std::function<void()> _firstGestureListener;
    ElementLocator _elementLocator;
    std::function<bool(bool on)> _autopilotToggle;
    std::function<void(double seconds)> _beforeFrame;
    std::function<void(bool muted)> _hostMuteListener;
    std::function<bool()> _playingSource;
    glm::vec2 _cssSize{0.0f};
    glm::ivec2 _framebuffer{0};
    ViewportRect _viewport;
    double _lastFrameTime = -1.0;
    bool _hidden = false;
    bool _hostPaused = false;
    bool _playing = false;
    bool _firstFrameShown = false;
};

}  // namespace Engine
