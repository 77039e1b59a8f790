/*
 * Opens a store and builds a whole game around it that runs without a window: engine, UI, physics,
 * adverts and sound, then the scenes and classes that registerGame adds. Both constructors make
 * the engine first and end in addSystems, because the systems are built on the engine; the
 * destructor takes everything down the other way round.
 */
#include "platform/app/headless.h"

#include "platform/store/memory_store.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/browser_store.h"
#else
#include "platform/store/sqlite_store.h"
#endif

namespace fb {

std::unique_ptr<Store> openStore(const std::string& path, std::string* warning) {
    // A memory store leaves *warning as it was, so the caller has to hand in a string that starts
    // empty.
    if (path == ":memory:") return std::make_unique<MemoryStore>();
#ifdef __EMSCRIPTEN__
    return BrowserStore::open(path, warning);  // in the browser the path names the stored text
#else
    return SqliteStore::open(path, warning);
#endif
}

HeadlessGame::HeadlessGame(const HeadlessOptions& options, void (*registerGame)(Engine&, ClassRegistry&),
                           std::string* storeWarning)
    : m_options(options) {
    std::string warning;
    m_engine = std::make_unique<Engine>(openStore(options.storePath, &warning), options.seed);
    if (storeWarning) *storeWarning = warning;
    if (!warning.empty()) {
        m_engine->diagnostics().error(warning);
        m_engine->notifyPlayer(warning);
    }
    addSystems(registerGame);
}

HeadlessGame::HeadlessGame(std::unique_ptr<Store> store, const HeadlessOptions& options,
                           void (*registerGame)(Engine&, ClassRegistry&))
    : m_options(options) {
    m_engine = std::make_unique<Engine>(std::move(store), options.seed);
    addSystems(registerGame);
}

void HeadlessGame::addSystems(void (*registerGame)(Engine&, ClassRegistry&)) {
    m_ui = std::make_unique<UiSystem>(*m_engine);
    m_physics = std::make_unique<PhysicsSystem>(*m_engine);
    m_ads = std::make_unique<ads::AdNetwork>(*m_engine);
    m_audio = std::make_unique<AudioSystem>(*m_engine);
    // Runs last, so the game can count on all four systems; it may be null.
    if (registerGame) registerGame(*m_engine, m_classes);
}

HeadlessGame::~HeadlessGame() {
    m_engine->shutdown();
    m_engine->destroyAllObjects();  // objects go first, while the systems still exist
    // The reverse of the order in addSystems, with the engine last because each system was given a
    // reference to it.
    m_audio.reset();
    m_ads.reset();
    m_physics.reset();
    m_ui.reset();
    m_engine.reset();
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->runFrame(m_options.frameSeconds);
}

}  // namespace fb
