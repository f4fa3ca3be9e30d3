/*
 * Implements the tree of game objects: their components, transforms and active state, and what
 * routines wait for. A GameObject owns its components, and its Transform owns the child objects,
 * so reparenting moves ownership from list to list. Changes of activity travel down from SetActive
 * or SetParent through RefreshActive, which tells the Runtime component by component. Destruction
 * and the running of routines are handed to Runtime::Current(), and the awaiters leave in the
 * promise what the routine waits for.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {

// ---------------------------------------------------------------------------------------------
// Component

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // Only the flag is stored when the component is destroyed, not yet awake or on an inactive
    // object; no hook runs.
    if (destroyed_ || !awakened_ || !gameObject_->activeInHierarchy())
        return;
    Runtime& rt = Runtime::Current();
    if (value) {
        rt.AwakeAndEnable(this);
    } else if (enableCalled_) {
        // Cleared before the hook, so that code called from OnDisable already finds the component
        // disabled and cannot run the hook twice for one enable.
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle)
        Runtime::Current().StopRoutine(handle.Id());
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutines(this);
}

// ---------------------------------------------------------------------------------------------
// Transform

Vector3 Transform::position() const {
    if (parent_ == nullptr)
        return localPosition;
    return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
}

Quaternion Transform::rotation() const {
    return parent_ == nullptr ? localRotation : parent_->rotation() * localRotation;
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ == nullptr ? world : parent_->rotation().Inverse() * world;
}

Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis with rotation left out, so the result is only approximate for a
    // turned child of an unevenly scaled ancestor.
    return parent_ == nullptr ? localScale : parent_->lossyScale().Scale(localScale);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, a quarter turn about z and position (5, 0, 0),
    // the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0) and at last (5, 2, 0).
    return position() + rotation() * local.Scale(lossyScale());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    // An axis of zero scale has no inverse; 0 there keeps the division from giving infinities or
    // NaN.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // On the right the turn acts about the object's own axes, on the left about those of the
    // world.
    if (relativeTo == Space::Self)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return &children_[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto* list = parent_ != nullptr ? &parent_->children_ : nullptr;
    if (list == nullptr) {
        Scene* scene = gameObject().scene();
        if (scene == nullptr)
            return 0;
        auto roots = scene->GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &gameObject())
                return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &gameObject())
            return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(),
                           [&](const auto& k) { return k.get() == &gameObject(); });
    if (it == kids.end())
        return;
    auto owned = std::move(*it);
    kids.erase(it);
    // Clamped after the removal, so the index counts among the other siblings: with A, B, C,
    // moving A to 2 gives B, C, A. SetAsLastSibling passes 3 here, which is cut to 2.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name() == head) {
            if (slash == std::string_view::npos)
                return &child->transform();
            // Siblings may share a name, so a failed search below one goes on to the next: for
            // "A/B" a second A is tried if the first has no B.
            if (Transform* found = child->transform().Find(path.substr(slash + 1)))
                return found;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform itself, so it counts as its own child; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == other)
            return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    // A parent from its own subtree would close a loop, and the walks up to the root would not
    // end.
    if (newParent != nullptr && newParent->IsChildOf(this))
        return;
    Runtime& rt = Runtime::Current();
    GameObject* self = &gameObject();
    // Read before parent_ changes, as both are computed through it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();

    std::unique_ptr<GameObject> owned;
    if (parent_ != nullptr) {
        auto& kids = parent_->children_;
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (it->get() == self) {
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
        }
    } else {
        rt.DetachRoot(self, owned);
    }
    // parent_ has not been touched yet, so an object found in no list keeps its place.
    if (!owned)
        return;

    Scene* scene = self->scene_;
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(owned));
        std::vector<GameObject*> stack{self};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = newParent->gameObject().scene_;
            for (auto& k : g->transform_->children_)
                stack.push_back(k.get());
        }
    } else {
        // A child set free becomes a root of the scene it was in, or of the active scene if it had
        // none.
        rt.AddRoot(scene != nullptr ? scene : &rt.ActiveScene(), std::move(owned));
    }
    if (worldPositionStays) {
        // localScale is left alone, so the world size changes if the scales of the old and new
        // parents differ.
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Last, because this can run hooks, which should find the lists, scene and pose already in
    // place.
    self->RefreshActive(newParent == nullptr || newParent->gameObject().activeInHierarchy());
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* raw = owned.get();
    raw->name_ = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = raw;
    // The transform bypasses Attach and RefreshActive skips it, so neither wakes it; it counts as
    // awake and started from birth.
    transform->awakened_ = true;
    transform->started_ = true;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    if (parent != nullptr) {
        raw->scene_ = parent->gameObject().scene_;
        raw->transform_->parent_ = parent;
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        raw->transform_->objectActive_ = raw->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        rt.AddRoot(rt.BuildTarget(), std::move(owned));
    }
    return raw;
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    return scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Runtime& rt = Runtime::Current();
    Component* c = component.get();
    c->gameObject_ = this;
    c->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    if (destroyed_)
        return;
    rt.Register(c);
    // While building, waking is put off to pendingAwake_; on an inactive object it waits until
    // RefreshActive reports the object active.
    if (rt.Building())
        rt.pendingAwake_.push_back(c);
    else if (activeInHierarchy_)
        rt.AwakeAndEnable(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_)
        return;
    activeSelf_ = value;
    const Transform* parent = transform_->parent_;
    RefreshActive(parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive && !destroyed_;
    // Stops the descent too: a child switched off by itself stays off, and its subtree is not
    // visited.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // All components get the new state before the first hook, so a hook that looks at a neighbour
    // does not find the old one.
    for (auto& c : components_)
        c->objectActive_ = now;
    Runtime& rt = Runtime::Current();
    // Snapshot: hooks may add components or children.
    std::vector<Component*> list;
    for (auto& c : components_)
        list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed_ || c == transform_)
            continue;
        if (now)
            rt.OnActivated(c);
        else
            rt.OnDeactivated(c);
        // The nested call has already told the components and children of the newer state; going
        // on would report the old one.
        if (activeInHierarchy_ != now)
            return;  // a hook changed it again
    }
    std::vector<GameObject*> kids;
    for (auto& k : transform_->children_)
        kids.push_back(k.get());
    for (GameObject* k : kids)
        if (!k->destroyed_)
            k->RefreshActive(now);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Destroy(GameObject* object, float delay) {
    Runtime::Current().DestroyLater(object, delay);
}
void Destroy(Component* component, float delay) {
    Runtime::Current().DestroyLater(component, delay);
}
void DestroyImmediate(GameObject* object) {
    Runtime::Current().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    Runtime::Current().DestroyNow(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr)
        Runtime::Current().MoveToPersistent(object);
}

// ---------------------------------------------------------------------------------------------
// Routines

void Routine::promise_type::unhandled_exception() {
    // Called while the exception is being handled, so a bare throw raises it again to sort it by
    // type. It goes no further: the error is logged and whoever resumed the routine carries on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorFormat("Exception in routine: {0}", e.what());
    } catch (...) {
        Log::Error("Exception in routine");
    }
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> waiting) {
    RoutineRecord* record = waiting.promise().record;
    Component* owner = record != nullptr ? record->owner : nullptr;
    RoutineHandle child = Runtime::Current().StartRoutine(owner, Release());
    // A child that is already over would leave nothing to wake the waiting routine; false resumes
    // it at once.
    if (!child.Running())
        return false;
    waiting.promise().wait = {};
    waiting.promise().wait.kind = WaitKind::Routine;
    waiting.promise().wait.routine = child.Id();
    return true;
}

bool RoutineHandle::Running() const {
    return id_ != 0 && Runtime::Exists() && Runtime::Current().RoutineRunning(id_);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) const {
    waiting.promise().wait = {};
    waiting.promise().wait.kind = WaitKind::Routine;
    waiting.promise().wait.routine = id_;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Runtime& rt = Runtime::Current();
    // Counted here rather than in MakeWait, so a wait that is made but not awaited adds nothing.
    if (state.kind == WaitKind::FixedStep)
        ++rt.waitingFixed;
    if (state.kind == WaitKind::EndOfFrame)
        ++rt.waitingEndOfFrame;
    Routine::promise_type& p = h.promise();
    p.wait = state;
    // Only a started routine runs to a wait, so it has its record.
    if (condition && p.record != nullptr)
        p.record->condition = std::move(condition);
}

namespace {
detail::WaitAwaiter MakeWait(WaitKind kind) {
    detail::WaitAwaiter w;
    w.state.kind = kind;
    w.state.frame = Runtime::Current().clock.frameCount;
    return w;
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(double seconds) {
    auto w = MakeWait(WaitKind::GameSeconds);
    // The deadline is fixed when the wait is made, not when it is awaited: at time 10, waiting 2.5
    // gives 12.5. Zero or less is a deadline already reached.
    w.state.until = Runtime::Current().clock.time + seconds;
    return w;
}
detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    auto w = MakeWait(WaitKind::RealSeconds);
    w.state.until = Runtime::Current().clock.unscaledTime + seconds;
    return w;
}
detail::WaitAwaiter EndOfFrame() {
    return MakeWait(WaitKind::EndOfFrame);
}
detail::WaitAwaiter NextFixedStep() {
    return MakeWait(WaitKind::FixedStep);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto w = MakeWait(WaitKind::Until);
    w.condition = std::make_unique<std::function<bool()>>(std::move(condition));
    return w;
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace Engine
