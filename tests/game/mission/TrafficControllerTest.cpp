/*
 * Drives a traffic car along a straight road and checks how its sensor pauses and resumes it. Most
 * tests call OnTriggerEnter and OnTriggerExit by hand, so that a contact begins and ends on a
 * known frame; the last one lets a physics world produce the contacts. An enter pauses the parent
 * vehicle's PathFollower and sounds the horn, and an exit schedules the call named Delay, which
 * resumes it two seconds later. At 50 frames a second that delay is 100 frames, which is why the
 * tests count 99 and then 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundController.h"
#include "game/mission/TrafficController.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using namespace engine;
using game::TrafficController;

constexpr double kFrame = 1.0 / 50;  // one physics step per frame

struct TrafficFixture : ::testing::Test {
    Engine eng;
    // Built from eng and declared after it, so it is destroyed first. TearDown must therefore
    // detach it from the audio system while both still exist.
    headless::RecordingAudio rec{eng};
    GameObject* car = nullptr;
    PathFollower* mover = nullptr;
    TrafficController* sensor = nullptr;

    void SetUp() override {
        game::SoundController::ResetRunState();
        eng.SetPrefs(PreferenceStore::InMemory());
        eng.audio().SetBackend(&rec);
        GameObject& sound = eng.CreateObject("SoundController");
        sound.AddComponent<AudioSource>();
        AudioClip horn;
        horn.name = "horn";
        horn.samples.assign(100, 1);
        // With a single clip in the list, whichever entry is played has to be the horn the tests
        // listen for.
        sound.AddComponent<game::SoundController>().TrafficSoundsList = {AudioClipLibrary::Get().Add(horn)};

        sensor = &AddCar("Car", 1000);
        // AddCar returns the sensor, which sits on a child object; the vehicle that moves is its
        // parent.
        car = &sensor->transform().parent()->gameObject();
        mover = car->GetComponent<PathFollower>();
    }
    /// A vehicle tagged as traffic driving toward z = roadEnd, with its sensor in front.
    TrafficController& AddCar(const char* name, float roadEnd) {
        GameObject& vehicle = eng.CreateObject(name);
        vehicle.tag = "TrafficVehicle";
        auto& path = vehicle.AddComponent<PathFollower>();
        path.speed = 5;  // 0.1 per frame
        GameObject& end = eng.CreateObject(std::string(name) + " RoadEnd");
        end.transform().SetPosition({0, 0, roadEnd});
        // At 5 units a second the end, 1000 units away, is 200 s off, so no car runs out of road
        // during a test.
        path.waypoints = {&end};
        GameObject& s = eng.CreateObject(std::string(name) + " Sensor", &vehicle);
        // The sign of roadEnd gives the driving direction, so the sensor lies 2 units ahead for an
        // oncoming car too.
        s.transform().SetLocalPosition({0, 0, roadEnd > 0 ? 2.f : -2.f});
        return s.AddComponent<TrafficController>();
    }
    void TearDown() override {
        game::SoundController::ResetRunState();
        eng.audio().SetBackend(nullptr);  // the recorder goes before the engine's sources
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(kFrame);
    }
    float z() const { return car->transform().position().z; }
    GameObject& Tagged(const char* tag) {
        GameObject& o = eng.CreateObject(std::string("Other ") + tag);
        o.tag = tag;
        return o;
    }
};

TEST_F(TrafficFixture, StopsAtContactAndDrivesOnTwoSecondsAfterItEndsToTheFrame) {
    GameObject& player = Tagged("Player");
    Frames(1);
    rec.Mark();
    sensor->OnTriggerEnter({&player});
    EXPECT_TRUE(rec.PlayedSinceMark("horn"));
    const float stoppedAt = z();
    Frames(30);
    EXPECT_EQ(z(), stoppedAt);

    sensor->OnTriggerExit({&player});
    Frames(99);
    EXPECT_TRUE(mover->paused);
    Frames(1);  // 2 s after the contact ended: resumed after this frame's updates
    EXPECT_FALSE(mover->paused);
    EXPECT_EQ(z(), stoppedAt);
    Frames(1);
    EXPECT_NEAR(z(), stoppedAt + 0.1f, 1e-4);
}

TEST_F(TrafficFixture, OnlyThePlayerAndOtherTrafficStopIt) {
    struct Case {
        const char* tag;
        bool stops;
    };
    // Tags are compared exactly: "player" in lower case does not count as the player.
    const Case cases[] = {{"Player", true},
                          {"TrafficVehicle", true},
                          {"Untagged", false},
                          {"Hurdles", false},
                          {"player", false}};
    Frames(1);
    for (const Case& c : cases) {
        GameObject& other = Tagged(c.tag);
        sensor->OnTriggerEnter({&other});
        EXPECT_EQ(mover->paused, c.stops) << c.tag;
        sensor->OnTriggerExit({&other});
        EXPECT_EQ(sensor->IsInvoking("Delay"), c.stops) << c.tag;
        // All cases share one sensor, so its pause and its pending Delay are undone here. A Delay
        // left over from one case would make the IsInvoking check of the next one meaningless.
        mover->Resume();
        sensor->CancelInvoke();
    }
}

TEST_F(TrafficFixture, ANewContactWithinTheTwoSecondsStopsItAgainButThePendingResumeStillRuns) {
    GameObject& a = Tagged("TrafficVehicle");
    GameObject& b = Tagged("TrafficVehicle");
    Frames(1);
    sensor->OnTriggerEnter({&a});
    sensor->OnTriggerExit({&a});
    // Counted from a's exit, b enters at frame 50 and a's resume falls at frame 100. The exit of b
    // then schedules a resume of its own for frame 200, so the car stays unpaused through frame
    // 199.
    Frames(50);
    sensor->OnTriggerEnter({&b});  // b is still inside when a's resume falls due
    Frames(50);
    EXPECT_FALSE(mover->paused);
    sensor->OnTriggerExit({&b});
    Frames(99);
    EXPECT_FALSE(mover->paused) << "nothing pauses it again on b's exit";
}

TEST_F(TrafficFixture, TwoVehiclesMeetingStopEachOtherAndEachResumesTwoSecondsAfterTheOtherLeft) {
    TrafficController& otherSensor = AddCar("Oncoming", -1000);
    PathFollower& otherMover = *otherSensor.transform().parent()->gameObject().GetComponent<PathFollower>();
    GameObject& oncoming = otherMover.gameObject();
    Frames(1);
    ASSERT_EQ(otherSensor.ho_move, &otherMover) << "each sensor drives its own vehicle";
    sensor->OnTriggerEnter({&oncoming});
    otherSensor.OnTriggerEnter({car});
    EXPECT_TRUE(mover->paused);
    EXPECT_TRUE(otherMover.paused);

    sensor->OnTriggerExit({&oncoming});
    // Counted from the first exit, the second comes at frame 50. This car therefore resumes at
    // frame 100 and the oncoming one at frame 150; neither resume affects the other vehicle.
    Frames(50);
    otherSensor.OnTriggerExit({car});
    Frames(49);
    EXPECT_TRUE(mover->paused);
    Frames(1);
    EXPECT_FALSE(mover->paused) << "2 s after the oncoming vehicle left its trigger";
    EXPECT_TRUE(otherMover.paused);
    Frames(49);
    EXPECT_TRUE(otherMover.paused);
    Frames(1);
    EXPECT_FALSE(otherMover.paused) << "2 s after this car left the oncoming one's trigger";
}

TEST_F(TrafficFixture, WithoutASoundControllerTrafficStillStopsSilently) {
    // The horn is optional for the sensor: the pause must happen even when there is no controller
    // to play it.
    eng.Destroy(&eng.FindObjectOfType<game::SoundController>()->gameObject());
    GameObject& player = Tagged("Player");
    Frames(1);
    rec.Mark();
    sensor->OnTriggerEnter({&player});
    EXPECT_TRUE(mover->paused);
    EXPECT_FALSE(rec.PlayedSinceMark("horn"));
}

TEST_F(TrafficFixture, ThroughPhysicsTheSensorOfAMovingCarMeetsThePlayer) {
    PhysicsWorld physics(eng);
    GameObject& s = sensor->gameObject();
    s.AddComponent<BoxCollider>().isTrigger = true;
    // Kinematic bodies are not pulled by gravity or pushed by contacts, so only the path moves the
    // sensor and only the test moves the player.
    s.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& player = Tagged("Player");
    player.transform().SetPosition({0, 0, 5});
    player.AddComponent<BoxCollider>();
    player.AddComponent<Rigidbody>().isKinematic = true;

    // The unit box around the player begins at 4.5 and the sensor's front starts at 2.5, so they
    // meet after about 20 frames. An unpaused car would have covered 6 units in 60; the 0.25
    // tolerance allows two and a half frames of travel.
    Frames(60);  // the sensor's front reaches z = 4.5 after 2 m of driving
    EXPECT_TRUE(mover->paused);
    const float stoppedAt = z();
    EXPECT_NEAR(stoppedAt, 2, 0.25f);

    player.transform().SetPosition({50, 0, 5});
    int ended = 0;
    // The end of a contact is noticed by a later physics step, so this waits up to 10 frames for
    // Delay to be scheduled and counts the two seconds from there.
    while (!sensor->IsInvoking("Delay") && ended < 10) {
        Frames(1);
        ++ended;
    }
    ASSERT_TRUE(sensor->IsInvoking("Delay")) << "the contact ended";
    Frames(99);
    EXPECT_EQ(z(), stoppedAt);
    // The first of these frames completes the two seconds and resumes the car, and the second is
    // the first in which it moves.
    Frames(2);
    EXPECT_GT(z(), stoppedAt);
}

}  // namespace
