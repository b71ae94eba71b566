#include "platform/shell/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/WebGlContext.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

WebShell* running = nullptr;  // the page's shell, for the page's calls into it
std::string lastDump;         // the last answer to the page, kept until its next call

// clang-format off
EM_JS(void, squad_show_message, (const char* text), {
    const box = document.getElementById("message");
    if (box) {
        box.textContent = UTF8ToString(text);
        box.hidden = false;
    }
});

// The browser's language tag ("en-US") into the caller's buffer, cut short to fit it.
EM_JS(void, squad_browser_language, (char* buffer, int size), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    stringToUTF8(tag, buffer, size);
});

// The page's cards of its own follow too (page.js, onLanguageChanged).
EM_JS(void, squad_set_page_language, (const char* language), {
    document.documentElement.lang = UTF8ToString(language);
    document.documentElement.dataset.gameLanguage = UTF8ToString(language);
    if (Module["onLanguageChanged"]) {
        Module["onLanguageChanged"]();
    }
});

EM_JS(void, squad_frame_shown, (), {
    if (Module["onFirstFrame"]) {
        Module["onFirstFrame"]();
    }
});

EM_JS(void, squad_playing_changed, (int playing), {
    if (Module["onPlayChanged"]) {
        Module["onPlayChanged"](playing != 0);
    }
});

// Emscripten's HTML5 API has no pagehide; the handler calls back into the shell.
EM_JS(void, squad_listen_pagehide, (), {
    window.addEventListener("pagehide", function() { Module["_squad_page_hidden"](); });
});
// clang-format on

void ToConsole(LogLevel level, std::string_view line) {
    const int flags = EM_LOG_CONSOLE | (level == LogLevel::Error     ? EM_LOG_ERROR
                                        : level == LogLevel::Warning ? EM_LOG_WARN
                                                                     : EM_LOG_INFO);
    emscripten_log(flags, "%.*s", static_cast<int>(line.size()), line.data());
}

void Tick(void* shell) {
    if (!static_cast<WebShell*>(shell)->Frame()) {
        emscripten_cancel_main_loop();
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebShell& shell = *static_cast<WebShell*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        const glm::vec2 at = shell.CanvasToGame({static_cast<float>(point.targetX), static_cast<float>(point.targetY)});
        const long id = point.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                shell.Pointer(shell.touch().TouchStart(id, at));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                shell.Pointer(shell.touch().TouchMove(id, at));
                break;
            default:  // end and cancel
                shell.Pointer(shell.touch().TouchEnd(id, at));
                if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                    shell.Gesture();
                }
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming, pull to refresh or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    WebShell& shell = *static_cast<WebShell*>(data);
    const glm::vec2 at = shell.CanvasToGame({static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        shell.Pointer(shell.touch().MouseMove(at));
    } else if (event->button == 0) {
        shell.Pointer(shell.touch().MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at));
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            shell.Gesture();
        }
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebShell*>(data)->VisibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void ShowPageMessage(const std::string& text) {
    squad_show_message(text.c_str());
}

std::string BrowserLanguageTag() {
    std::array<char, 64> tag{};  // tags are short ("zh-Hant-TW"); a longer one only loses its tail
    squad_browser_language(tag.data(), static_cast<int>(tag.size()));
    return tag.data();
}

void SetPageLanguage(const std::string& language) {
    squad_set_page_language(language.c_str());
}

WebShell::WebShell(WebShellOptions options) : _options(std::move(options)) {}

WebShell::~WebShell() {
    if (running == this) {
        running = nullptr;
    }
}

std::string WebShell::ElementCenter(const std::string& name) const {
    const std::optional<glm::vec2> centre = _elementLocator ? _elementLocator(name) : std::nullopt;
    if (!centre || _viewport.size.x <= 0 || _viewport.size.y <= 0) {
        return "null";
    }
    const glm::vec2 fraction = *centre / glm::vec2(_viewport.size);
    return "[" + FormatFloat(fraction.x) + "," + FormatFloat(fraction.y) + "]";
}

glm::vec2 WebShell::CanvasToGame(glm::vec2 css) const {
    if (_cssSize.x <= 0.0f || _cssSize.y <= 0.0f) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 scale = glm::vec2(_framebuffer) / _cssSize;
    const glm::vec2 fromBottomLeft(css.x * scale.x, static_cast<float>(_framebuffer.y) - css.y * scale.y);
    return ToViewport(fromBottomLeft, _viewport);
}

void WebShell::Pointer(const std::optional<PointerSample>& sample) {
    if (sample && _input != nullptr) {
        _input->SetPointer(sample->pressed, sample->position.x, sample->position.y);
    }
}

void WebShell::Gesture() {
    if (_firstGestureListener) {
        const std::function<void()> listener = std::move(_firstGestureListener);
        _firstGestureListener = nullptr;
        listener();
    }
}

void WebShell::UpdatePause() {
    if (_world == nullptr) {
        return;
    }
    if (const std::optional<bool> paused = _focus.Update(_hidden || _hostPaused, true)) {
        _world->SendApplicationPause(*paused);
        if (_gameShownListener) {
            _gameShownListener(!*paused);
        }
    }
}

void WebShell::VisibilityChanged(bool hidden) {
    _hidden = hidden;
    UpdatePause();
}

void WebShell::PageHidden() {
    _hidden = true;
    UpdatePause();  // saves, unless the page already went hidden and saved then
}

void WebShell::HostPaused(bool paused) {
    _hostPaused = paused;
    UpdatePause();
}

void WebShell::HostMuted(bool muted) {
    if (_hostMuteListener) {
        _hostMuteListener(muted);
    }
}

void WebShell::TellPlaying() {
    const bool playing = _playingSource && _playingSource();
    if (playing != _playing) {
        _playing = playing;
        squad_playing_changed(playing ? 1 : 0);
    }
}

bool WebShell::Frame() {
    if (_world == nullptr || _world->quitRequested()) {
        return false;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (_hidden || _hostPaused) {
        _lastFrameTime = now;  // the game stands still while it is hidden or the host paused it
        return true;
    }
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, _options.maxPixelRatio);
    const glm::ivec2 size(static_cast<int>(std::lround(cssWidth * ratio)),
                          static_cast<int>(std::lround(cssHeight * ratio)));
    if (size.x <= 0 || size.y <= 0) {
        _lastFrameTime = now;
        return true;
    }
    _context->Resize(size);
    _cssSize = glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    _framebuffer = size;
    _viewport = LetterboxViewport(size);
    _input->SetScreenSize(_viewport.size.x, _viewport.size.y);
    Render::RenderSystem::Of(*_world).SetViewport(size, _viewport);

    const double elapsed = _lastFrameTime < 0.0 ? 1.0 / 60.0 : now - _lastFrameTime;
    const double step = std::clamp(elapsed, 0.0, kMaxFrameSeconds);
    _lastFrameTime = now;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (_beforeFrame) {
        _beforeFrame(step);
    }
    _world->Frame(step);
    if (!_firstFrameShown) {
        _firstFrameShown = true;
        squad_frame_shown();
    }
    TellPlaying();
    return !_world->quitRequested();
}

void WebShell::PrepareDrawing() {
    if (_renderer != nullptr) {
        return;
    }
    _context = std::make_unique<Render::WebGlContext>(_options.canvas);
    _renderer = std::make_unique<Render::Renderer>();
}

int WebShell::Run(World& world) {
    _input = world.System<InputState>();
    if (_input == nullptr) {
        throw std::logic_error("WebShell: the world has no InputState (Engine::AddEngineSystems adds it)");
    }
    Log::SetSink(ToConsole);
    PrepareDrawing();
    Render::RenderSystem::Of(world).Attach(_renderer.get());
    _world = &world;
    running = this;

    const char* canvas = _options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    squad_listen_pagehide();

    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
        VisibilityChanged(true);
    }
    // The first frame now, not at the next animation frame: the browser shows it with the page's
    // next paint either way.
    if (!Frame()) {
        return 0;
    }
    emscripten_set_main_loop_arg(Tick, this, 0, EM_FALSE);
    return 0;
}

}  // namespace Engine

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* squad_dump() {
    Engine::lastDump = Engine::running != nullptr ? Engine::running->Dump() : "null";
    return Engine::lastDump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* squad_element_center(const char* name) {
    Engine::lastDump = Engine::running != nullptr ? Engine::running->ElementCenter(name) : "null";
    return Engine::lastDump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* squad_text(const char* key) {
    Engine::lastDump = Engine::running != nullptr ? Engine::running->ShownText(key) : std::string(key);
    return Engine::lastDump.c_str();
}

EMSCRIPTEN_KEEPALIVE int squad_autopilot(int on) {
    return Engine::running != nullptr && Engine::running->Autopilot(on != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void squad_host_pause(int paused) {
    if (Engine::running != nullptr) {
        Engine::running->HostPaused(paused != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void squad_host_mute(int muted) {
    if (Engine::running != nullptr) {
        Engine::running->HostMuted(muted != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void squad_page_hidden() {
    if (Engine::running != nullptr) {
        Engine::running->PageHidden();
    }
}
}
