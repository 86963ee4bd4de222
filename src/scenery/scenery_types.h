#pragma once
// Registers the audio and scenery behaviours: music zones, positional sound,
// the sound relay and the parallax background.
namespace bm {

class Engine;

void registerSceneryTypes(Engine& engine);

}  // namespace bm
