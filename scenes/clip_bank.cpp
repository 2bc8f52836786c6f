// Which clip name makes which sound.
#include "scenes/clip_bank.h"

#include "scenes/sound_recipes.h"

namespace scenes {

namespace {

using sounds::Sound;
using sounds::Surface;

// One row of either table. In kClips the name must equal the clip's whole name; in kFamilies it
// need only occur somewhere in it.
struct Recipe {
    // A view, not a copy: it must refer to text that outlives the table, as the string literals
    // here do.
    std::string_view name;
    // A plain function pointer, so a lambda in a row may not capture anything. Settings for one
    // clip are therefore written inside its lambda or kept in a constant at file level, like
    // kLevelMusic.
    Sound (*make)(float length);
};

// A slow, dark piece for the level, in D minor.
const sounds::Piece kLevelMusic{
    4,      {{-19, -16, -12, -5}, {-23, -19, -16, -12}, {-26, -23, -19, -14}, {-24, -19, -17, -12}},
    700.0f, {-7, -4, -2, 0, 3, 5},
    4.5f,   0.0f,
    1};
// A calmer one for the menu, in F major, with a slow plucked arpeggio.
const sounds::Piece kMenuMusic{
    4,       {{-16, -12, -9, -5}, {-12, -9, -5, -2}, {-19, -16, -12, -9}, {-23, -19, -16, -12}},
    1100.0f, {-4, -2, 0, 3, 5, 8},
    6.0f,    0.75f,
    2};
// The end: the level's darkness resolved into D major.
const sounds::Piece kEndMusic{
    4,       {{-19, -15, -12, -7}, {-26, -19, -14, -10}, {-22, -19, -15, -10}, {-24, -20, -17, -12}},
    1300.0f, {-7, -5, -3, 0, 2, 5},
    3.5f,    1.2f,
    3};

// Rows whose maker takes just a length name the function directly; the others wrap it in a lambda
// that fixes the remaining arguments. Should a name appear twice, the earlier row wins.
const Recipe kClips[] = {
    {"MusicInGame", [](float l) { return sounds::music(l, kLevelMusic); }},
    {"MusicMenu", [](float l) { return sounds::music(l, kMenuMusic); }},
    {"EndMusic", [](float l) { return sounds::music(l, kEndMusic); }},
    {"Menu_Cave", [](float l) { return sounds::cave(l, 201); }},
    {"Ambience_Cave", [](float l) { return sounds::cave(l, 202); }},
    {"AreaAudio_SoftWind", sounds::wind},
    {"AreaAudio_WaterFlowing", sounds::sea},
    {"AreaAudio_RainExterior", sounds::rain},
    {"Click_Select", [](float l) { return sounds::click(l, 1800.0f); }},
    {"Click_Confirm", [](float l) { return sounds::twoTone(l, 660.0f, 990.0f); }},
    {"Click_BackCancel", [](float l) { return sounds::twoTone(l, 880.0f, 587.0f); }},
    {"PopupShow", sounds::popup},
    {"Click_Error", sounds::error},
    {"ZoomIn", [](float l) { return sounds::zoom(l, true); }},
    {"ZoomOut", [](float l) { return sounds::zoom(l, false); }},
    {"PlayerFall", sounds::fall},
    {"Footstep_Concrete_1", [](float l) { return sounds::footstep(l, Surface::Concrete, 1); }},
    {"Footstep_Concrete_2", [](float l) { return sounds::footstep(l, Surface::Concrete, 2); }},
    {"Footstep_Gravel_1", [](float l) { return sounds::footstep(l, Surface::Gravel, 1); }},
    {"Footstep_Gravel_2", [](float l) { return sounds::footstep(l, Surface::Gravel, 2); }},
    {"Footstep_Metal_1", [](float l) { return sounds::footstep(l, Surface::Metal, 1); }},
    {"Footstep_Metal_2", [](float l) { return sounds::footstep(l, Surface::Metal, 2); }},
    {"Footstep_Shallow_1", [](float l) { return sounds::footstep(l, Surface::ShallowWater, 1); }},
    {"Footstep_Shallow_2", [](float l) { return sounds::footstep(l, Surface::ShallowWater, 2); }},
    {"Footstep_Deep_1", [](float l) { return sounds::footstep(l, Surface::DeepWater, 1); }},
    {"Footstep_Deep_2", [](float l) { return sounds::footstep(l, Surface::DeepWater, 2); }},
    {"RowingWaterSplash", sounds::paddleSplash},
    {"RowingFoley", [](float l) { return sounds::creak(l, 180.0f, 1); }},
    {"ClimbInBoat", sounds::climbIntoBoat},
    {"ImpactCollision", sounds::hullImpact},
    {"DoorOpen", sounds::doorOpen},
    {"DoorClose", sounds::doorClose},
    {"DoorLocked", sounds::lockedDoor},
    {"Lever", sounds::lever},
    {"MetalGate", sounds::metalGate},
    {"LadderClimb", [](float l) { return sounds::creak(l, 140.0f, 2); }},
    {"ButtonPress", sounds::buttonPress},
    {"DoorsEnd", sounds::heavyDoors},
    {"Seagull", sounds::seagull},
    {"MonsterRoarFar",
     [](float l) {
         // The roars share one maker and differ only in these four values; the last is different
         // in every roar row, the family one included.
         return sounds::roar(l, {50.0f, 1.5f, 1.0f, 301});
     }},
    {"MonsterRoarEnd",
     [](float l) {
         // The third value lies between the 1.0 of MonsterRoarFar and the 0.0 of the numbered
         // roars.
         return sounds::roar(l, {58.0f, 1.6f, 0.4f, 302});
     }},
    {"MonsterRoar1",
     [](float l) {
         // The three numbered roars keep the third value at 0.0 and vary the first two, so that
         // they can be told apart.
         return sounds::roar(l, {62.0f, 1.7f, 0.0f, 303});
     }},
    {"MonsterRoar2",
     [](float l) {
         return sounds::roar(l, {54.0f, 1.5f, 0.0f, 304});
     }},
    {"MonsterRoar3",
     [](float l) {
         // Has the highest first and second values of all the roars.
         return sounds::roar(l, {70.0f, 1.9f, 0.0f, 305});
     }},
    {"MonsterDive", sounds::bigSplash},
    {"MonsterSwim", sounds::swimming},
    {"DeathByMaelstrom", sounds::maelstrom},
    {"Radio", sounds::radio},
};

// A clip that the table does not name is made by the first family its name
// mentions, so that a new scene's "Door_Shed" or "Footstep_Sand_1" is heard.
const Recipe kFamilies[] = {
    {"Music", [](float l) { return sounds::music(l, kMenuMusic); }},
    {"Footstep", [](float l) { return sounds::footstep(l, Surface::Concrete, 3); }},
    {"Click", [](float l) { return sounds::click(l, 1800.0f); }},
    {"Roar",
     [](float l) {
         // Serves names such as "MonsterRoar4" that have no row of their own; its first two values
         // lie within the range of the numbered roars.
         return sounds::roar(l, {60.0f, 1.6f, 0.0f, 306});
     }},
    {"Door", sounds::doorOpen},
    {"Splash", sounds::paddleSplash},
    {"Rain", sounds::rain},
    {"Wind", sounds::wind},
    {"Water", sounds::sea},
    {"Cave", [](float l) { return sounds::cave(l, 203); }},
    {"Radio", sounds::radio},
};

}  // namespace

// Looks for an exact name, then for a family, and passes the length on unchanged. Both searches
// respect case: "Waterfall" finds the "Water" family, "Underwater" finds none.
Sound clipSound(std::string_view name, float lengthSeconds) {
    // The whole exact table is searched before any family. Otherwise "DoorLocked" would match
    // "Door" and sound like a door opening, and "MusicInGame" would play the menu piece.
    for (const Recipe& recipe : kClips)
        if (recipe.name == name) return recipe.make(lengthSeconds);
    // The order of the families decides when a name mentions several: "Footstep_Water_1" becomes a
    // footstep, because "Footstep" stands before "Water". The match ignores word limits, so
    // "Window_Creak" contains "Wind" and gets the wind sound. Put a new, narrower family above the
    // broader ones it overlaps.
    for (const Recipe& family : kFamilies)
        if (name.find(family.name) != std::string_view::npos) return family.make(lengthSeconds);
    // A name that matches nothing, the empty one included, gives a default Sound and no error, so
    // a misspelt name is not reported here.
    return {};
}

}  // namespace scenes
