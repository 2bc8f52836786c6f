/*
 * Checks the engine's rotation conventions, the two ways of attaching a transform to a parent, and
 * how events treat listeners that leave. The tests start from the pose made in SetUp: a parent at
 * x = 10 turned 90 degrees to the right, and a child not yet attached to it. The event tests hang
 * Subscriber components on these same two objects and read the order of calls from a vector.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_event.h"
#include "support/engine_fixture.h"

namespace {

class TransformTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            parent_ = &s.createObject("parent");
            child_ = &s.createObject("child");
        });
        parent_->transform().setPosition({10.0f, 0.0f, 0.0f});
        parent_->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    }
    engine::GameObject* parent_ = nullptr;
    engine::GameObject* child_ = nullptr;
};

// Angles are compared one by one, so the same rotation written otherwise fails: 350 must come back
// as 350, not as -10.
TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    for (const glm::vec3 angles :
         {glm::vec3(10, 20, 30), glm::vec3(350, 300, 0), glm::vec3(0, 180, 0), glm::vec3(45, 270, 15)}) {
        const glm::vec3 back = engine::eulerFromQuat(engine::quatFromEuler(angles));
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
}

TEST_F(TransformTest, YawTurnsForwardToTheRightAndPitchDown) {
    EXPECT_NEAR(glm::distance(engine::quatFromEuler({0, 90, 0}) * engine::kWorldForward, glm::vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_LT((engine::quatFromEuler({30, 0, 0}) * engine::kWorldForward).y, 0.0f);
    // A half turn about x would also face -z but would put up at -y; the check on kWorldUp rules
    // that out.
    const glm::quat look = engine::lookRotation({0.0f, 0.0f, -1.0f});
    EXPECT_NEAR(glm::distance(look * engine::kWorldForward, glm::vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(look * engine::kWorldUp, engine::kWorldUp), 0, 1e-5f);
}

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalPose) {
    child_->transform().setPosition({10.0f, 0.0f, 1.0f});
    child_->transform().setParent(&parent_->transform(), true);
    EXPECT_NEAR(glm::distance(child_->transform().position(), glm::vec3(10, 0, 1)), 0, 1e-5f);
    // The parent's turn takes local +x to world -z, so the world offset (0, 0, 1) from the parent
    // reads as (-1, 0, 0) locally.
    EXPECT_NEAR(glm::distance(child_->transform().localPosition(), glm::vec3(-1, 0, 0)), 0, 1e-5f);
    child_->transform().setParent(nullptr, true);
    child_->transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    child_->transform().setParent(&parent_->transform(), false);
    EXPECT_NEAR(glm::distance(child_->transform().position(), glm::vec3(11, 0, 0)), 0, 1e-5f);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheChildInTheHierarchy) {
    child_->transform().setParent(&parent_->transform());
    parent_->setActive(false);
    EXPECT_TRUE(child_->activeSelf());
    EXPECT_FALSE(child_->activeInHierarchy());
}

// Handle uses both pointers unchecked, Other only order. They point at locals of the test, so set
// them before raising and raise nothing after the test body ends.
struct Subscriber : engine::Component {
    std::vector<int>* order = nullptr;
    engine::Event* event = nullptr;
    int id = 0;
    void Handle() {
        order->push_back(id);
        event->remove(*this, &Subscriber::Handle);
    }
    void Other() { order->push_back(100 + id); }
};

TEST_F(TransformTest, EventRunsInAddingOrderOverASnapshotAndHandlersMayRemoveThemselves) {
    engine::Event event;
    std::vector<int> order;
    auto& a = child_->addComponent<Subscriber>();
    auto& b = parent_->addComponent<Subscriber>();
    a.order = b.order = &order;
    a.event = b.event = &event;
    a.id = 1;
    b.id = 2;
    event.add(a, &Subscriber::Handle);
    event.add(b, &Subscriber::Other);
    event.add(b, &Subscriber::Handle);
    event.remove(a, &Subscriber::Other);  // absent: nothing happens
    event.raise();
    event.raise();
    // The first raise gives 1, 102, 2, though a's Handle leaves the event while it runs; the
    // second finds only Other and adds 102.
    EXPECT_EQ(order, (std::vector<int>{1, 102, 2, 102}));
    engine_.destroy(*parent_);
    step();
    event.raise();  // the destroyed subscriber is skipped
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(TransformTest, SceneEventSkipsListenersWhoseComponentIsGone) {
    auto& a = child_->addComponent<Subscriber>();
    std::vector<int> order;
    engine::Event unused;
    a.order = &order;
    a.event = &unused;
    engine::SceneEvent sceneEvent;
    sceneEvent.add(a, &Subscriber::Other);
    sceneEvent.invoke();
    engine_.destroy(*child_);
    step();
    sceneEvent.invoke();
    // id keeps its 0, so Other writes 100 + 0 once, and the invoke after the destruction adds
    // nothing.
    EXPECT_EQ(order, (std::vector<int>{100}));
}

}  // namespace
