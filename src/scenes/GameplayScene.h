#pragma once
// Build position 4: the level. One city for all twenty levels; the controller sets the stored
// level up on it (start point, tables, weather) and the player's chosen bus drives it.
namespace trelm {

class Scene;

void buildGameplayScene(Scene& scene);

}
