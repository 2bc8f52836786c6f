/*
 * Plays the game through PlayerAtTheKeys and judges it by what the level's objects do. The
 * fixture's helpers bundle recurring actions such as boarding, landing and pressing a button, and
 * playToTheEnd() strings them into named legs. The legs share one running engine, so each starts
 * where the last left the player and the boat, and their order matters. A step that runs out of
 * time throws StepFailed, which skips the remaining legs and is turned into a test failure by the
 * test body.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/monster_manager.h"
#include "engine/audio/area_audio_source.h"
#include "engine/render/renderer.h"
#include "level/fade_manager.h"
#include "player/player_movement.h"
#include "scenes/places/build.h"
#include "scenes/player_input.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// The whole game played as a first-time player would, from the start screen
// to the end screen and back to the menu, with nothing but keys, the mouse
// and clicks. Each leg names itself in a failure.
class PlaythroughTest : public EngineTest {
protected:
    // Holds a reference to the base fixture's engine_, which is already constructed when this
    // member is initialised.
    PlayerAtTheKeys you_{engine_};
    std::string leg_;

    // The name is stored before the steps run, so that it still tells which leg failed after an
    // exception has left them.
    void leg(const std::string& name, const std::function<void()>& steps) {
        leg_ = name;
        steps();
    }

    // Being off the boat is not enough: movement must also have been handed back, or the next walk
    // would start too early.
    bool onFoot() const { return !you_.paddling() && PlayerMovement::instance->canMove; }
    bool sceneIs(const char* name) { return engine_.activeScene().name() == name; }
    float heightOf(const std::string& name) { return you_.at(name).y; }

    // The landing's name is spliced into object names, so "Jetty" looks for
    // Trigger_DisembarkZone_Jetty_PlayerSpot and has to match the scene's spelling. The player
    // must already be on foot at that landing, with the boat in reach.
    void board(const std::string& landing) {
        you_.walkTo("Trigger_DisembarkZone_" + landing + "_PlayerSpot", 0.1f);
        you_.use(you_.boat().transform().position() + glm::vec3(0.0f, 0.6f, 0.0f), "the boat");
        you_.waitUntil([&] { return you_.paddling(); }, 3.0, "the boat was not boarded");
        you_.wait(0.5);
    }
    void landAt(const std::string& landing) {
        const std::string zone = "Trigger_DisembarkZone_" + landing;
        const glm::vec3 spot = you_.at(zone + "_BoatSpot");
        // The exit button lights up in the zone: his cue to press E.
        const auto arrived = [&] {
            // The distance ties the lit button to this landing. Without it, a button still lit at
            // the landing just left would end the paddling at once.
            return you_.boat().Button_ExitBoat->isButtonEnabled() &&
                   glm::length(PlayerAtTheKeys::flat(spot - you_.boat().transform().position())) < 5.0f;
        };
        you_.paddleTowards(spot, arrived, 90.0, zone);
        you_.tap(engine::Key::E);
        you_.waitUntil([&] { return onFoot(); }, 3.0, "could not leave the boat at " + landing);
        you_.wait(0.3);
    }
    // Presses a landmark button and sees its end door rise out of the way.
    void pressButton(const char* colour) {
        const std::string door = std::string("Door_") + colour;
        // Read before the press, because the door's rise is measured from here: one that starts at
        // 1.0 has to pass 3.0.
        const float closed = heightOf(door);
        const std::string button = std::string("Landmark_Button_") + colour;
        you_.walkTo(you_.at(button), 0.75f, button);
        you_.use(button);
        you_.waitUntil([&] { return heightOf(door) > closed + 2.0f; }, 5.0, door + " did not open");
    }
    void climbLadder(bool up) {
        const glm::vec3 ladder = you_.at("Ladder_Lighthouse");
        // Aims at the ladder's axis at eye height, so the look stays level and the same call
        // serves at the foot and at the top.
        you_.use({ladder.x, you_.eyes().y, ladder.z}, "the ladder");
        // One comparison serves both directions. With the feet at 19, going up is satisfied, while
        // going down waits until they are at 18 or lower. Waiting for canMove as well keeps the
        // next step from starting in mid-climb.
        you_.waitUntil([&] { return up == (you_.feet().y > 18.0f) && PlayerMovement::instance->canMove; }, 4.0,
                       up ? "the ladder did not take him up" : "the ladder did not take him down");
        you_.wait(0.3);
    }
    // Needs both the renderer switched on and the body above the water line, so a hidden or
    // submerged monster does not count. The renderer list must not be empty, since its front is
    // read directly.
    bool monsterSeenAboveWater() const {
        const MonsterManager& monster = *MonsterManager::instance;
        return monster.List_SkinnedMeshRenderers.front()->enabled() &&
               monster.Parent_Monster->transform().position().y > level::kWaterLineY;
    }

    void playToTheEnd();
};

void PlaythroughTest::playToTheEnd() {
    leg("start screen to the level", [&] {
        // No key is pressed here: the start screen has to give way to the menu by itself.
        you_.waitUntil([&] { return you_.shown("Button_PLAY"); }, 15.0, "the menu never came");
        you_.click("Button_PLAY");
        you_.waitUntil([&] { return sceneIs("Game") && onFoot(); }, 15.0, "the level never handed over control");
    });
    leg("the yellow button on the shore", [&] { pressButton("Yellow"); });
    leg("into the hole and back", [&] {
        // Coming by way of side B settles which side he falls from, and so which respawn point is
        // expected below.
        you_.walkTo("Hole_Respawn_SideB");
        you_.walkTo(you_.at("TriggerPlayerFall_InHole"), 0.1f, "the hole");
        // The fall is awaited first because his feet are above 0 before it too; the next wait
        // alone would pass without any fall.
        you_.waitUntil([&] { return you_.feet().y < -1.0f; }, 3.0, "did not fall");
        you_.waitUntil([&] { return you_.feet().y > 0.0f && onFoot(); }, 6.0, "did not come back");
        EXPECT_LT(glm::length(PlayerAtTheKeys::flat(you_.feet() - you_.at("Hole_Respawn_SideB"))), 0.5f)
            << "back on the side he came from";
    });
    leg("the office", [&] {
        // walkTo() steers in a straight line and knows no walls, so doorways serve as waypoints on
        // the way in and out.
        you_.walkTo("Office_Doorway");
        you_.use("MainDoor_Office");
        you_.wait(1.2);
        pressButton("Purple");
        you_.walkTo(you_.at("Radio"), 0.8f, "the radio");
        you_.use("Radio");
        // Checked without a wait: use() returns two frames after E goes down, and the radio must
        // have stopped by then.
        EXPECT_FALSE(you_.object("Radio").getComponent<engine::AudioSource>()->isPlaying()) << "the radio is off";
        you_.walkTo("Office_Doorway");
    });
    leg("walk to the boat and board", [&] {
        you_.walkTo("StartSpawn_Player", 0.5f);
        board("Jetty");
    });
    leg("paddle to the lighthouse", [&] { landAt("Lighthouse"); });
    leg("the lighthouse", [&] {
        pressButton("Red");
        you_.walkTo("Lighthouse_Doorway");
        you_.walkTo("Ladder_Lighthouse_BottomExit", 0.2f);
        climbLadder(true);
        pressButton("White");
        you_.walkTo("Ladder_Lighthouse_TopExit", 0.2f);
        climbLadder(false);
        you_.walkTo("Lighthouse_Doorway");
        board("Lighthouse");
    });
    leg("paddle into the cave", [&] {
        // The exit trigger comes first on the way in and last on the way out. The walls' state,
        // checked at the end of each passage, shows that the direction was recognised.
        you_.paddleTo("Trigger_CaveExit");
        you_.paddleTo("Trigger_CaveEntrance", 2.0f);
        landAt("Cave");
        EXPECT_FALSE(GameManager::instance->Cave_ExteriorWalls->activeSelf()) << "inside the cave";
    });
    leg("the lever opens the gate to the blue button", [&] {
        // The gate's rise is measured from its height before the lever is used, as with the doors.
        const float closed = heightOf("Metal_Gate");
        you_.walkTo(you_.at("DoorCave_Lever"), 0.6f, "the lever");
        you_.use("DoorCave_Lever");
        you_.waitUntil([&] { return heightOf("Metal_Gate") > closed + 2.5f; }, 5.0, "the gate did not open");
        you_.walkTo("Cave_GateWay");
        pressButton("Blue");
        you_.walkTo("Cave_GateWay");
        board("Cave");
    });
    leg("out of the cave to the coral labyrinth", [&] {
        you_.paddleTo("Trigger_CaveEntrance", 2.0f);
        you_.paddleTo("Trigger_CaveExit", 2.0f);
        you_.paddleTo("Buoy_Cave");
        you_.paddleTo("Respawn_SideA");
        EXPECT_TRUE(GameManager::instance->Cave_ExteriorWalls->activeSelf()) << "out of the cave";
    });
    leg("into the maelstrom and back", [&] {
        for (int buoy = 1; buoy <= 5; ++buoy) you_.paddleTo("Buoy_Labyrinth_" + std::to_string(buoy));
        const glm::vec3 maelstrom = you_.at("Maelstrom");
        // Arrival here means losing control of the boat, not coming near a point, so the keys are
        // released as soon as the maelstrom takes over.
        you_.paddleTowards(
            maelstrom, [&] { return !you_.paddling(); }, 30.0, "the maelstrom");
        you_.releaseAll();
        you_.waitUntil([&] { return you_.paddling(); }, 5.0, "the maelstrom kept the boat");
        EXPECT_LT(glm::length(PlayerAtTheKeys::flat(you_.boat().transform().position() - you_.at("Respawn_SideA"))),
                  1.0f)
            << "back at the side he came in by";
    });
    leg("through the labyrinth to the green button", [&] {
        // Begins at the first buoy again, because the maelstrom put the boat back at
        // Respawn_SideA.
        for (int buoy = 1; buoy <= 6; ++buoy) you_.paddleTo("Buoy_Labyrinth_" + std::to_string(buoy));
        landAt("CoralLabyrinth");
        pressButton("Green");
    });
    leg("boarding after green leads out of the labyrinth", [&] {
        board("CoralLabyrinth");
        you_.waitUntil(
            [&] {
                // No key is pressed after boarding, so the boat has to be moved here by the game,
                // and control must be back as well.
                return glm::length(PlayerAtTheKeys::flat(you_.boat().transform().position() -
                                                         you_.at("Respawn_SideA"))) < 1.0f &&
                       you_.paddling();
            },
            8.0, "the labyrinth did not let him out");
    });
    leg("through an open end door, past the monster, into the end zone", [&] {
        bool seen = false;
        // Wraps an arrival condition so that the monster is looked for on each frame that
        // paddleTowards() tests it. seen stays true once set, so a brief appearance is enough.
        // arrived is captured by copy because the returned lambda outlives this call's parameter.
        const auto watching = [&](const std::function<bool()>& arrived) {
            return [&, arrived] {
                seen = seen || monsterSeenAboveWater();
                return arrived();
            };
        };
        const glm::vec3 door = you_.at("Door_Red");
        // Done only when the boat is more than 2 past the door in x, so that stopping in front of
        // it does not count as going through.
        you_.paddleTowards(door, watching([&] { return you_.boat().transform().position().x > door.x + 2.0f; }), 60.0,
                           "through the red door");
        GameManager& director = *GameManager::instance;
        you_.paddleTowards(you_.at("Trigger_End"), watching([&] { return !director.InGameUI->activeSelf(); }), 60.0,
                           "the end zone");
        EXPECT_TRUE(seen) << "the monster rose above the water";
    });
    leg("the end sequence", [&] {
        GameManager& d = *GameManager::instance;
        const auto& music = *d.AudioSource_EndMusic->gameObject().getComponent<engine::AreaAudioSource>();
        EXPECT_FALSE(PlayerMovement::instance->canMove || you_.paddling()) << "control taken";
        // Each stage has its own limit, so a failure names the stage that did not come and not
        // just the whole sequence.
        you_.waitUntil([&] { return !d.AreaZone_End->activeSelf() && !d.AreaAudioZone_End->activeSelf(); }, 5.0,
                       "the end zones stayed on");
        you_.waitUntil([&] { return !music.enabled(); }, 1.0, "the end music's area stayed on");
        you_.waitUntil([&] { return d.EndGameUI->activeSelf() && d.CongratulationsText_Animation->isActive(); }, 1.0,
                       "no end screen");
        you_.waitUntil([&] { return d.EndGame_Buttons->activeSelf(); }, 10.0, "no end buttons");
        EXPECT_TRUE(d.AudioSource_EndMusic->isPlaying()) << "the end music plays";
    });
    leg("quit to the menu and play again", [&] {
        you_.click("Button_QuitToMenu");
        you_.waitUntil([&] { return you_.shown("Button_PLAY"); }, 10.0, "the menu never came");
        you_.click("Button_PLAY");
        you_.waitUntil([&] { return sceneIs("Game") && onFoot(); }, 15.0, "the level never handed over control");
        // The height counts here too, since the distance is not flattened: he must stand at the
        // spawn point, not merely above or below it.
        EXPECT_LT(glm::length(you_.feet() - you_.at("StartSpawn_Player")), 0.1f) << "at the start again";
    });
}

TEST_F(PlaythroughTest, FromTheStartScreenToTheEndAndBackToTheMenu) {
    scenes::registerGame(engine_);
    started_ = true;
    engine_.start("StartScreen");
    try {
        playToTheEnd();
    } catch (const PlayerAtTheKeys::StepFailed& failed) {
        // FAIL() returns from the test, so the log is searched for errors only after a complete
        // playthrough.
        FAIL() << "leg \"" << leg_ << "\": " << failed.what();
    }
    for (const auto& entry : engine::Log::entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

namespace {

// Walking off the jetty into the open sea is no fall for ever: he comes back
// on the jetty, where the boat is.
TEST_F(PlaythroughTest, WhoeverFallsBelowTheWorldComesBackAtTheNearestLanding) {
    scenes::registerGame(engine_);
    started_ = true;
    engine_.start("Game");
    try {
        you_.waitUntil([&] { return onFoot(); }, 5.0, "the level never handed over control");
        you_.walkTo("StartSpawn_Player", 0.5f);
        const std::string jetty = "Trigger_DisembarkZone_Jetty_PlayerSpot";
        you_.walkTo(jetty, 0.2f);
        // Past the boat's bow, off the jetty's open side.
        const glm::vec3 offTheEdge = you_.at("Trigger_DisembarkZone_Jetty_BoatSpot") + glm::vec3(0.0f, 0.0f, 2.5f);
        // Two straight walks take him round the boat: first 2.5 along z from the player's spot,
        // then across to the point beyond the boat's spot.
        you_.walkTo(you_.at(jetty) + glm::vec3(0.0f, 0.0f, 2.5f), 0.2f, "the jetty's end");
        // walkTo() compares horizontal distance only, so it can finish even if he is already
        // dropping.
        you_.walkTo(offTheEdge, 0.5f, "off the edge");
        // Waiting to pass below the world first proves that he fell, since the height asked for
        // next also holds on the jetty.
        you_.waitUntil([&] { return you_.feet().y < level::kBelowWorldY; }, 5.0, "did not fall");
        you_.waitUntil([&] { return you_.feet().y > 0.0f && onFoot(); }, 6.0, "did not come back");
        EXPECT_LT(glm::length(you_.feet() - you_.at(jetty)), 0.1f);
    } catch (const PlayerAtTheKeys::StepFailed& failed) {
        FAIL() << failed.what();
    }
}

}  // namespace
