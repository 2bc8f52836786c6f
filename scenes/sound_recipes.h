#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/synth.h"

// How the game's sounds are made, from noise, filters, envelopes and
// oscillators. Each takes the clip's length in seconds; a seed varies a sound
// between the clips that share a recipe.
namespace sounds {

using engine::synth::Sound;

enum class Surface { Concrete, Gravel, Metal, ShallowWater, DeepWater };

// The interface.
Sound click(float length, float hz);
Sound twoTone(float length, float firstHz, float secondHz);
Sound popup(float length);
Sound error(float length);
Sound zoom(float length, bool in);

// The player and the boat.
Sound footstep(float length, Surface surface, std::uint32_t seed);
Sound paddleSplash(float length);
Sound creak(float length, float hz, std::uint32_t seed);
Sound climbIntoBoat(float length);
Sound hullImpact(float length);
Sound fall(float length);

// Props and landmarks.
Sound doorOpen(float length);
Sound doorClose(float length);
Sound lockedDoor(float length);
Sound lever(float length);
Sound metalGate(float length);
Sound buttonPress(float length);
Sound heavyDoors(float length);

// Creatures and the sea's dangers.
Sound seagull(float length);
struct Roar {
    float baseHz;    // the growl's fundamental
    float rise;      // how far its pitch climbs, as a factor
    float distance;  // 0 near; 1 far across the water, dull and echoing
    std::uint32_t seed;
};
Sound roar(float length, const Roar& roar);
Sound bigSplash(float length);
Sound swimming(float length);
Sound maelstrom(float length);

// Ambience, looping seamlessly at the clip's length.
Sound rain(float length);
Sound wind(float length);
Sound sea(float length);
Sound cave(float length, std::uint32_t seed);

// Music, looping seamlessly at the clip's length.
struct Piece {
    int repeats;                             // the clip holds length / repeats, heard that many times
    std::vector<std::vector<float>> chords;  // pad notes, semitones from A4; the first is the bass
    float brightness;                        // the pads' filter, Hz
    std::vector<float> bellNotes;            // notes the sparse bells choose from
    float bellGap;                           // mean seconds between bells
    float arpeggioStep;                      // seconds per plucked chord note; 0 for none
    std::uint32_t seed;
};
Sound music(float length, const Piece& piece);
Sound radio(float length);

}  // namespace sounds
