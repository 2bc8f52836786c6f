// The lighthouse island: a white tower with red bands and a way in, a ladder
// inside up to the balcony, the red button by its door and the white one on
// the balcony.
#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "level/triggers/base_scene_events.h"
#include "player/climbing_manager.h"
#include "player/ladder.h"
#include "scenes/places/places.h"

namespace level {

namespace {

// Builds the island from the ground up and wires its two trigger volumes to the game manager.
// Heights build on one another: the ladder, rails, exits and volumes are derived from the island's
// top, the balcony's top and the tower's half width, so those constants must change together with
// care. The tower is hollow, with its doorway to the south and the ladder against the north wall.
// Entering and leaving are reported from both ends of the climb, at the floor and on the balcony.
constexpr float kIslandTop = 0.8f;
constexpr float kTowerHalf = 3.0f;
constexpr float kWall = 0.4f;
constexpr float kTowerTop = 18.8f;
constexpr float kBalconyTop = 19.1f;
constexpr float kBalconyHalf = 4.5f;
constexpr float kDoorHalfWidth = 0.7f;
// Measured from the island's top, not from zero: 0.8 plus 2.2 puts the lintel at 3.0.
constexpr float kDoorTop = kIslandTop + 2.2f;

void addIsland(Scene& scene, GameObject& island) {
    block(scene, "Lighthouse_Island", {-9.0f, -2.0f, -9.0f}, {9.0f, kIslandTop, 9.0f}, colour::rock, &island, "Gravel");
    // The landing ends at z -9, exactly the island's south edge, and its top at 0.55 leaves a step
    // of 0.25 up to the ground.
    addLanding(scene, island, "Lighthouse",
               {{-1.5f, 0.25f, -13.0f}, {1.5f, 0.55f, -9.0f}, {-1.0f, 0.0f, 0.0f}, 0.0f, 180.0f, 0.0f});
    addBuoy(scene, "Buoy_Lighthouse", {-5.0f, kWaterLineY, -15.0f}, island);
}

void addTower(Scene& scene, GameObject& island) {
    // h is the outer face at 3.0 and in the inner one at 2.6. North and south pieces take the
    // corners and the side walls fit between them, so no two walls overlap. The south side is
    // split in three to leave a gap 1.4 wide and 2.2 high.
    const float h = kTowerHalf, in = kTowerHalf - kWall;
    const struct {
        const char* name;
        glm::vec3 min, max;
    } walls[] = {{"Lighthouse_Wall_North", {-h, kIslandTop, in}, {h, kTowerTop, h}},
                 {"Lighthouse_Wall_West", {-h, kIslandTop, -in}, {-in, kTowerTop, in}},
                 {"Lighthouse_Wall_East", {in, kIslandTop, -in}, {h, kTowerTop, in}},
                 {"Lighthouse_Wall_SouthWest", {-h, kIslandTop, -h}, {-kDoorHalfWidth, kTowerTop, -in}},
                 {"Lighthouse_Wall_SouthEast", {kDoorHalfWidth, kIslandTop, -h}, {h, kTowerTop, -in}},
                 {"Lighthouse_Wall_OverDoor", {-kDoorHalfWidth, kDoorTop, -h}, {kDoorHalfWidth, kTowerTop, -in}}};
    for (const auto& w : walls) block(scene, w.name, w.min, w.max, colour::white, &island);
    place(scene, "Lighthouse_Doorway", {0.0f, kIslandTop, -h - 1.0f}, &island);
    // Each band is a single box 6.05 wide around a tower of 6.0, so it stands 0.025 proud on each
    // side instead of sharing the wall's surface. Both have the same name, so a search by name
    // cannot tell them apart.
    for (const float y : {6.0f, 12.0f})
        shown(scene, "Lighthouse_RedBand", engine::Shape::Box, {0.0f, y, 0.0f},
              {2.0f * h + 0.05f, 1.5f, 2.0f * h + 0.05f}, colour::red, &island);

    // One unbroken slab that also closes the top of the tower. It has no hatch; the ladder's block
    // passes straight through it.
    block(scene, "Lighthouse_Balcony", {-kBalconyHalf, kTowerTop, -kBalconyHalf},
          {kBalconyHalf, kBalconyTop, kBalconyHalf}, colour::metal, &island, "Metal");
    // Rails are 0.1 thick, from 4.4 to the slab's edge at 4.5, and 1.1 high.
    const float b = kBalconyHalf, r = kBalconyHalf - 0.1f, top = kBalconyTop + 1.1f;
    const struct {
        const char* name;
        glm::vec3 min, max;
    } rails[] = {{"Lighthouse_Rail_North", {-b, kBalconyTop, r}, {b, top, b}},
                 {"Lighthouse_Rail_South", {-b, kBalconyTop, -b}, {b, top, -r}},
                 {"Lighthouse_Rail_West", {-b, kBalconyTop, -r}, {-r, top, r}},
                 {"Lighthouse_Rail_East", {r, kBalconyTop, -r}, {b, top, r}}};
    for (const auto& rail : rails) block(scene, rail.name, rail.min, rail.max, colour::red, &island, "Metal");
    GameObject& lantern = block(scene, "Lighthouse_Lantern", {-1.5f, kBalconyTop, -1.5f},
                                {1.5f, kBalconyTop + 3.0f, 1.5f}, colour::red, &island);
    lantern.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", colour::lamp);
}

// Inside, against the north wall; its top stands out of the balcony's
// floor, so that it is found from above as from below.
void addLadder(Scene& scene, GameObject& island) {
    // The ladder is 0.2 deep, so its front at 2.4 puts its back exactly on the north wall's inner
    // face at 2.6.
    const float faceZ = kTowerHalf - kWall - 0.2f;
    GameObject& ladder = block(scene, "Ladder_Lighthouse", {-0.4f, kIslandTop, faceZ},
                               {0.4f, kBalconyTop + 1.8f, faceZ + 0.2f}, colour::wood, &island);
    ladder.setTag("Interactables");
    sound(ladder, "LadderClimb", 1.3f);
    auto& climb = ladder.addComponent<Ladder>();
    // Both exits face the ladder: this one stands 0.8 in front of it with yaw 0, towards positive
    // z.
    climb.BottomExit = &place(scene, "Ladder_Lighthouse_BottomExit", {0.0f, kIslandTop, faceZ - 0.8f}, &island, 0.0f);
    // Lies at z 3.4, beyond the ladder and between the tower's outer face at 3.0 and the rail at
    // 4.4, so there is balcony underfoot. The yaw of 180 looks back at the ladder.
    climb.TopExit = &place(scene, "Ladder_Lighthouse_TopExit", {0.0f, kBalconyTop, faceZ + 1.0f}, &island, 180.0f);
    place(scene, "ClimbingManager", {0.0f, 0.0f, 0.0f}, &island).addComponent<ClimbingManager>();
}

void addZones(Scene& scene, GameManager& director, GameObject& island) {
    const float in = kTowerHalf - kWall;
    // Covers just the lowest 3.2 of the shaft, y 0.8 to 4.0, within the inner walls. Climbing
    // higher already counts as leaving it.
    auto& inside = volume(scene, "Trigger_LighthouseInside", {0.0f, kIslandTop + 1.6f, 0.0f},
                          {2.0f * in, 3.2f, 2.0f * in}, &island)
                       .addComponent<Base_SceneEvents>();
    inside.EventOnEnterTrigger.emplace().add(director, &GameManager::OnEnterLightHouse, false);
    inside.EventOnExitTrigger.emplace().add(director, &GameManager::OnExitLightHouse, false);
    auto& balcony = volume(scene, "Trigger_LighthouseBalcony", {0.0f, kBalconyTop + 1.2f, 0.0f},
                           {2.0f * kBalconyHalf, 2.4f, 2.0f * kBalconyHalf}, &island)
                        .addComponent<Base_SceneEvents>();
    // The calls are swapped here, since stepping onto the balcony means coming out of the tower.
    // The flag tells the two sources apart: a climb gives OnExitLightHouse with false above 4.0,
    // then with true at 19.1; leaving the balcony gives OnEnterLightHouse with true.
    balcony.EventOnEnterTrigger.emplace().add(director, &GameManager::OnExitLightHouse, true);
    balcony.EventOnExitTrigger.emplace().add(director, &GameManager::OnEnterLightHouse, true);
}

}  // namespace

void addLighthouse(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    addIsland(scene, anchor);
    addTower(scene, anchor);
    addLadder(scene, anchor);
    addZones(scene, level.director, anchor);
    // Outside the south wall, to one side of the doorway, whose edge is at x 0.7.
    addLandmarkButton(scene, anchor, "Red", Button_Color::Red, {1.8f, kIslandTop, -4.5f}, {1.0f, 0.1f, 0.1f, 1.0f});
    // Between the lantern, which ends at 1.5, and the east rail at 4.4, level with the balcony
    // floor.
    addLandmarkButton(scene, anchor, "White", Button_Color::White, {kBalconyHalf - 0.6f, kBalconyTop, 2.6f},
                      {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace level
