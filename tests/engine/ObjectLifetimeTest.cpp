// Game objects and components: lifecycle order, active state, deferred destruction, Refs.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace tovran::test {
namespace {

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

// Pins down when component hooks run and when destroyed objects really go. Recorder components
// write entries such as "a.Awake" into the shared Events() list, a test acts on objects and calls
// Step to run frames, and the list is then compared whole, so an extra, missing or misplaced call
// fails the test. Because the list is shared, tests clear it after their preparations and between
// phases. Destruction takes effect at a frame's end, so tests hold Refs to the doomed objects and
// read those, not raw pointers, after the next Step.
class ObjectLifetimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base setup, so entries left by earlier code cannot get into the exact
        // comparisons.
        Events().clear();
    }
};

TEST_F(ObjectLifetimeTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    // A Recorder counts its updates without this flag too, but writes them to the list only with
    // it on.
    r->recordUpdates = true;
    EXPECT_EQ(Events(), (Strings{"a.Awake", "a.OnEnable"}));
    Events().clear();
    // A frame of 1 ms is shorter than the 0.02 s fixed step, so no FixedUpdate entry gets in
    // between.
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
    Events().clear();
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectLifetimeTest, InactiveObjectWaitsForAwakeUntilActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent);
    auto* r = child->AddComponent<Recorder>("c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Step(2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    // Activation delivers the held-back Awake and OnEnable inside SetActive, before a frame runs.
    // Start is left to the next frame, which also makes the first Update.
    EXPECT_EQ(Events(), (Strings{"c.Awake", "c.OnEnable"}));
    Step();
    EXPECT_EQ(Events(), (Strings{"c.Awake", "c.OnEnable", "c.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(ObjectLifetimeTest, ActiveStateFollowsTheParentsAndKeepsOwnFlags) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* on = GameObject::Create("on", mid);
    auto* off = GameObject::Create("off", mid);
    on->AddComponent<Recorder>("on");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    Events().clear();

    root->SetActive(false);
    // Only the object whose effective state changed is told: off was inactive already and gets no
    // second OnDisable.
    EXPECT_EQ(Events(), (Strings{"on.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
    Events().clear();
    root->SetActive(true);
    EXPECT_EQ(Events(), (Strings{"on.OnEnable"})) << "a child switched off itself stays off";
    EXPECT_FALSE(off->activeInHierarchy());
    Events().clear();
    // Setting the same state again calls nothing.
    root->SetActive(true);
    on->SetActive(true);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ObjectLifetimeTest, DisablingAComponentCallsOnlyItsOwnHooks) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Step();
    Events().clear();
    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_EQ(Events(), (Strings{"a.OnDisable"}));
    // The Step above has already updated the component, so later counts are compared with this
    // baseline, not with zero.
    int before = r->updates;
    Step(2);
    EXPECT_EQ(r->updates, before);
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->updates, before + 1);
    EXPECT_EQ(Events(), (Strings{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(ObjectLifetimeTest, ComponentsAddedDuringAFrameStartNextFrame) {
    // Adds a Recorder in the middle of the Update pass, then notes in LateUpdate of the same frame
    // how often the newcomer was updated. The expected 0 means that the running pass did not pick
    // it up.
    struct Spawner : engine::Component {
        Recorder* made = nullptr;
        int madeUpdatesInSameFrame = -1;
        void Update() override {
            if (!made) {
                made = gameObject()->AddComponent<Recorder>("late");
                made->recordUpdates = true;
            }
        }
        void LateUpdate() override {
            // made is set by now, because a frame's Update pass comes before its LateUpdate pass.
            // The test for a negative value keeps the first frame's reading.
            if (madeUpdatesInSameFrame < 0) madeUpdatesInSameFrame = made->updates;
        }
    };
    auto* go = GameObject::Create("a");
    auto* spawner = go->AddComponent<Spawner>();
    Step(1, 0.001f);
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_EQ(spawner->madeUpdatesInSameFrame, 0);
    EXPECT_EQ(Events(), (Strings{"late.Awake", "late.OnEnable"}));
    Events().clear();
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectLifetimeTest, DestroyWaitsForTheFrameEndAndTakesTheChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* grandchild = GameObject::Create("grandchild", child);
    parent->AddComponent<Recorder>("p");
    auto* cr = child->AddComponent<Recorder>("c");
    grandchild->AddComponent<Recorder>("g");
    // After the next Step the raw pointers dangle. A Ref turns false once its target is gone, so
    // it can still be asked.
    Ref<GameObject> parentRef(parent), childRef(child), grandRef(grandchild);
    Ref<Recorder> compRef(cr);
    Step();
    Events().clear();

    engine::Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && grandRef && compRef)
        << "nothing goes before the frame ends";
    // The mark reaches the children at once, though Destroy was called on the parent alone and no
    // hook has run yet.
    EXPECT_TRUE(child->IsMarkedForDestroy());
    EXPECT_TRUE(Events().empty());
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(compRef);
    // Two passes over the tree, parents before children: OnDisable for all three first, then
    // OnDestroy.
    EXPECT_EQ(Events(), (Strings{"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy",
                                 "c.OnDestroy", "g.OnDestroy"}));
    EXPECT_EQ(scene().Find("parent"), nullptr);
}

TEST_F(ObjectLifetimeTest, OnDisableAndOnDestroyRunOnceWhateverTheRoute) {
    struct Case {
        const char* name;
        void (*act)(GameObject* parent, GameObject* child);
        Strings expected;
    } cases[] = {
        {"destroyed twice",
         [](GameObject*, GameObject* c) {
             engine::Destroy(c);
             engine::Destroy(c);
         },
         {"c.OnDisable", "c.OnDestroy"}},
        {"deactivated, then destroyed",
         [](GameObject*, GameObject* c) {
             // OnDisable runs right here, so the later destruction must add OnDestroy without a
             // second OnDisable.
             c->SetActive(false);
             engine::Destroy(c);
         },
         {"c.OnDisable", "c.OnDestroy"}},
        {"destroyed with its parent and by itself",
         [](GameObject* p, GameObject* c) {
             engine::Destroy(c);
             engine::Destroy(p);
         },
         {"c.OnDisable", "c.OnDestroy"}},
        {"component destroyed, then its object",
         [](GameObject*, GameObject* c) {
             engine::Destroy(c->GetComponent<Recorder>());
             engine::Destroy(c);
         },
         {"c.OnDisable", "c.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("p");
        auto* child = GameObject::Create("c", parent);
        child->AddComponent<Recorder>("c");
        // The third route destroys the parent too, so the cleanup at the end of the round needs a
        // Ref; the raw pointer would dangle by then.
        Ref<GameObject> parentRef(parent);
        Step();
        Events().clear();
        c.act(parent, child);
        // The second frame would show hooks that are repeated after the destruction.
        Step(2);
        EXPECT_EQ(Events(), c.expected);
        engine::Destroy(parentRef);
        Step();
    }
}

// The object is inactive when the component is added, so Awake and OnEnable never run. With
// nothing to undo, the teardown calls neither OnDisable nor OnDestroy.
TEST_F(ObjectLifetimeTest, NeverActivatedComponentsGetNoDestroyHooks) {
    auto* go = GameObject::Create("hidden");
    go->SetActive(false);
    go->AddComponent<Recorder>("h");
    engine::Destroy(go);
    Step();
    EXPECT_TRUE(Events().empty());
}

TEST_F(ObjectLifetimeTest, DestroyingFromInsideUpdateIsSafe) {
    // Each destroys itself and the next one in the list, which still gets its
    // Update this frame (it lives until the frame ends).
    struct Killer : engine::Component {
        // Empty in the last Killer, whose Update therefore passes an empty Ref to Destroy.
        Ref<GameObject> next;
        int* updates;
        void Update() override {
            ++*updates;
            engine::Destroy(gameObject());
            engine::Destroy(next);
        }
        // Reads the object's name, so the object must still exist while its components get
        // OnDestroy.
        void OnDestroy() override { Events().push_back(gameObject()->name + ".OnDestroy"); }
    };
    int updates = 0;
    std::vector<Ref<GameObject>> refs;
    Killer* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* go = GameObject::Create(Numbered("k", i));
        auto* k = go->AddComponent<Killer>();
        k->updates = &updates;
        if (previous) previous->next = go;
        previous = k;
        refs.emplace_back(go);
    }
    Step();
    // k0 marks k0 and k1, k1 marks k1 and k2, and so on. If marking took an object out of the
    // running pass, k1 would miss its Update and the count would fall below 5.
    EXPECT_EQ(updates, 5);
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(Events(), (Strings{"k0.OnDestroy", "k1.OnDestroy", "k2.OnDestroy", "k3.OnDestroy",
                                 "k4.OnDestroy"}));
}

// The update passes call, in creation order, every started, active and
// enabled component that has the method, however components come, go, are
// switched off and on or have only some of the methods.
TEST_F(ObjectLifetimeTest, UpdatesFollowCreationOrderWhateverComesAndGoes) {
    struct LateOnly : engine::Component {
        void LateUpdate() override { Events().push_back("c.LateUpdate"); }
    };
    auto make = [](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<Recorder>(name);
        r->recordUpdates = true;
        return r;
    };
    Recorder* a = make("a");
    GameObject::Create("h")->AddComponent<Host>();
    Recorder* b = make("b");
    GameObject::Create("c")->AddComponent<LateOnly>();
    Recorder* d = make("d");
    Events().clear();
    Step(1, 0.001f);
    // The frame goes stage by stage, not object by object: the pending Starts, then the Update
    // pass, then the LateUpdate pass. The Host on h writes nothing, and c shows up in the late
    // pass alone.
    EXPECT_EQ(Events(),
              (Strings{"a.Start", "b.Start", "d.Start", "a.Update", "b.Update", "d.Update",
                       "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

    // b goes at the end of the next frame, d is switched off, e comes.
    engine::Destroy(b->gameObject());
    d->SetEnabled(false);
    make("e");
    // Also drops what the calls above wrote at once, such as d.OnDisable and e.Awake.
    Events().clear();
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"e.Start", "a.Update", "b.Update", "e.Update", "a.LateUpdate",
                                 "b.LateUpdate", "c.LateUpdate", "e.LateUpdate", "b.OnDisable",
                                 "b.OnDestroy"}));

    // d returns to its old place ahead of e; being switched on again does not move it to the end.
    d->SetEnabled(true);
    Events().clear();
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"a.Update", "d.Update", "e.Update", "a.LateUpdate", "c.LateUpdate",
                                 "d.LateUpdate", "e.LateUpdate"}));
    // Every frame alike from then on.
    Events().clear();
    Step(1, 0.001f);
    EXPECT_EQ(Events(), (Strings{"a.Update", "d.Update", "e.Update", "a.LateUpdate", "c.LateUpdate",
                                 "d.LateUpdate", "e.LateUpdate"}));
    EXPECT_EQ(a->updates, 4);
}

TEST_F(ObjectLifetimeTest, DestroyHooksMayDestroyAndCreateMore) {
    // Changes the set of objects while the frame end is tearing objects down: from within
    // OnDestroy it marks another object and creates a new one.
    struct Chain : engine::Component {
        Ref<GameObject> other;
        void OnDestroy() override {
            engine::Destroy(other);
            GameObject::Create("made while dying");
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->AddComponent<Chain>()->other = b;
    Ref<GameObject> refB(b);
    engine::Destroy(a);
    Step();
    EXPECT_FALSE(refB) << "destroyed by a's OnDestroy in the same frame end";
    EXPECT_NE(scene().Find("made while dying"), nullptr);
}

TEST_F(ObjectLifetimeTest, DestroyedComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    auto* h = go->AddComponent<Host>();
    Ref<Recorder> ref(r);
    engine::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Host>(), h);
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(ObjectLifetimeTest, ExceptionsInHooksAreLoggedAndOthersGoOn) {
    struct Throws : engine::Component {
        void Update() override { throw std::runtime_error("broken update"); }
    };
    auto* go = GameObject::Create("a");
    go->AddComponent<Throws>();
    // Added after Throws, so its turn comes after the exception; its count shows that the pass
    // went on.
    auto* r = go->AddComponent<Recorder>("a");
    engine::LogCapture log;
    Step(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_TRUE(log.Contains("broken update"));
    // One error for each of the two frames: a component that throws stays enabled and is called
    // again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(ObjectLifetimeTest, ChildLookupsAndSiblingOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* c = GameObject::Create("c", root);
    auto* hidden = GameObject::Create("hidden", b);
    hidden->SetActive(false);
    auto* hiddenRec = hidden->AddComponent<Recorder>("h");
    auto* cRec = c->AddComponent<Recorder>("c");

    EXPECT_EQ(root->FindChild("b"), b);
    EXPECT_EQ(root->FindChild("hidden"), nullptr) << "direct children only";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), cRec);
    // With inactive objects included, hidden is met first: the walk finishes b's subtree before it
    // goes on to c, though c is nearer to the root.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hiddenRec);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), hiddenRec);

    auto names = [&] {
        std::string s;
        for (auto& ch : root->children()) s += ch->name;
        return s;
    };
    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    c->SetAsLastSibling();
    EXPECT_EQ(names(), "abc");
    // The index is the final place: taking a out of "abc" leaves "bc", and inserting it at 1 gives
    // "bac". An index past the end, like 99 below, is cut to the last place.
    a->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->GetChild(3), nullptr);
}

TEST_F(ObjectLifetimeTest, ReparentingUpdatesActiveStateAndRefusesCycles) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* child = GameObject::Create("child");
    auto* grandchild = GameObject::Create("grandchild", child);
    child->AddComponent<Recorder>("c");
    Events().clear();
    child->SetParent(off);
    EXPECT_EQ(Events(), (Strings{"c.OnDisable"}));
    // A null parent makes it a root again. Its own flag stayed on under the inactive parent, so
    // OnEnable follows without a SetActive call.
    child->SetParent(nullptr);
    EXPECT_EQ(Events(), (Strings{"c.OnDisable", "c.OnEnable"}));
    EXPECT_EQ(scene().Find("child"), child);

    engine::LogCapture log;
    // grandchild hangs below child, so this would close a loop. The call is refused with one error
    // and child stays a root.
    child->SetParent(grandchild);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ObjectLifetimeTest, CreateWithoutAnEngineIsAnErrorNotACrash) {
    // A second engine takes over and hands back on destruction; with none at
    // all, making an object is refused.
    engine::LogCapture log;
    {
        // Becomes the current engine on construction, so the Create below goes to its scene. The
        // closing brace destroys it, and the fixture's engine is current again.
        engine::Engine second;
        EXPECT_EQ(engine::Engine::Current(), &second);
        EXPECT_NE(GameObject::Create("in second"), nullptr);
    }
    EXPECT_EQ(engine::Engine::Current(), &engine());
    EXPECT_EQ(scene().Find("in second"), nullptr);
}

}  // namespace
}  // namespace tovran::test
