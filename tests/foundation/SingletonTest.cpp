/*
 * Checks how a singleton accessor finds, builds, caches and gives up its instance. Instance()
 * returns the live cached object, else an active one from the scene, else one built from the
 * registered template that the manager's attribute names. Each manager class below stands for one
 * case of that attribute or template. The accessor's state is static and outlives a test, so the
 * fixture resets it around each one. The log capture shows which warnings and errors an access
 * produced.
 */
#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

using namespace Engine;

namespace {

// Labels in the order of destruction. They are kept outside the managers because a destroyed
// object can no longer be asked.
std::vector<std::string> g_destroyed;

class KeptManager : public Singleton<KeptManager> {
public:
    static constexpr const char* TypeName = "KeptManager";
    // The second argument makes an instance built from the template persistent, so it survives
    // scene loads. Without it the default is false, as SubclassUsesItsBasesAttribute checks.
    static constexpr TemplateAttribute Template{"KeptManager", true};
    std::string label;

protected:
    void OnDestroy() override {
        // This override replaces the base handler, which therefore runs only because it is called
        // here.
        Singleton::OnDestroy();
        g_destroyed.push_back(label);
    }
};

// The type name differs from the template name on purpose: the built object is expected to be
// named after the template.
class SceneBoundManager : public Singleton<SceneBoundManager> {
public:
    static constexpr const char* TypeName = "Tests.SceneBoundManager";
    static constexpr TemplateAttribute Template{"SceneBoundManager"};
};

// Without a Template member it can be found in a scene but not built. When its shared instance is
// destroyed it shuts down like a persistent manager.
class UnnamedManager : public Singleton<UnnamedManager> {
public:
    static constexpr const char* TypeName = "UnnamedManager";
};

class EmptyNameManager : public Singleton<EmptyNameManager> {
public:
    static constexpr const char* TypeName = "EmptyNameManager";
    static constexpr TemplateAttribute Template{"", true};
};

// A null name must be reported as an error, not dereferenced.
class NullNameManager : public Singleton<NullNameManager> {
public:
    static constexpr const char* TypeName = "NullNameManager";
    static constexpr TemplateAttribute Template{nullptr, true};
};

// SetUp registers no template under this name, so access fails until a test adds one.
class UnlistedManager : public Singleton<UnlistedManager> {
public:
    static constexpr const char* TypeName = "UnlistedManager";
    static constexpr TemplateAttribute Template{"UnlistedManager", true};
};

class BareTemplateManager : public Singleton<BareTemplateManager> {
public:
    static constexpr const char* TypeName = "BareTemplateManager";
    static constexpr TemplateAttribute Template{"BareTemplateManager", true};
};

// Reads its own accessor while being built, as some of the game's managers do.
class SelfReadingManager : public Singleton<SelfReadingManager> {
public:
    static constexpr const char* TypeName = "SelfReadingManager";
    static constexpr TemplateAttribute Template{"SelfReadingManager", true};
    SelfReadingManager* seenInAwake = nullptr;
    // Runs while the outer Instance() call is still building the object, so the nested call has to
    // return that object instead of starting a second build.
    void Awake() override { seenInAwake = Instance(); }
};

// A subclass carries its base's attribute.
class DerivedManager : public KeptManager {};

// Compared with the logged text, so it has to follow the accessor's wording, accents included.
const char* const kDuplicateWarning =
    "Se ha encontrado más de una instancia del Singleton de tipo KeptManager a la vez. "
    "Manteniendo la primera y destruyendo las demás.";

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears cached instances and shutdown marks left in static state; a type still marked
        // would return null from its first access.
        SingletonTestAccess::ResetAll();
        g_destroyed.clear();
        Resources::RegisterTemplate("KeptManager", [this] {
            // Counts template builds, which lets a test tell a built instance from one found in
            // the scene.
            ++keptBuilt;
            // Named differently from the template, so a test can see that the accessor renames the
            // object.
            auto* go = GameObject::Create("built from template");
            go->AddComponent<KeptManager>()->label = "template";
            return go;
        });
        Resources::RegisterTemplate("SceneBoundManager", [] {
            auto* go = GameObject::Create("x");
            go->AddComponent<SceneBoundManager>();
            return go;
        });
        Resources::RegisterTemplate("BareTemplateManager", [] {
            auto* go = GameObject::Create("x");
            // The component sits on a child, leaving the root without one, which is the case
            // TemplateRootWithoutTheComponentGetsOne needs.
            GameObject::Create("child", &go->transform())->AddComponent<BareTemplateManager>();
            return go;
        });
        Resources::RegisterTemplate("SelfReadingManager", [] {
            auto* go = GameObject::Create("x");
            go->AddComponent<SelfReadingManager>();
            return go;
        });
    }
    void TearDown() override {
        // The engine goes down first, since destroying a persistent manager marks its type as shut
        // down; the reset afterwards clears that mark too.
        EngineFixture::TearDown();
        SingletonTestAccess::ResetAll();
    }

    // Creates an instance directly in the scene, past the template, so keptBuilt does not move.
    // The label is set after AddComponent and is not yet there during Awake.
    static KeptManager* AddKept(const std::string& label) {
        auto* k = GameObject::Create(label)->AddComponent<KeptManager>();
        k->label = label;
        return k;
    }
    void AddScene(const std::string& name, std::function<void()> build) {
        SceneManager::RegisterScene(name, std::move(build));
    }
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        // Callers count on the old scene's objects being gone and the new ones being there when
        // this returns.
        Frames(1);
    }

    int keptBuilt = 0;
    LogCapture log;
};

TEST_F(SingletonTest, FirstAccessBuildsFromTemplateAndSurvivesSceneLoads) {
    AddScene("A", [] {});
    AddScene("B", [] {});
    Load("A");

    KeptManager* first = KeptManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(keptBuilt, 1);
    EXPECT_EQ(first->gameObject().name(), "KeptManager");
    EXPECT_TRUE(first->gameObject().scene()->IsPersistent());
    EXPECT_EQ(KeptManager::Instance(), first);
    EXPECT_EQ(keptBuilt, 1);

    // Comparing raw pointers would not reveal a destroyed object, so the Ref is asked whether it
    // is still alive after the load.
    Ref<KeptManager> kept(first);
    Load("B");
    ASSERT_TRUE(kept.Alive());
    EXPECT_EQ(KeptManager::Instance(), first);
    EXPECT_EQ(keptBuilt, 1);
    EXPECT_TRUE(log.Lines().empty());
}

// The first instance stays and the others are destroyed from the last backwards: with k0, k1 and
// k2 the order is k2, then k1. One access gives one warning, however many duplicates there are.
TEST_F(SingletonTest, DuplicatesAreDestroyedAtOnceFromTheLast) {
    struct Case {
        int instances;
        std::vector<std::string> destroyedOrder;
    };
    const std::vector<Case> cases{{2, {"k1"}}, {3, {"k2", "k1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instances);
        // The previous case ends by destroying the shared instance, which shuts the type down;
        // without a reset the next access would return null.
        SingletonTestAccess::Reset<KeptManager>();
        g_destroyed.clear();
        log.Clear();
        std::vector<Ref<GameObject>> objects;
        std::vector<KeptManager*> made;
        for (int i = 0; i < c.instances; ++i) {
            made.push_back(AddKept("k" + std::to_string(i)));
            // The pointers in made dangle once the duplicates are destroyed, so their fate is read
            // through these references and only made[0] is used again.
            objects.emplace_back(&made.back()->gameObject());
        }

        EXPECT_EQ(KeptManager::Instance(), made[0]);
        EXPECT_EQ(log.Count(kDuplicateWarning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kDuplicateWarning));
        // No frame has run since the access, so the duplicates were destroyed within the call and
        // not at the end of a frame.
        EXPECT_EQ(g_destroyed, c.destroyedOrder);
        for (int i = 1; i < c.instances; ++i)
            EXPECT_FALSE(objects[i].Alive());
        ASSERT_TRUE(objects[0].Alive());

        EXPECT_EQ(KeptManager::Instance(), made[0]);
        EXPECT_EQ(log.Count(kDuplicateWarning), 1);
        // Destroying a duplicate must not count as the loss of the shared instance.
        EXPECT_FALSE(SingletonTestAccess::IsShutDown<KeptManager>());
        EXPECT_EQ(keptBuilt, 0);
        // An instance found in a scene stays there although its attribute says persistent; only
        // one built from the template is moved.
        EXPECT_FALSE(made[0]->gameObject().scene()->IsPersistent());
        DestroyImmediate(&made[0]->gameObject());
    }
}

TEST_F(SingletonTest, InactiveInstanceIsNotFound) {
    KeptManager* hidden = AddKept("hidden");
    hidden->gameObject().SetActive(false);

    KeptManager* got = KeptManager::Instance();
    ASSERT_NE(got, nullptr);
    // The search skips the inactive object and builds another. Two instances then exist, but no
    // duplicate warning is logged.
    EXPECT_NE(got, hidden);
    EXPECT_EQ(keptBuilt, 1);
    EXPECT_EQ(log.Count(kDuplicateWarning), 0);
}

TEST_F(SingletonTest, StaleReferenceAfterSceneLoadCountsAsEmpty) {
    AddScene("A", [] { GameObject::Create("a")->AddComponent<SceneBoundManager>(); });
    AddScene("B", [] { GameObject::Create("b")->AddComponent<SceneBoundManager>(); });
    AddScene("C", [] {});
    Load("A");
    SceneBoundManager* a = SceneBoundManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "a");

    Load("B");
    // The cached object went away with scene A, so the accessor has to notice that and search
    // again instead of returning the old pointer.
    SceneBoundManager* b = SceneBoundManager::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().name(), "b");

    // A scene without one: built from the template, and not kept past that scene.
    Load("C");
    SceneBoundManager* c = SceneBoundManager::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "SceneBoundManager");
    EXPECT_FALSE(c->gameObject().scene()->IsPersistent());
    Ref<SceneBoundManager> built(c);
    Load("A");
    EXPECT_FALSE(built.Alive());
    ASSERT_NE(SceneBoundManager::Instance(), nullptr);
    EXPECT_EQ(SceneBoundManager::Instance()->gameObject().name(), "a");
    EXPECT_FALSE(SingletonTestAccess::IsShutDown<SceneBoundManager>());
}

// Losing the shared instance is final for a persistent manager until a reset, so that nothing
// rebuilds it afterwards. A scene-bound manager just starts over.
TEST_F(SingletonTest, DestroyingTheSharedInstanceShutsDownPersistentManagersOnly) {
    // Persistent: nothing from then on, although a fresh instance and the template are there.
    KeptManager* kept = KeptManager::Instance();
    ASSERT_NE(kept, nullptr);
    DestroyImmediate(&kept->gameObject());
    EXPECT_TRUE(SingletonTestAccess::IsShutDown<KeptManager>());
    AddKept("late");
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    EXPECT_EQ(keptBuilt, 1);

    // A manager without attribute, found in the scene, also shuts down.
    auto* unnamed = GameObject::Create("u")->AddComponent<UnnamedManager>();
    // This access makes the object the shared instance before it is destroyed.
    ASSERT_EQ(UnnamedManager::Instance(), unnamed);
    // Destroy takes effect with the frame run below, unlike DestroyImmediate, so both ways of
    // destruction are covered.
    Destroy(&unnamed->gameObject());
    Frames(1);
    EXPECT_TRUE(SingletonTestAccess::IsShutDown<UnnamedManager>());
    GameObject::Create("u2")->AddComponent<UnnamedManager>();
    EXPECT_EQ(UnnamedManager::Instance(), nullptr);

    // A non-persistent one is simply built again.
    SceneBoundManager* local = SceneBoundManager::Instance();
    ASSERT_NE(local, nullptr);
    DestroyImmediate(&local->gameObject());
    EXPECT_FALSE(SingletonTestAccess::IsShutDown<SceneBoundManager>());
    EXPECT_NE(SceneBoundManager::Instance(), nullptr);

    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, CreationFailuresLogOnEveryAccessAndCacheNothing) {
    struct Case {
        // Wraps the accessors of unrelated types in one signature so that they fit in one table.
        std::function<bool()> accessIsEmpty;
        std::string error;
    };
    const std::vector<Case> cases{
        {[] { return UnnamedManager::Instance() == nullptr; },
         "Prefab attribute is not defined for Singleton of type UnnamedManager."},
        {[] { return EmptyNameManager::Instance() == nullptr; },
         "Prefab attribute has an empty name for Singleton of type EmptyNameManager."},
        {[] { return NullNameManager::Instance() == nullptr; },
         "Prefab attribute has an empty name for Singleton of type NullNameManager."},
        {[] { return UnlistedManager::Instance() == nullptr; },
         "Unable to find a prefab named UnlistedManager in the resources folder, for Singleton "
         "of type UnlistedManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(c.accessIsEmpty());
        // Three accesses give three errors, so a failure is neither remembered nor silenced. The
        // loop below makes sure nothing else was logged.
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_EQ(log.Count(c.error), 3);
        for (const LogLine& line : log.Lines())
            EXPECT_EQ(line.text, c.error);
    }

    // Nothing was cached: once the template exists the next access builds it.
    Resources::RegisterTemplate("UnlistedManager", [] {
        auto* go = GameObject::Create("x");
        go->AddComponent<UnlistedManager>();
        return go;
    });
    EXPECT_NE(UnlistedManager::Instance(), nullptr);
}

TEST_F(SingletonTest, TemplateRootWithoutTheComponentGetsOne) {
    BareTemplateManager* got = BareTemplateManager::Instance();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "No había un componente de tipo BareTemplateManager en el Prefab "
                             "BareTemplateManager. Creando uno."));
    GameObject& root = got->gameObject();
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(root.name(), "BareTemplateManager");
    // The new component goes on the root next to the one on the child, and the accessor returns
    // the root's.
    EXPECT_EQ(root.GetComponents<BareTemplateManager>().size(), 1u);
    EXPECT_TRUE(root.scene()->IsPersistent());
    EXPECT_EQ(BareTemplateManager::Instance(), got);
}

TEST_F(SingletonTest, NestedAccessDuringCreationReturnsTheObjectBeingBuilt) {
    SelfReadingManager* got = SelfReadingManager::Instance();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->seenInAwake, got);
    // One object in total shows that the nested access did not start a second build.
    EXPECT_EQ(FindObjectsOfType<SelfReadingManager>().size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, SubclassUsesItsBasesAttribute) {
    // Static member lookup reaches the base class, so the subclass passes the check without
    // declaring an attribute of its own.
    static_assert(HasTemplateAttribute<DerivedManager>);
    static_assert(!HasTemplateAttribute<UnnamedManager>);
    EXPECT_TRUE(DerivedManager::Template.Persistent);
    EXPECT_EQ(DerivedManager::Template.Name, "KeptManager");
    EXPECT_FALSE(TemplateAttribute("x").Persistent);
}

TEST_F(SingletonTest, EngineTeardownShutsDownUntilReset) {
    ASSERT_NE(KeptManager::Instance(), nullptr);
    // Takes down the live persistent instance, which has the same effect as destroying it
    // directly: access returns null until ResetAll.
    Restart();
    EXPECT_TRUE(SingletonTestAccess::IsShutDown<KeptManager>());
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    SingletonTestAccess::ResetAll();
    Resources::RegisterTemplate("KeptManager", [] {
        auto* go = GameObject::Create("x");
        go->AddComponent<KeptManager>();
        return go;
    });
    EXPECT_NE(KeptManager::Instance(), nullptr);
}

}  // namespace
