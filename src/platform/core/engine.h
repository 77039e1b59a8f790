#pragma once
// The engine: scene objects, their components, the frame loop, time, scenes, routines,
// random draws, the log, the diagnostic output and the store.
//
// One frame (runFrame), in this order:
//  1. the frame counter goes up by one (the first frame of the process is frame 1);
//  2. queued platform events are delivered: input to the UI, posted callbacks (adverts);
//  3. start runs for every behaviour that has not started yet;
//  4. fixed steps: the accumulator gains the frame's delta time; while it holds at least
//     0.02 s: start any behaviour created since, call every fixed-step entry point, step
//     the physics, deliver the contacts that began, take 0.02 s off;
//  5. start any behaviour created since, then every frame entry point;
//  6. routines whose wait has run out resume;
//  7. drawing, when there is a display;
//  8. end of frame: due removals, then a requested scene load, then the store commits.
// Delta time = min(real frame time, 1/3 s) × time scale. At time scale 0 there are no
// fixed steps and delta time is 0, but frames keep coming and frame entry points run.
// Calls within one phase run in creation order. Objects created or removed inside an
// entry point take effect at the moments above, never in the middle of a list being walked.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object_ref.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace fb {

// The services of the folders above the core, known here by name only.
class PhysicsSystem;
class AudioOut;
class PictureKeeper;
namespace ads {
class AdNetwork;
}

/// Everything the engine keeps of one scene object.
struct ObjectData {
    std::string name;
    std::string tag = "Untagged";  ///< changed through ObjectRef::setTag, so that searches by tag see it
    bool activeSelf = true;
    /// activeSelf of this object and of every parent up the tree, kept up to date as they change
    /// (a creature's checks each step would otherwise walk its parents).
    bool activeInTree = true;
    bool survivesLoads = false;
    bool removalPending = false;
    double removeAt = 0;
    ObjectRef self;
    ObjectRef parent;
    std::vector<ObjectRef> children;
    Transform transform;
    std::vector<ComponentRecord*> components;
    /// Each component's type, in the same order: a look-up by type reads only these, not every
    /// record it passes.
    std::vector<TypeId> componentTypes;
};

/// A template being copied (Engine::instantiate): which of the copy's objects stands for each
/// of the template's.
class TemplateCopy {
public:
    explicit TemplateCopy(const std::unordered_map<std::uint64_t, ObjectRef>& copies) : m_copies(copies) {}
    /// The copy's object for an object of the template; any other handle as it is.
    ObjectRef of(ObjectRef ref) const;
    void remap(ObjectRef& ref) const { ref = of(ref); }
    template <class T>
    void remap(Ref<T>& ref) const {
        ref = Ref<T>(of(ref.object()));
    }
    template <class H>
    void remap(std::vector<H>& refs) const {
        for (H& r : refs) remap(r);
    }
    /// The key an object of the template is found by.
    static std::uint64_t key(ObjectRef ref) { return (std::uint64_t(ref.index()) << 32) | ref.generation(); }

private:
    const std::unordered_map<std::uint64_t, ObjectRef>& m_copies;
};

struct Time {
    std::uint64_t frame = 0;  ///< frames run so far; the current frame's number during a frame
    double now = 0;           ///< game time since start: the sum of scaled delta times
    float delta = 0;          ///< this frame's scaled delta time
    float unscaledDelta = 0;  ///< this frame's capped real frame time
    float timeScale = 1;      ///< global time scale (the game uses 0 and 1)
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 1.f / 3.f;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

/// Engine services that sit beside the behaviours: the UI, the physics, the renderer.
/// Each is called at its moment of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Phase 2: deliver queued platform input.
    virtual void deliverEvents() {}
    /// Phase 4, inside each fixed step, after the fixed-step entry points.
    virtual void fixedStep(float dt) { (void)dt; }
    /// Phase 7.
    virtual void draw() {}
    /// Before the objects of a scene go at a scene load.
    virtual void sceneUnloading() {}
};

/// The live component records of one type, read in place from the engine's list, in creation
/// order. The list is walked by position up to its length when the walk began: a component
/// added during the walk (which may move the list) is not met, and one gone meanwhile is skipped.
class RecordRange {
public:
    class Iterator {
    public:
        ComponentRecord* operator*() const { return (*m_list)[m_at]; }
        Iterator& operator++() {
            ++m_at;
            skipGone();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        friend class RecordRange;
        Iterator(const std::vector<ComponentRecord*>* list, std::size_t at, std::size_t end)
            : m_list(list), m_at(at), m_end(end) {}
        void skipGone() {
            while (m_at < m_end && (*m_list)[m_at]->dead) ++m_at;
        }
        const std::vector<ComponentRecord*>* m_list;
        std::size_t m_at, m_end;
    };

    explicit RecordRange(const std::vector<ComponentRecord*>* list)
        : m_list(list), m_end(list ? list->size() : 0) {}
    Iterator begin() const {
        Iterator it(m_list, 0, m_end);
        it.skipGone();
        return it;
    }
    Iterator end() const { return Iterator(m_list, m_end, m_end); }

private:
    const std::vector<ComponentRecord*>* m_list;
    std::size_t m_end;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    /// Makes this engine the current one (there is one per process at a time).
    explicit Engine(std::unique_ptr<Store> store, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine. Must only be called while one exists.
    static Engine& current();
    /// True while an engine exists.
    static bool exists();

    // ---- objects ----
    /// A new active object at the origin, a child of parent (or at the root).
    ObjectRef createObject(std::string_view name, ObjectRef parent = {});
    /// Adds a component of type T, built from args, and returns it. Its created step runs at once
    /// if the object is active (or when the scene being built is complete).
    template <class T, class... Args>
    T& add(ObjectRef object, Args&&... args) {
        ComponentRecord* r = RecordedComponent<T>::make(std::forward<Args>(args)...);
        r->ops = componentOps<T>();
        T* p = static_cast<T*>(r->ptr);
        attach(object, r);
        return *p;
    }
    /// Copies a template (an inactive object, or any object) with its children and every
    /// component's fields; the copy keeps the name, tag, world position and rotation, sits
    /// at the root, and is active. Handles in the fields named by remapOnCopy point at the
    /// copy's own objects where they pointed into the template; any other handle is copied as it is.
    ObjectRef instantiate(ObjectRef original);
    /// Names the fields of T (ObjectRef, Ref or vectors of them) that may point into the
    /// template T sits in: in a copy of the template they point at the copy's own objects, and
    /// at what they pointed before when that is outside the template. Fields not named are
    /// copied as they are.
    template <class T, class... F>
    void remapOnCopy(F T::*... fields) {
        m_copyRemaps[typeId<T>()] = [fields...](void* component, const TemplateCopy& copy) {
            (copy.remap(static_cast<T*>(component)->*fields), ...);
        };
    }
    /// Removes the object and its children at the end of the frame in which afterSeconds of
    /// game time have passed (0: the end of this frame). Until then the object keeps running.
    void remove(ObjectRef object, double afterSeconds = 0);
    /// Moves object under parent (or to the root), keeping its local transform values.
    void setParent(ObjectRef object, ObjectRef parent);
    /// Marks a root object to survive scene loads.
    void keepAcrossLoads(ObjectRef object);
    /// The first active object named name, in creation order, or none.
    ObjectRef find(std::string_view name) const;
    /// Gives the object a tag (nothing once it has gone).
    void setTag(ObjectRef object, std::string tag);
    /// The first active object tagged tag, in creation order, or none.
    ObjectRef findWithTag(std::string_view tag) const;
    /// Every active object tagged tag, in creation order.
    std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
    /// Every live object (active or not), in creation order. Valid until the next engine call.
    const std::vector<ObjectRef>& objects() const { return m_order; }
    /// The first component of type T on an active object, in creation order, or nullptr.
    template <class T>
    T* findComponent() const {
        return static_cast<T*>(findComponent(typeId<T>()));
    }
    void* findComponent(TypeId type) const;
    /// Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (void* p : findComponents(typeId<T>())) out.push_back(static_cast<T*>(p));
        return out;
    }
    std::vector<void*> findComponents(TypeId type) const;
    /// Every live component of a type, active or not (for engine systems), read in place: no
    /// copy is made (the drawer walks the sprites every frame). Valid until the end of the frame.
    RecordRange recordsOf(TypeId type) const;

    /// The data behind a handle, or nullptr when it is gone.
    ObjectData* resolve(ObjectRef ref) const;
    bool activeInHierarchy(const ObjectData& d) const { return d.activeInTree; }
    void setActive(ObjectRef object, bool active);

    // ---- behaviours ----
    /// Delivers a contact to every behaviour of self that has the matching entry point.
    void deliverContact(ObjectRef self, ObjectRef other, bool trigger);
    /// Runs a routine owned by owner: at once up to its first wait, then resumed by the frame loop.
    void startRoutine(ObjectRef owner, Routine routine);

    // ---- time ----
    const Time& time() const { return m_time; }
    /// The delta time to use now: 0.02 inside a fixed step, else the frame's scaled delta.
    float deltaTime() const { return m_inFixedStep ? Time::kFixedDelta : m_time.delta; }
    /// Sets the global time scale (negative values count as 0).
    void setTimeScale(float scale) { m_time.timeScale = scale < 0 ? 0 : scale; }
    float timeScale() const { return m_time.timeScale; }
    std::uint64_t frameCount() const { return m_time.frame; }
    double now() const { return m_time.now; }

    // ---- scenes ----
    /// Registers a scene that loadScene can build by name.
    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    /// True when a scene of that name is registered.
    bool hasScene(std::string_view name) const;
    /// Names of the registered scenes, by build index.
    std::vector<std::string> sceneNames() const;
    /// Asks for the scene to be loaded at the end of this frame. Unknown names are named on the
    /// diagnostic output and ignored.
    void loadScene(std::string_view name);
    /// True when a scene load has been asked for and will happen at the end of this frame.
    bool sceneLoadPending() const { return m_sceneRequested; }
    /// Loads the scene at once (app start, tests): the old scene's objects go, the new scene is built.
    /// Returns false (and changes nothing) for an unknown name.
    bool loadSceneNow(std::string_view name);
    const SceneInfo& activeScene() const { return m_scene; }

    // ---- the frame ----
    /// Runs one frame of the given real duration in seconds.
    void runFrame(float realSeconds);
    /// Ends the run: the store's last commit (which may wait a moment for a lock). Only the first
    /// call commits; when that fails, the diagnostic output says the last changes were lost.
    void shutdown();
    /// Whether the last commit, as shutdown() made it, failed: what changed since the last frame
    /// that saved is lost (the program's exit code says so).
    bool lastChangesLost() const { return m_lastChangesLost; }
    /// Removes every object at once, survivors included (before the systems go at exit).
    void destroyAllObjects();
    /// Queues a callback to run on the main thread in phase 2 of the next frame. Thread-safe.
    void post(std::function<void()> callback);

    // ---- services ----
    // Every service a behaviour may use is reached from here. Random draws, the log, the
    // diagnostic output, the store and the input belong to the engine. The physics, the
    // advertising network, the sound output and the picture cache belong to the folders above
    // the core: each puts itself in as it starts and takes itself out as it goes, so a bare
    // engine (a test's) has none of them.
    Random& random() { return m_random; }
    /// The game's log: only what the game's own rules write there. The engine and the platform
    /// write nothing to it; what they say goes to diagnostics().
    Log& log() { return m_log; }
    /// The process's diagnostic output, apart from the game's log: what the engine and the
    /// platform have to say about themselves (a save found damaged or holding odd values, a
    /// picture missing, a settings file it can't use, the window losing the focus), for whoever
    /// runs the program. Its lines are kept for readers, as the log's are, and go to standard
    /// error as they are written (the page's console in the browser) while the sink is left so.
    Log& diagnostics() { return m_diagnostics; }
    Store& store() { return *m_store; }
    Input& input() { return m_input; }
    /// Keeps a sentence the player must be told (a save that could not be read), for the first
    /// screen that can show it.
    void notifyPlayer(std::string sentence) { m_playerNotices.push_back(std::move(sentence)); }
    /// The sentences kept for the player, oldest first; handed over once.
    std::vector<std::string> takePlayerNotices() { return std::exchange(m_playerNotices, {}); }
    /// Why the last commit of the store failed, or None when it succeeded (or none has run yet).
    SaveTrouble saveTrouble() const { return m_saveTrouble; }
    /// The physics of this engine's scenes, or nullptr.
    PhysicsSystem* physics() const { return m_physics; }
    /// The advertising network, or nullptr.
    ads::AdNetwork* ads() const { return m_ads; }
    /// The sound output installed for this engine (the desktop's device), or nullptr: sources
    /// then play to the headless recorder (audioOut() in platform/audio picks the one in use).
    AudioOut* audio() const { return m_audio; }
    /// Where pictures drawn once are kept for the next start, or nullptr: none are kept.
    PictureKeeper* pictures() const { return m_pictures; }
    void setPhysics(PhysicsSystem* physics) { m_physics = physics; }
    void setAds(ads::AdNetwork* network) { m_ads = network; }
    void setAudio(AudioOut* out) { m_audio = out; }
    void setPictures(PictureKeeper* keeper) { m_pictures = keeper; }
    /// Adds a system; the engine does not own it, and it must outlive the engine's use of it.
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

private:
    using Slot = ObjectSlot;
    struct RunningRoutine {
        ObjectRef owner;
        Routine::Handle handle;
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    /// Whether the object lives and is active in the tree, read from its slot alone.
    bool activeNow(ObjectRef ref) const {
        const std::uint32_t i = ref.index();
        if (i == 0 || i >= m_slots.size()) return false;
        const Slot& s = m_slots[i];
        return s.generation == ref.generation() && s.activeInTree;
    }
    /// Hands the object table to the handles (after it grew).
    void publishSlots();
    /// Puts a new record (its ptr and ops set) on the object, or frees it and throws when the
    /// object has gone.
    void attach(ObjectRef object, ComponentRecord* r);
    void addRecord(ObjectData& d, ComponentRecord* r);
    void runCreated(ComponentRecord& r);
    void activateSubtree(ObjectData& d);
    /// Works out activeInTree again for d and everything under it (after d's activeSelf or
    /// parent changed).
    void refreshActiveInTree(ObjectData& d);
    void runStarts();
    void destroyNow(ObjectRef object);
    void compact();
    void processRemovals();
    void performSceneLoad(const SceneEntry& scene);
    void runRoutines();
    void flushCreatedQueue();
    ObjectRef copyTree(ObjectData& source, ObjectRef parent,
                       std::unordered_map<std::uint64_t, ObjectRef>& map,
                       std::vector<std::pair<ObjectData*, ObjectData*>>& pairs);
    const SceneEntry* sceneEntry(std::string_view name) const;
    void commitStore();

    std::unique_ptr<Store> m_store;
    std::vector<std::string> m_playerNotices;
    SaveTrouble m_saveTrouble = SaveTrouble::None;
    bool m_shutDown = false;
    bool m_lastChangesLost = false;
    Random m_random;
    Log m_log;
    Log m_diagnostics;
    Input m_input;
    PhysicsSystem* m_physics = nullptr;
    ads::AdNetwork* m_ads = nullptr;
    AudioOut* m_audio = nullptr;
    PictureKeeper* m_pictures = nullptr;
    Time m_time;
    double m_accumulator = 0;
    bool m_inFixedStep = false;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<ObjectRef> m_order;
    std::uint64_t m_nextSequence = 1;

    std::unordered_map<TypeId, std::vector<ComponentRecord*>> m_byType;
    /// For each type with fields named by remapOnCopy: points them at a template copy's objects.
    std::unordered_map<TypeId, std::function<void(void*, const TemplateCopy&)>> m_copyRemaps;
    std::vector<ComponentRecord*> m_unstarted;
    std::vector<ComponentRecord*> m_frameList;
    std::vector<ComponentRecord*> m_fixedList;
    std::vector<ComponentRecord*> m_dead;
    int m_batchDepth = 0;
    std::vector<ComponentRecord*> m_createdQueue;
    bool m_needsCompact = false;

    std::vector<ObjectRef> m_pendingRemovals;
    std::vector<RunningRoutine> m_routines;
    std::vector<SceneEntry> m_scenes;
    SceneInfo m_scene;
    std::string m_pendingScene;
    bool m_sceneRequested = false;

    /// Counts the changes a search by tag can see: objects made, removed, switched, moved or tagged.
    std::uint64_t m_changes = 0;
    /// The last searches by tag, each valid while m_changes stays what it was then.
    struct TagFind {
        std::string tag;
        std::uint64_t at = 0;
        ObjectRef found;
    };
    static constexpr std::size_t kKeptTagFinds = 8;
    mutable std::vector<TagFind> m_tagFinds;

    std::vector<EngineSystem*> m_systems;
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;
};

/// The current engine.
inline Engine& engine() { return Engine::current(); }

}  // namespace fb
