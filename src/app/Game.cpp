#include "app/Game.h"

#include "app/DataFolder.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/SessionRecorder.h"
#include "app/SdlUrlOpener.h"
#include "app/SdlWindow.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translator.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/picking/WorldPointer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Links.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/GameContentLoad.h"
#include "scenes/StoredSettings.h"

namespace trelm {
namespace {

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

// The compiled catalogues: beside an installed binary (PREFIX/share/locale), else the build's.
std::string catalogueFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "locale";
        if (std::filesystem::exists(installed / "de" / "LC_MESSAGES" / (std::string(Translator::kDomain) + ".mo"), ec))
            return installed.string();
    }
    return TRELM_BUILD_LOCALE_DIR;
}

}

Game::Game(const Options& options, bool inMemoryStore)
    : engine_(std::make_unique<Engine>()), frameTime_(options.frameTime), mouseTouch_(options.mouseTouch),
      seed_(options.seed) {
    engine_->random().setSeed(options.seed);
    // The levels and enemies first: a bad data file stops here, before any scene is built.
    useGameContent(*engine_, dataFolder(options.contentDir));
    Translator& translator = engine_->service<Translator>();
    translator.setFolder(catalogueFolder());
    translator.setSystemLanguage(
        languages::forEnvironment(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG")));
    if (!inMemoryStore) {
        const std::filesystem::path folder =
            options.dataDir.empty() ? SettingsStore::defaultFolder() : std::filesystem::path(options.dataDir);
        engine_->service<StoreService>().setStore(SettingsStore::open(folder / "settings.db", engine_->log()));
    }
    // Each system runs at its declared place in the frame, whatever order they are made in.
    engine_->service<Input>();
    UiSystem& ui = engine_->service<UiSystem>();
    Renderer& renderer = engine_->service<Renderer>();
    engine_->service<Audio>();
    engine_->service<PhysicsWorld>();
    engine_->service<Tweens>();
    // Joins after the UI at the same place, so the UI has first claim on every press.
    engine_->service<WorldPointer>();
    renderer.setOverlaySource([&ui, items = std::vector<UiDrawItem>()](std::vector<OverlayItem>& out) mutable {
        items.clear();
        ui.buildDrawList(items);
        for (const UiDrawItem& i : items) out.push_back({i.item, i.texture});
    });
    engine_->setBuildList(withStoredSettings(buildList()));
    if (options.safeArea) setSafeArea(*options.safeArea);
    // Analytics keeps its file beside the settings store; a store in memory keeps none.
    engine_->service<Analytics>().setFolder(engine_->service<StoreService>().store().file().parent_path());
}

Game::~Game() {
    if (recorder_) {
        std::string error;
        if (!finishRecording(error)) engine_->log().error("recording: " + error);
    }
    // Everything is removed and the store saved before the window and its context go.
    engine_->shutdown();
    engine_.reset();
    window_.reset();
    if (ownEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Game::openDisplay(RunMode mode, std::string& error) {
    Renderer& renderer = engine_->service<Renderer>();
    if (mode == RunMode::Offscreen) {
        auto backend = GlBackend::offscreen(1280, 720, error);
        if (!backend) return false;
        renderer.setBackend(std::move(backend));
        showHouseAds();
        return true;
    }
    if (mode == RunMode::Window) {
        window_ = SdlWindow::open("Trelm", 1280, 720, error, engine_->log());
        if (!window_) return false;
        SdlWindow* w = window_.get();
        w->setMouseTouch(mouseTouch_);
        auto backend = GlBackend::window([w] { w->swap(); }, [w](int& width, int& height) { w->drawableSize(width, height); },
                                         error);
        if (!backend) return false;
        renderer.setBackend(std::move(backend));
        engine_->service<Audio>().openDevice();
        showHouseAds();
        // Only a player at a window opens pages; offscreen and headless runs just record them.
        engine_->service<Links>().setOpener([log = LogTarget(engine_->log())](const std::string& url) { return openUrlWithSdl(url, log); });
    }
    return true;
}

void Game::showHouseAds() {
    engine_->service<Ads>().setProvider(std::make_unique<HouseAds>(*engine_, HouseAds::Drawing::On));
}

bool Game::resize(int width, int height, std::string& error) {
    if (window_) {
        window_->resize(width, height);
        // The window manager may hand out another size; the next frame lays out for what came.
        return true;
    }
    if (!engine_->service<Renderer>().backend().resize(width, height)) {
        error = "this backend cannot draw at " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    return true;
}

void Game::setSafeArea(const ScreenInsets& insets) { engine_->service<UiSystem>().setSimulatedInsets(insets); }
bool Game::record(const std::string& file, const std::string& playing, std::string& error) {
    recorder_ = SessionRecorder::open(file, playing, error);
    if (!recorder_) return false;
    SessionRecorder* r = recorder_.get();
    engine_->service<Input>().setFeedWatcher([r](const InputFeed& f) { r->fed(f); });
    lifecycle_.setWatcher([r](std::string_view line) { r->app(line); });
    return true;
}

bool Game::finishRecording(std::string& error) {
    if (!recorder_) return true;
    engine_->service<Input>().setFeedWatcher({});
    lifecycle_.setWatcher({});
    const bool whole = recorder_->finish(*engine_, error);
    if (whole) engine_->log().info("recording: " + std::to_string(recorder_->frames()) + " frames in " + recorder_->file());
    recorder_.reset();
    return whole;
}

void Game::setFocused(bool focused) { lifecycle_.setFocused(*engine_, focused); }

void Game::start(int scene) {
    started_ = true;
    if (recorder_) {
        // The replay seeds here too, so whatever drew numbers before the start cannot tell them apart.
        engine_->random().setSeed(seed_);
        recorder_->begin(*engine_, seed_, frameTime_, scene);
    }
    engine_->loadSceneNow(scene);
}

void Game::pumpEvents() {
    if (window_) {
        if (!window_->pump(*engine_, lifecycle_)) closed_ = true;
        return;
    }
    if (!ownEvents_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (AppLifecycle::Event event; AppLifecycle::fromSdl(e.type, event)) lifecycle_.handle(*engine_, event);
}

bool Game::pushLifecycle(std::string_view word, std::string& error) {
    std::uint32_t types[2] = {0, 0};
    int count = 0;
    AppLifecycle::sdlTypes(word, types, count);
    if (count == 0) {
        error = "no lifecycle event '" + std::string(word) + "'";
        return false;
    }
    // Offscreen and headless runs have no window, so only the event queue is started.
    if (!window_ && !ownEvents_) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL's event queue cannot start: ") + SDL_GetError();
            return false;
        }
        ownEvents_ = true;
    }
    for (int i = 0; i < count; ++i) {
        SDL_Event e{};
        e.type = types[i];
        if (SDL_PushEvent(&e) < 0) {
            error = std::string("SDL refused the event: ") + SDL_GetError();
            return false;
        }
    }
    pumpEvents();
    return true;
}

void Game::frame(double seconds) {
    pumpEvents();
    // The UI lays itself out for the size being drawn (the reference size when headless).
    RenderBackend& b = engine_->service<Renderer>().backend();
    const Vec2 screen(static_cast<float>(b.width()), static_cast<float>(b.height()));
    engine_->service<UiSystem>().setScreenSize(screen);
    // Only a window's display can say how dense it is; elsewhere the controls size for a phone.
    engine_->service<UiSystem>().setPixelsPerInch(window_ ? window_->pixelsPerInch() : 0.0f);
    if (recorder_) recorder_->frame(*engine_, seconds, screen);
    engine_->runFrame(seconds);
}

}
