#pragma once

namespace lancers {

class Engine;
struct SessionHooks;

// Fills the hooks that session scripts need from the game (the main camera's world-to-screen
// mapping, clicks on screen controls). Called by the runner after the scene is loaded.
void BindSessionHooks(Engine& engine, SessionHooks& hooks);

}  // namespace lancers
