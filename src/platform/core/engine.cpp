/*
 * Keeps scene objects in a table of slots and runs their components through a frame loop. A handle
 * holds a slot index and a generation, and resolve turns the pair into live data or nullptr.
 * Components are reached through records, which also sit in lists by type, by start, by frame step
 * and by fixed step, so runFrame can walk them without visiting objects. Destruction frees an
 * object's data and components at once but leaves the records marked dead until compact takes them
 * off those lists and releases them. Scene building and template copying raise a batch depth that
 * holds created steps back until everything is attached.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace fb {

namespace {
// Set by the constructor and cleared by the destructor; handles reach the engine's setters through
// it.
Engine* g_current = nullptr;
// Returned by reference for a handle whose object has gone, so the caller's reference never points
// at a temporary.
const std::string kEmpty;
}  // namespace

// ---------------------------------------------------------------- handles

ObjectRef TemplateCopy::of(ObjectRef ref) const {
    if (!ref.index()) return ref;
    auto it = m_copies.find(key(ref));
    return it == m_copies.end() ? ref : it->second;
}

// Handles without a live object all compare equal, whatever they once pointed at, so a handle to a
// removed object equals an empty one. A live handle never equals a dead one.
bool ObjectRef::operator==(const ObjectRef& o) const {
    bool a = alive(), b = o.alive();
    if (!a || !b) return a == b;
    return m_index == o.m_index && m_generation == o.m_generation;
}

const std::string& ObjectRef::name() const {
    ObjectData* d = data();
    return d ? d->name : kEmpty;
}

const std::string& ObjectRef::tag() const {
    ObjectData* d = data();
    return d ? d->tag : kEmpty;
}

void ObjectRef::setName(std::string name) const {
    if (ObjectData* d = data()) d->name = std::move(name);
}

void ObjectRef::setTag(std::string tag) const {
    // Goes through the engine rather than writing the field, because the engine must also count
    // the change or findWithTag would go on giving its kept answer.
    if (alive()) g_current->setTag(*this, std::move(tag));
}

void ObjectRef::setActive(bool active) const {
    if (alive()) g_current->setActive(*this, active);
}

bool ObjectRef::activeSelf() const {
    ObjectData* d = data();
    return d && d->activeSelf;
}

bool ObjectRef::activeInHierarchy() const {
    // Reads the published slot table without touching the object's data. After the engine goes the
    // published count is 0, so every handle then reads as inactive.
    if (m_index == 0 || m_index >= detail::g_objectSlotCount) return false;
    const ObjectSlot& s = detail::g_objectSlots[m_index];
    return s.generation == m_generation && s.activeInTree;
}

Transform& ObjectRef::transform() const {
    ObjectData* d = data();
    if (!d) throw std::logic_error("transform of an object that has gone");
    return d->transform;
}

ObjectRef ObjectRef::parent() const {
    ObjectData* d = data();
    return d ? d->parent : ObjectRef{};
}

void* ObjectRef::getComponent(TypeId type) const {
    ObjectData* d = data();
    if (!d) return nullptr;
    const std::size_t n = d->componentTypes.size();
    for (std::size_t i = 0; i < n; ++i)
        if (d->componentTypes[i] == type) {
            const ComponentRecord* r = d->components[i];
            // destroyNow ends an object's components one by one, leaving dead records with a null
            // ptr in this list. A look-up made from a detached step therefore passes over those
            // already gone and can still find a later one of the same type.
            if (!r->dead) return r->ptr;
        }
    return nullptr;
}

void setComponentOwner(Component& c, ObjectRef owner) { c.m_object = owner; }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The wake time is absolute game time: waiting 1.5 s at 10 s gives 11.5. As game time stands
    // still at time scale 0, a wait does not run out while the game is paused.
    h.promise().wakeAt = Engine::current().now() + seconds;
}

// ---------------------------------------------------------------- engine

Engine::Engine(std::unique_ptr<Store> store, std::uint64_t seed) : m_store(std::move(store)), m_random(seed) {
    // Both checks come before g_current is set: a constructor that throws gets no destructor call,
    // so nothing would clear the pointer again.
    if (g_current) throw std::logic_error("only one engine may exist at a time");
    if (!m_store) throw std::logic_error("the engine needs a store");
    g_current = this;
    m_diagnostics.sink = printToStandardError;
    m_slots.emplace_back();  // index 0 is "none"
    publishSlots();
}

Engine::~Engine() {
    // Runs while g_current and the slot table are still in place, as detached steps may use
    // handles or ask for the current engine.
    destroyAllObjects();
    g_current = nullptr;
    detail::g_objectSlots = nullptr;
    detail::g_objectSlotCount = 0;
}

// The handles read a raw pointer into m_slots. Growing the vector may move it, so this must follow
// every growth; reusing a free slot changes neither address nor count.
void Engine::publishSlots() {
    detail::g_objectSlots = m_slots.data();
    detail::g_objectSlotCount = std::uint32_t(m_slots.size());
}

void Engine::destroyAllObjects() {
    // Routine frames go first, so that whatever their local variables do as they are destroyed,
    // their owners still exist.
    for (RunningRoutine& r : m_routines) r.handle.destroy();
    m_routines.clear();
    // Walks a copy, since a detached step that creates an object would append to m_order and could
    // move it. Only roots are destroyed here; destroyNow takes their children along.
    std::vector<ObjectRef> all = m_order;
    for (ObjectRef r : all)
        if (ObjectData* d = resolve(r); d && !d->parent) destroyNow(r);
    m_pendingRemovals.clear();
    compact();
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine exists");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// The generation tells a slot's present object from earlier ones: once the object at index 5,
// generation 2 is destroyed the slot holds generation 3, and the old handle gives nullptr even
// after the slot is filled again.
ObjectData* Engine::resolve(ObjectRef ref) const {
    std::uint32_t i = ref.index();
    if (i == 0 || i >= m_slots.size()) return nullptr;
    const Slot& s = m_slots[i];
    return s.generation == ref.generation() ? s.data.get() : nullptr;
}

// Works from the top down, so a parent's activeInTree is already right when its children read it.
// For the same reason the caller may start at any object whose parents are up to date.
void Engine::refreshActiveInTree(ObjectData& d) {
    ++m_changes;
    const ObjectData* parent = resolve(d.parent);
    d.activeInTree = d.activeSelf && (!parent || parent->activeInTree);
    // The slot's copy of the flag is what activeNow and ObjectRef::activeInHierarchy read, so the
    // two must change together.
    m_slots[d.self.index()].activeInTree = d.activeInTree;
    for (ObjectRef c : d.children)
        if (ObjectData* cd = resolve(c)) refreshActiveInTree(*cd);
}

ObjectRef Engine::createObject(std::string_view name, ObjectRef parent) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        // The slot keeps the generation that destroyNow raised, so handles to its former object
        // stay dead.
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = std::uint32_t(m_slots.size());
        m_slots.emplace_back();
        publishSlots();
    }
    Slot& s = m_slots[index];
    s.data = std::make_unique<ObjectData>();
    ObjectRef ref(index, s.generation);
    ObjectData& d = *s.data;
    d.name = std::string(name);
    d.self = ref;
    d.transform.owner = ref;
    // A parent that has gone counts as none, and the object is made at the root. A new object's
    // own switch is on, so its state in the tree is simply its parent's.
    if (ObjectData* p = resolve(parent)) {
        d.parent = parent;
        p->children.push_back(ref);
        d.activeInTree = p->activeInTree;
    }
    s.activeInTree = d.activeInTree;
    m_order.push_back(ref);
    ++m_changes;
    return ref;
}

// Takes over the record. The owner is set and the record listed before any step of the component
// runs, so that the attached and created steps can already find their object and its components.
void Engine::attach(ObjectRef object, ComponentRecord* r) {
    const ComponentOps* ops = r->ops;
    void* component = r->ptr;
    ObjectData* d = resolve(object);
    if (!d) {
        ops->destroy(component);
        ops->release(r);
        throw std::logic_error("component added to an object that has gone");
    }
    r->owner = object;
    r->sequence = m_nextSequence++;
    ops->setOwner(component, object);
    addRecord(*d, r);
    if (ops->attached) ops->attached(component);
    // In a batch the record is queued even when its object is inactive, as flushCreatedQueue
    // checks that later. Outside a batch an inactive object's component waits for activateSubtree.
    if (m_batchDepth > 0)
        m_createdQueue.push_back(r);
    else if (activeInHierarchy(*d))
        runCreated(*r);
}

// components and componentTypes must grow together, because getComponent finds a record by the
// position of its type. Appending keeps the other lists in creation order, which is the order
// their steps run in.
void Engine::addRecord(ObjectData& d, ComponentRecord* r) {
    d.components.push_back(r);
    d.componentTypes.push_back(r->ops->type);
    m_byType[r->ops->type].push_back(r);
    if (r->ops->behaves()) m_unstarted.push_back(r);
    if (r->ops->frame) m_frameList.push_back(r);
    if (r->ops->fixedStep) m_fixedList.push_back(r);
}

void Engine::runCreated(ComponentRecord& r) {
    if (r.created || r.dead) return;
    // Set before the call, so a created step that switches its own object off and on again does
    // not run a second time.
    r.created = true;
    if (r.ops->created) r.ops->created(r.ptr);
}

void Engine::flushCreatedQueue() {
    // Created steps may add more components; walk by index so those run too.
    for (std::size_t i = 0; i < m_createdQueue.size(); ++i) {
        ComponentRecord* r = m_createdQueue[i];
        ObjectData* d = resolve(r->owner);
        // A record passed over here keeps created false, so activateSubtree can still run it when
        // the object is switched on.
        if (d && activeInHierarchy(*d)) runCreated(*r);
    }
    m_createdQueue.clear();
}

void Engine::setActive(ObjectRef object, bool active) {
    ObjectData* d = resolve(object);
    if (!d || d->activeSelf == active) return;
    d->activeSelf = active;
    refreshActiveInTree(*d);
    // Switching on an object under an inactive parent only records the switch. Its created steps
    // wait until the parent becomes active and activateSubtree comes down to it.
    if (active && activeInHierarchy(*d)) activateSubtree(*d);
}

void Engine::activateSubtree(ObjectData& d) {
    // A child that is switched off itself stops the descent, and everything under it stays as it
    // was.
    if (!d.activeSelf) return;
    std::vector<ComponentRecord*> comps = d.components;  // created may add components
    for (ComponentRecord* r : comps) {
        if (m_batchDepth > 0)
            m_createdQueue.push_back(r);
        else
            runCreated(*r);
    }
    std::vector<ObjectRef> kids = d.children;
    for (ObjectRef c : kids)
        if (ObjectData* cd = resolve(c)) activateSubtree(*cd);
}

// Makes the objects only, parents before children, and notes in map and pairs which copy belongs
// to which source. Components come later in instantiate, when every object they may point at
// exists.
ObjectRef Engine::copyTree(ObjectData& source, ObjectRef parent,
                           std::unordered_map<std::uint64_t, ObjectRef>& map,
                           std::vector<std::pair<ObjectData*, ObjectData*>>& pairs) {
    ObjectRef copy = createObject(source.name, parent);
    ObjectData& d = *resolve(copy);
    d.tag = source.tag;
    d.activeSelf = source.activeSelf;
    refreshActiveInTree(d);  // before its children are made, which take it from here
    // Copied value by value, because the transform also holds its owner, which must stay the
    // copy's own handle. A pending removal and survival across scene loads are not taken over.
    d.transform.localPosition = source.transform.localPosition;
    d.transform.localRotation = source.transform.localRotation;
    d.transform.localScale = source.transform.localScale;
    map[TemplateCopy::key(source.self)] = copy;
    pairs.emplace_back(&source, &d);
    std::vector<ObjectRef> kids = source.children;
    for (ObjectRef c : kids)
        if (ObjectData* cd = resolve(c)) copyTree(*cd, copy, map, pairs);
    return copy;
}

ObjectRef Engine::instantiate(ObjectRef original) {
    ObjectData* src = resolve(original);
    if (!src) return {};
    // The copy is placed at the root, where local and world position are the same. A template at
    // local x 1 under an unrotated, unscaled parent at x 10 gives a copy at x 11.
    Vec3 worldPos = src->transform.position();
    std::unordered_map<std::uint64_t, ObjectRef> map;
    std::vector<std::pair<ObjectData*, ObjectData*>> pairs;
    ObjectRef root = copyTree(*src, {}, map, pairs);
    // The copy's own data may have moved in memory as slots grew: look it up again.
    ObjectData& rd = *resolve(root);
    rd.activeSelf = true;
    refreshActiveInTree(rd);
    rd.transform.localPosition = worldPos;

    const TemplateCopy copies(map);
    // While the depth is above 0, attach queues created steps, so none of them sees a half-copied
    // tree.
    ++m_batchDepth;
    for (auto& [from, toPtr] : pairs) {
        (void)toPtr;
        ObjectRef to = map[TemplateCopy::key(from->self)];
        std::vector<ComponentRecord*> comps = from->components;
        for (ComponentRecord* r : comps) {
            if (r->dead || !r->ops->clone) continue;
            ComponentRecord* copy = r->ops->clone(r->ptr);
            copy->ops = r->ops;
            // Handles are redirected before attach, since the attached step may already read them.
            if (auto it = m_copyRemaps.find(r->ops->type); it != m_copyRemaps.end())
                it->second(copy->ptr, copies);
            attach(to, copy);
        }
    }
    --m_batchDepth;
    // Inside a scene build the depth is still above 0 here, and the created steps wait for the end
    // of the whole scene.
    if (m_batchDepth == 0) flushCreatedQueue();
    return root;
}

void Engine::remove(ObjectRef object, double afterSeconds) {
    ObjectData* d = resolve(object);
    if (!d) return;
    double at = m_time.now + (afterSeconds > 0 ? afterSeconds : 0);
    if (d->removalPending) {
        // A repeated request can bring a removal forward but not put it off. At 10 s, a delay of 5
        // sets 15; a further request with 2 makes it 12, and one with 9 leaves it there. The early
        // return keeps the object listed once.
        d->removeAt = std::min(d->removeAt, at);
        return;
    }
    d->removalPending = true;
    d->removeAt = at;
    m_pendingRemovals.push_back(object);
}

void Engine::setParent(ObjectRef object, ObjectRef parent) {
    ObjectData* d = resolve(object);
    if (!d) return;
    // Walks up from the new parent, which also catches an object made its own parent. The check
    // comes before any change, so a throw leaves the tree as it was.
    for (ObjectRef p = parent; p; p = p.parent())
        if (p == object) throw std::logic_error("an object can't become its own descendant");
    if (ObjectData* old = resolve(d->parent)) std::erase(old->children, object);
    d->parent = {};
    if (ObjectData* p = resolve(parent)) {
        d->parent = parent;
        p->children.push_back(object);
    }
    refreshActiveInTree(*d);
}

void Engine::keepAcrossLoads(ObjectRef object) {
    if (ObjectData* d = resolve(object)) {
        // A scene load looks for survivesLoads on roots only. Left under a parent without the
        // mark, the object would be destroyed with it.
        setParent(object, {});
        d->survivesLoads = true;
    }
}

ObjectRef Engine::find(std::string_view name) const {
    for (ObjectRef r : m_order) {
        ObjectData* d = resolve(r);
        if (d && d->name == name && activeInHierarchy(*d)) return r;
    }
    return {};
}

void Engine::setTag(ObjectRef object, std::string tag) {
    if (ObjectData* d = resolve(object)) {
        d->tag = std::move(tag);
        ++m_changes;
    }
}

ObjectRef Engine::findWithTag(std::string_view tag) const {
    // The camera asks for the fish every frame while it is gone: with thousands of creatures a
    // search is worth keeping until an object comes, goes, is switched, moved or tagged.
    TagFind* kept = nullptr;
    for (TagFind& f : m_tagFinds)
        if (f.tag == tag) kept = &f;
    // An answer of no object is kept as well, so repeated searches for a missing tag are cheap
    // until m_changes moves on.
    if (kept && kept->at == m_changes) return kept->found;
    ObjectRef found;
    for (ObjectRef r : m_order) {
        ObjectData* d = resolve(r);
        if (d && d->tag == tag && activeInHierarchy(*d)) {
            found = r;
            break;
        }
    }
    if (!kept) {
        // The entry made first is dropped, however recently it was used. A ninth tag pushes out
        // the first of the eight.
        if (m_tagFinds.size() == kKeptTagFinds) m_tagFinds.erase(m_tagFinds.begin());
        kept = &m_tagFinds.emplace_back();
        kept->tag = std::string(tag);
    }
    kept->at = m_changes;
    kept->found = found;
    return found;
}

std::vector<ObjectRef> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    for (ObjectRef r : m_order) {
        ObjectData* d = resolve(r);
        if (d && d->tag == tag && activeInHierarchy(*d)) out.push_back(r);
    }
    return out;
}

void* Engine::findComponent(TypeId type) const {
    auto it = m_byType.find(type);
    if (it == m_byType.end()) return nullptr;
    for (ComponentRecord* r : it->second) {
        // Dead records stay listed until compact runs, and their ptr is null.
        if (r->dead) continue;
        ObjectData* d = resolve(r->owner);
        if (d && activeInHierarchy(*d)) return r->ptr;
    }
    return nullptr;
}

std::vector<void*> Engine::findComponents(TypeId type) const {
    std::vector<void*> out;
    auto it = m_byType.find(type);
    if (it == m_byType.end()) return out;
    for (ComponentRecord* r : it->second) {
        if (r->dead) continue;
        ObjectData* d = resolve(r->owner);
        if (d && activeInHierarchy(*d)) out.push_back(r->ptr);
    }
    return out;
}

RecordRange Engine::recordsOf(TypeId type) const {
    auto it = m_byType.find(type);
    // The range keeps a pointer to the list inside the map. That pointer outlasts additions of
    // other types, because an unordered_map does not move its elements when it grows.
    return RecordRange(it == m_byType.end() ? nullptr : &it->second);
}

void Engine::deliverContact(ObjectRef self, ObjectRef other, bool trigger) {
    ObjectData* d = resolve(self);
    if (!d || !activeInHierarchy(*d)) return;
    Contact c{other};
    // Walked by position up to the count it had when the contact came: a handler may add
    // components to the object (moving its list), and those hear of the next contact only.
    const std::size_t n = d->components.size();
    for (std::size_t i = 0; i < n; ++i) {
        d = resolve(self);  // gone at once only with a scene loaded from a handler
        if (!d) return;
        ComponentRecord* r = d->components[i];
        auto fn = trigger ? r->ops->triggerEntered : r->ops->collisionEntered;
        if (!fn || r->dead || !r->created) continue;
        // A contact can reach a behaviour before runStarts has. Its start step is run here first,
        // so a handler never meets an unstarted component, and the flag stops runStarts from
        // repeating it.
        if (!r->started) {
            r->started = true;
            if (r->ops->start) r->ops->start(r->ptr);
            if (r->dead) continue;
        }
        fn(r->ptr, c);
    }
}

void Engine::startRoutine(ObjectRef owner, Routine routine) {
    // From here on the coroutine frame must be destroyed by hand, either below or, once it is in
    // m_routines, by whoever takes it out.
    Routine::Handle h = routine.release();
    if (!h) return;
    ObjectData* d = resolve(owner);
    if (!d || !activeInHierarchy(*d)) {
        h.destroy();
        return;
    }
    // The first stretch runs inside the caller's own call. Only a routine that stops at a wait
    // joins the list.
    h.resume();
    if (h.done())
        h.destroy();
    else
        m_routines.push_back({owner, h});
}

// ---------------------------------------------------------------- destruction

void Engine::destroyNow(ObjectRef object) {
    ObjectData* d = resolve(object);
    if (!d) return;
    // A copy, because each child erases itself from its parent's list as it goes.
    std::vector<ObjectRef> kids = d->children;
    for (ObjectRef c : kids) destroyNow(c);
    d = resolve(object);
    for (ComponentRecord* r : d->components) {
        if (r->dead) continue;
        // Detached runs while the component is still whole. The dead flag then goes up before its
        // destructor runs, so look-ups made from there no longer find it.
        if (r->ops->detached) r->ops->detached(r->ptr);
        r->dead = true;
        r->ops->destroy(r->ptr);
        r->ptr = nullptr;
        // The record itself is kept, since a frame or fixed-step walk may still come to it and
        // must be able to read its dead flag.
        m_dead.push_back(r);
    }
    if (ObjectData* p = resolve(d->parent)) std::erase(p->children, object);
    Slot& s = m_slots[object.index()];
    s.data.reset();
    s.activeInTree = false;
    // This is what makes existing handles dead; without it they would resolve to the next object
    // put in this slot.
    ++s.generation;
    m_freeSlots.push_back(object.index());
    m_needsCompact = true;
    ++m_changes;
}

// Shortens lists that the frame loop walks by position, so within a frame it belongs after those
// walks, at the end.
void Engine::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    auto dead = [](ComponentRecord* r) { return r->dead; };
    // Only the lists that held a record that went are walked: a fish eaten in a crowd of
    // thousands leaves the lists of the UI's types, say, as they were.
    bool frames = false, fixedSteps = false, behaviours = false;
    std::vector<TypeId> types;  // each type once: its list is walked once however many went
    for (ComponentRecord* r : m_dead) {
        frames |= r->ops->frame != nullptr;
        fixedSteps |= r->ops->fixedStep != nullptr;
        behaviours |= r->ops->behaves();
        if (std::find(types.begin(), types.end(), r->ops->type) == types.end()) types.push_back(r->ops->type);
    }
    for (TypeId type : types)
        if (auto it = m_byType.find(type); it != m_byType.end()) std::erase_if(it->second, dead);
    if (behaviours) std::erase_if(m_unstarted, dead);
    if (frames) std::erase_if(m_frameList, dead);
    if (fixedSteps) std::erase_if(m_fixedList, dead);
    std::erase_if(m_createdQueue, dead);
    std::erase_if(m_order, [this](ObjectRef r) { return resolve(r) == nullptr; });
    // Releasing comes last: the tests above read each record's dead flag, and no list may still
    // hold the pointer once its memory goes.
    for (ComponentRecord* r : m_dead) r->ops->release(r);
    m_dead.clear();
}

void Engine::processRemovals() {
    if (m_pendingRemovals.empty()) return;
    std::vector<ObjectRef> due;
    // Due objects are only collected here and destroyed afterwards, because a detached step may
    // call remove and append to this same list.
    std::erase_if(m_pendingRemovals, [&](ObjectRef r) {
        ObjectData* d = resolve(r);
        if (!d) return true;
        // Game time is a sum of many rounded deltas. The small margin lets a total that falls
        // 1e-10 short of the due time count as reached.
        if (d->removeAt <= m_time.now + 1e-9) {
            due.push_back(r);
            return true;
        }
        return false;
    });
    for (ObjectRef r : due) destroyNow(r);
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    // Registering a name again replaces the earlier scene of that name.
    std::erase_if(m_scenes, [&](const SceneEntry& e) { return e.name == name; });
    m_scenes.push_back({std::move(name), buildIndex, std::move(builder)});
    std::sort(m_scenes.begin(), m_scenes.end(),
              [](const SceneEntry& a, const SceneEntry& b) { return a.buildIndex < b.buildIndex; });
}

// The pointer leads into m_scenes and is good until the next registerScene, which is why a load
// works on a copy.
const Engine::SceneEntry* Engine::sceneEntry(std::string_view name) const {
    for (const SceneEntry& e : m_scenes)
        if (e.name == name) return &e;
    return nullptr;
}

bool Engine::hasScene(std::string_view name) const { return sceneEntry(name) != nullptr; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (const SceneEntry& e : m_scenes) out.push_back(e.name);
    return out;
}

void Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        m_diagnostics.error("no scene named \"" + std::string(name) + "\"");
        return;
    }
    // Only notes the name. A later request in the same frame replaces it, while one for an unknown
    // scene leaves it standing.
    m_pendingScene = std::string(name);
    m_sceneRequested = true;
}

bool Engine::loadSceneNow(std::string_view name) {
    const SceneEntry* e = sceneEntry(name);
    if (!e) return false;
    SceneEntry copy = *e;  // the builder may register scenes
    performSceneLoad(copy);
    return true;
}

void Engine::performSceneLoad(const SceneEntry& scene) {
    // Systems hear of the load first, while the old scene's objects can still be looked up.
    for (EngineSystem* s : m_systems) s->sceneUnloading();
    m_input.forgetBack();  // a back press the scene going never took is not the next scene's
    std::vector<ObjectRef> all = m_order;
    for (ObjectRef r : all) {
        ObjectData* d = resolve(r);
        if (d && !d->parent && !d->survivesLoads) destroyNow(r);
    }
    // Routines of surviving objects go on into the new scene; those whose owner has gone are
    // destroyed with their frames.
    std::erase_if(m_routines, [this](RunningRoutine& rr) {
        if (resolve(rr.owner)) return false;
        rr.handle.destroy();
        return true;
    });
    m_pendingRemovals.erase(std::remove_if(m_pendingRemovals.begin(), m_pendingRemovals.end(),
                                           [this](ObjectRef r) { return resolve(r) == nullptr; }),
                            m_pendingRemovals.end());
    compact();
    // Set before the builder runs, so that the builder and the created steps already see the new
    // scene as the active one.
    m_scene = {scene.name, scene.buildIndex};
    ++m_batchDepth;
    scene.builder(*this);
    --m_batchDepth;
    if (m_batchDepth == 0) flushCreatedQueue();
}

// ---------------------------------------------------------------- the frame

void Engine::runStarts() {
    // The size is read anew on each pass, so behaviours added by a start step can start in the
    // same call. Those on inactive objects stay in the list for a later one.
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        ComponentRecord* r = m_unstarted[i];
        if (r->dead || r->started || !r->created) continue;
        ObjectData* d = resolve(r->owner);
        if (!d || !activeInHierarchy(*d)) continue;
        r->started = true;
        if (r->ops->start) r->ops->start(r->ptr);
    }
    std::erase_if(m_unstarted, [](ComponentRecord* r) { return r->started || r->dead; });
}

void Engine::runRoutines() {
    // The count is fixed first: a routine started by another one has already run up to its first
    // wait and is not looked at again until the next frame.
    std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Works on a copy, because resuming may start a routine and so move the vector. Ended
        // entries get an empty handle and are erased after the loop, which keeps the positions
        // steady.
        RunningRoutine rr = m_routines[i];
        if (!rr.handle) continue;
        ObjectData* d = resolve(rr.owner);
        // An inactive owner ends the routine for good; switching the object on again does not
        // resume it.
        if (!d || !activeInHierarchy(*d)) {
            rr.handle.destroy();
            m_routines[i].handle = {};
            continue;
        }
        if (m_time.now + 1e-9 < rr.handle.promise().wakeAt) continue;
        rr.handle.resume();
        if (rr.handle.done()) {
            rr.handle.destroy();
            m_routines[i].handle = {};
        }
    }
    std::erase_if(m_routines, [](const RunningRoutine& rr) { return !rr.handle; });
}

void Engine::post(std::function<void()> callback) {
    std::lock_guard lock(m_postMutex);
    m_posted.push_back(std::move(callback));
}

void Engine::runFrame(float realSeconds) {
    // 1. time
    ++m_time.frame;
    // A frame of 0.5 s counts as 0.333. At time scale 1 and with an empty accumulator that gives
    // 16 fixed steps and leaves about 0.013 s, so one long stall can't bring an ever longer row of
    // steps. Negative durations count as 0.
    m_time.unscaledDelta = std::min(std::max(realSeconds, 0.f), Time::kMaxDelta);
    m_time.delta = m_time.unscaledDelta * m_time.timeScale;
    m_time.now += m_time.delta;

    // 2. platform events
    m_input.beginFrame();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(m_postMutex);
        // Swapped out under the lock and run without it, so a callback may call post itself
        // without a deadlock. What it posts runs in the next frame.
        posted.swap(m_posted);
    }
    for (auto& cb : posted) cb();
    for (EngineSystem* s : m_systems) s->deliverEvents();

    // 3. starts
    runStarts();

    // 4. fixed steps
    m_accumulator += m_time.delta;
    // A delta of 0.05 s gives two steps and leaves 0.01 for the next frame. The time scale is
    // tested before each step, so a step that pauses the game is the last one. The margin of 1e-7
    // stops rounding from putting a due step off by a frame.
    while (m_time.timeScale > 0 && m_accumulator >= Time::kFixedDelta - 1e-7) {
        runStarts();
        m_inFixedStep = true;
        // Components added during the walk are not met until the next step, after runStarts has
        // had its turn with them.
        std::size_t n = m_fixedList.size();
        for (std::size_t i = 0; i < n; ++i) {
            ComponentRecord* r = m_fixedList[i];
            if (!r->dead && r->started && activeNow(r->owner)) r->ops->fixedStep(r->ptr);
        }
        for (EngineSystem* s : m_systems) s->fixedStep(Time::kFixedDelta);
        m_inFixedStep = false;
        m_accumulator -= Time::kFixedDelta;
    }
    // The margin above lets a step be taken slightly early, which can leave a tiny negative
    // remainder.
    if (m_accumulator < 0) m_accumulator = 0;

    // 5. frame entry points
    runStarts();
    std::size_t n = m_frameList.size();
    for (std::size_t i = 0; i < n; ++i) {
        ComponentRecord* r = m_frameList[i];
        if (!r->dead && r->started && activeNow(r->owner)) r->ops->frame(r->ptr);
    }

    // 6. routines
    runRoutines();

    // 7. drawing
    for (EngineSystem* s : m_systems) s->draw();

    // 8. end of frame
    processRemovals();
    if (m_sceneRequested) {
        // Cleared before the load, so that a scene requested while this one is being built is kept
        // for the next frame's end.
        m_sceneRequested = false;
        if (const SceneEntry* e = sceneEntry(m_pendingScene)) {
            SceneEntry copy = *e;
            performSceneLoad(copy);
        }
    }
    compact();
    commitStore();
}

void Engine::commitStore() {
    // A failed write (a full disk) keeps the changes pending for the next frame's commit;
    // the game goes on and says so once, not sixty times a second.
    try {
        m_store->commit();
        m_saveTrouble = SaveTrouble::None;
    } catch (const StoreError& e) {
        if (m_saveTrouble == SaveTrouble::None)
            m_diagnostics.error(std::string("progress could not be saved: ") + e.what());
        // An error that names no trouble is stored as Other, because None would read as a
        // successful save and would also let the message repeat every frame.
        m_saveTrouble = e.trouble() == SaveTrouble::None ? SaveTrouble::Other : e.trouble();
    }
}

void Engine::shutdown() {
    if (m_shutDown) return;
    // Set before the attempt, so a failed last commit is not tried again by a second call.
    m_shutDown = true;
    try {
        m_store->commitLast();
        m_saveTrouble = SaveTrouble::None;
    } catch (const StoreError& e) {
        m_lastChangesLost = true;
        m_saveTrouble = e.trouble() == SaveTrouble::None ? SaveTrouble::Other : e.trouble();
        m_diagnostics.error(std::string("the last changes to the saved progress were lost: ") + e.what());
    }
}

void Engine::addSystem(EngineSystem* system) {
    // Adding a system twice has no effect. Systems are called in the order they were added.
    if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) { std::erase(m_systems, system); }

}  // namespace fb
