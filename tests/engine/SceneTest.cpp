// Scenes, singletons, templates: what survives a switch and what is found after it.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Templates.h"
#include "support/EngineFixture.h"

namespace tovran::test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scenes;

// Tests how scenes replace one another and what can be found afterwards. The fixture registers two
// scene builders, Alpha and Beta, each making one object with a Manager and a Recorder. Tests ask
// for a switch, call Step to reach the frame's end where it takes place, and then look at
// Scenes::Current, Manager::GetInstance and the shared Events() list. LoadNow switches at once
// outside a frame, but waits for the frame's end when called in an update, a sequence step or a
// scene builder.
class Manager : public engine::Singleton<Manager> {
public:
    std::string from;
};

// A manager that overrides Awake without recording itself: found by search.
class QuietManager : public engine::Singleton<QuietManager> {
public:
    void Awake() override {}
};

// A manager whose Singleton part does not start where the manager does.
struct Leading {
    virtual ~Leading() = default;
    // Takes up room at the front of LaterBasedManager, so the Singleton part starts at another
    // address than the whole object. Code that compared the two addresses untyped would not see
    // them as the same manager.
    long long payload[3] = {1, 2, 3};
};
class LaterBasedManager : public Leading, public engine::Singleton<LaterBasedManager> {};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        for (const char* name : {"Alpha", "Beta"}) {
            // The builder runs later, at the switch, so it captures name by value; a reference to
            // the loop variable would dangle by then.
            Scenes::Register(name, [name](engine::Scene& s) {
                auto* go = GameObject::Create(std::string("manager of ") + name);
                // While a builder runs, Create puts new objects into the scene being built, not
                // into the one still to be left.
                EXPECT_EQ(go->scene(), &s);
                go->AddComponent<Manager>()->from = name;
                go->AddComponent<Recorder>(name);
            });
        }
    }
    void TearDown() override {
        // Drops the templates a test registered, so that the next test does not find them.
        engine::Templates::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(SceneTest, GetInstanceFindsTheNewScenesManagerAfterASwitch) {
    EXPECT_EQ(Manager::GetInstance(), nullptr);
    Scenes::Load("Alpha");
    EXPECT_EQ(Scenes::Current()->name(), "Test") << "the switch waits for the frame's end";
    Step();
    ASSERT_EQ(Scenes::Current()->name(), "Alpha");
    Manager* alpha = Manager::GetInstance();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->from, "Alpha");
    Ref<Manager> alphaRef(alpha);

    Scenes::Load("Beta");
    Step();
    EXPECT_FALSE(alphaRef) << "the old scene's manager went with its scene";
    Manager* beta = Manager::GetInstance();
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->from, "Beta");
    // The second Step still runs a frame of Alpha, hence Alpha.Start, and switches at its end.
    // Alpha is torn down before Beta wakes, and Beta.Start is missing because Beta has not had a
    // frame yet.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Alpha.Awake", "Alpha.OnEnable", "Alpha.Start",
                                                  "Alpha.OnDisable", "Alpha.OnDestroy",
                                                  "Beta.Awake", "Beta.OnEnable"}));
}

TEST_F(SceneTest, GetInstanceSearchesWhenNothingRecordedAndForgetsDestroyedOnes) {
    EXPECT_EQ(QuietManager::GetInstance(), nullptr);
    auto* holder = GameObject::Create("holder");
    // Switched off before the manager is added, so Awake does not run at all and the search is the
    // one way to find it.
    holder->SetActive(false);
    auto* quiet = holder->AddComponent<QuietManager>();
    EXPECT_EQ(QuietManager::GetInstance(), quiet) << "found in the scene, inactive too";
    engine::Destroy(holder);
    Step();
    EXPECT_EQ(QuietManager::GetInstance(), nullptr);
    auto* again = GameObject::Create("again")->AddComponent<QuietManager>();
    EXPECT_EQ(QuietManager::GetInstance(), again);
}

TEST_F(SceneTest, ARecordedManagerIsForgottenWhenItGoesAndOnlyThen) {
    struct Case {
        const char* what;
        bool first, second;  // which managers go
        bool wholeObject;    // their objects go, not only the managers
        bool recordLeft;     // a manager is still recorded right after
        int answer;          // the manager GetInstance answers then: 0, 1 or none (-1)
    };
    const Case cases[] = {
        {"the recorded manager", true, false, false, false, 1},
        {"the recorded manager's object", true, false, true, false, 1},
        {"a second manager, never recorded", false, true, false, true, 0},
        {"a second manager's object", false, true, true, true, 0},
        {"both managers' objects", true, true, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Outside a frame this switches at once, so each round starts without the managers of the
        // round before.
        Scenes::LoadNow("Test");
        ASSERT_FALSE(Manager::HasInstance()) << "the last scene's managers are forgotten";
        Manager* managers[2] = {};
        // The managers wake in this order and the first one keeps the record, so managers[0] is
        // the recorded one in each case.
        for (Manager*& m : managers) m = GameObject::Create("holder")->AddComponent<Manager>();
        ASSERT_EQ(Manager::GetInstance(), managers[0]) << "the first one recorded itself";
        for (int i : {0, 1}) {
            if (!(i == 0 ? c.first : c.second)) continue;
            if (c.wholeObject)
                engine::Destroy(managers[i]->gameObject());
            else
                engine::Destroy(managers[i]);
        }
        Step();
        // HasInstance reports the record without searching. In the first case it is false although
        // managers[1] is alive, and GetInstance on the next line still finds that one.
        EXPECT_EQ(Manager::HasInstance(), c.recordLeft);
        // The answer -1 has to be turned into null first, since it is no index into managers.
        EXPECT_EQ(Manager::GetInstance(), c.answer < 0 ? nullptr : managers[c.answer]);
    }
}

TEST_F(SceneTest, AManagerBuiltOnOtherBasesIsForgottenWhenItGoes) {
    auto* holder = GameObject::Create("holder");
    auto* manager = holder->AddComponent<LaterBasedManager>();
    ASSERT_EQ(LaterBasedManager::GetInstance(), manager);
    engine::Destroy(holder);
    Step();
    // The record must be cleared although the Singleton part and the whole manager differ in
    // address; a missed match would leave a pointer to a freed object.
    EXPECT_FALSE(LaterBasedManager::HasInstance());
    EXPECT_EQ(LaterBasedManager::GetInstance(), nullptr);
    auto* next = GameObject::Create("next")->AddComponent<LaterBasedManager>();
    EXPECT_EQ(LaterBasedManager::GetInstance(), next);
}

TEST_F(SceneTest, DontDestroyOnLoadObjectsSurviveSwitches) {
    auto* keeper = GameObject::Create("audio");
    auto* kept = GameObject::Create("inside", keeper);
    keeper->AddComponent<Recorder>("keep");
    auto* nested = GameObject::Create("nested", GameObject::Create("holder"));
    Scenes::DontDestroyOnLoad(keeper);
    // Its parent, holder, stays behind in the old scene and goes with it, so nested has to be
    // detached to live on.
    Scenes::DontDestroyOnLoad(nested);  // not a root: it leaves its parent
    Ref<GameObject> keeperRef(keeper), keptRef(kept), nestedRef(nested);
    EXPECT_EQ(keeper->scene(), Scenes::Persistent());
    EXPECT_EQ(kept->scene(), Scenes::Persistent());
    Scenes::Load("Alpha");
    Step();
    Scenes::Load("Beta");
    Step();
    EXPECT_TRUE(keeperRef && keptRef && nestedRef);
    EXPECT_EQ(nested->parent(), nullptr);
    // Kept objects belong to the persistent scene, so a search by name in the current scene does
    // not see them.
    EXPECT_EQ(Scenes::Current()->Find("audio"), nullptr);
    EXPECT_EQ(Scenes::Persistent()->Find("audio"), keeper);
    EXPECT_EQ(CountEvents("keep.OnDestroy"), 0);
    EXPECT_GT(keeper->GetComponent<Recorder>()->updates, 0) << "it keeps running";
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    engine::LogCapture log;
    auto* stay = GameObject::Create("stay");
    Scenes::Load("Nowhere");
    Step();
    EXPECT_EQ(Scenes::Current()->name(), "Test");
    EXPECT_EQ(Scenes::Current()->Find("stay"), stay);
    EXPECT_TRUE(log.Contains("Nowhere"));
    // A failed request still returns an operation, done and failed from the start, so a caller
    // that polls it does not wait for ever.
    auto op = Scenes::LoadAsync("Nowhere");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
}

TEST_F(SceneTest, LoadAsyncRisesToNinetyPercentAndHoldsUntilAllowed) {
    auto op = Scenes::LoadAsync("Alpha");
    // Set before the first Step; otherwise the load would switch scenes by itself as soon as it
    // was ready.
    op->allowSceneActivation = false;
    float last = op->progress();
    EXPECT_EQ(last, 0.0f);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // 0.9 means loaded but held. The last tenth comes with the switch, so isDone stays false even
    // after ten frames.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Scenes::Current()->name(), "Test");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Scenes::Current()->name(), "Alpha");
    ASSERT_NE(Manager::GetInstance(), nullptr);
    EXPECT_EQ(Manager::GetInstance()->from, "Alpha");
}

TEST_F(SceneTest, LoadPendingUntilTheSwitchHappens) {
    EXPECT_FALSE(Scenes::LoadPending());
    Scenes::Load("Beta");
    EXPECT_TRUE(Scenes::LoadPending());
    Step();
    EXPECT_FALSE(Scenes::LoadPending());
    EXPECT_EQ(Scenes::Current()->name(), "Beta");
    // A background load is pending while its activation is held.
    auto op = Scenes::LoadAsync("Alpha");
    op->allowSceneActivation = false;
    Step(5);
    EXPECT_TRUE(Scenes::LoadPending());
    op->allowSceneActivation = true;
    Step();
    EXPECT_FALSE(Scenes::LoadPending());
    EXPECT_EQ(Scenes::Current()->name(), "Alpha");
}

TEST_F(SceneTest, ALaterLoadReplacesAPendingAsyncOne) {
    auto op = Scenes::LoadAsync("Alpha");
    op->allowSceneActivation = false;
    Step();
    Scenes::Load("Beta");
    // The held operation ends as failed inside Load, before a frame runs, so whoever waits for it
    // is released at once.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    Step();
    EXPECT_EQ(Scenes::Current()->name(), "Beta");
}

TEST_F(SceneTest, SceneLoadedListenersHearEverySwitch) {
    std::vector<std::string> heard;
    int id = Scenes::OnSceneLoaded([&](engine::Scene& s) { heard.push_back(s.name()); });
    Scenes::Load("Alpha");
    Step();
    Scenes::LoadNow("Beta");
    // The listener writes to a local vector, so it must be removed before the test ends. The third
    // switch shows that it is no longer called.
    Scenes::RemoveSceneLoadedListener(id);
    Scenes::LoadNow("Alpha");
    EXPECT_EQ(heard, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(SceneTest, LoadNowInsideAFrameWaitsForItsEnd) {
    struct Switcher : engine::Component {
        void Update() override {
            Scenes::LoadNow("Alpha");
            // Runs right after the request, in a component of the scene to be left. That scene
            // must outlive this Update, or the write would go to freed memory.
            stillHere = Scenes::Current()->name() == "Test";
        }
        bool stillHere = false;
    };
    auto* s = GameObject::Create("s")->AddComponent<Switcher>();
    Ref<Switcher> ref(s);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scenes::Current()->name(), "Alpha");
}

TEST_F(SceneTest, LoadNowFromASequenceOrABuilderWaitsForTheFrameEnd) {
    // A sequence step (here the first, outside any frame) must not see its
    // own scene torn down under it.
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    Ref<Host> hostRef(host);
    // The Ref comes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures stay in the lambda object.
    auto seq = [](Ref<Host>* self) -> engine::Sequence {
        Scenes::LoadNow("Alpha");
        Events().push_back(*self ? "host alive" : "host gone");
        co_return;
    };
    host->StartSequence(seq(&hostRef));
    EXPECT_EQ(Events(), (std::vector<std::string>{"host alive"}));
    EXPECT_EQ(Scenes::Current()->name(), "Test");
    Step();
    EXPECT_EQ(Scenes::Current()->name(), "Alpha");
    EXPECT_FALSE(hostRef);

    // A scene whose building asks for another one: built fully first.
    Scenes::Register("Redirect", [](engine::Scene&) {
        // Asks for Beta in the middle of building Redirect. The request is kept until the next
        // frame's end, so the line below still adds to Redirect.
        Scenes::LoadNow("Beta");
        GameObject::Create("after the request");
    });
    Scenes::LoadNow("Redirect");
    EXPECT_EQ(Scenes::Current()->name(), "Redirect");
    EXPECT_NE(Scenes::Current()->Find("after the request"), nullptr);
    Step();
    EXPECT_EQ(Scenes::Current()->name(), "Beta");
}

TEST_F(SceneTest, TemplatesMakeObjectsUnderTheParentOrNothing) {
    EXPECT_EQ(engine::Instantiate("Panel"), nullptr);
    engine::Templates::Register("Panel", [](GameObject* parent) {
        auto* go = GameObject::Create("Panel", parent);
        go->AddComponent<Recorder>("panel");
        return go;
    });
    EXPECT_TRUE(engine::Templates::Has("Panel"));
    auto* canvas = GameObject::Create("canvas");
    GameObject* panel = engine::Instantiate("Panel", canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), canvas);
    // Without a parent argument the builder gets null, and the panel becomes a root.
    EXPECT_EQ(engine::Instantiate("Panel")->parent(), nullptr);
    engine::Templates::Register(
        "Broken", [](GameObject*) -> GameObject* { throw std::runtime_error("missing picture"); });
    engine::LogCapture log;
    // The builder's exception is caught and logged, and the caller gets null just as for an
    // unknown name.
    EXPECT_EQ(engine::Instantiate("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("missing picture"));
    engine::Templates::Unregister("Panel");
    EXPECT_EQ(engine::Instantiate("Panel"), nullptr);
}

}  // namespace
}  // namespace tovran::test
