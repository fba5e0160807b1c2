#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "scripting/script_runner.h"

namespace talvo {

/// Three fixture scenes built in code.
///   "Menu": a "Start" button (logs "Start pressed", loads "Game"), a "Hello" title, a hidden
///   hint (tag Hint), a "Locked" button that is not interactable, a name field, a colour
///   dropdown (Red, Green, Blue), a volume slider, three stars (tag Star, one hidden).
///   "Game": a "Score" label reading "0", a "Back" button (loads "Menu" after 0.5 s), a "Box"
///   and a "Token" that follows drags and goes home when a drag is cancelled; a "Row" of three
///   fruit (tag Fruit): an apple, a half-filled red pear, a hidden apple.
///   "My Scene" (not in the build list): a button labelled "Two\nlines \"here\"" that loads "Game",
///   and an unlabelled button named "Leave\nnow" that quits the game.
void RegisterFixtureScenes(World& world);

/// A world with the fixture scenes, seeded.
std::unique_ptr<World> MakeFixtureWorld(std::uint32_t seed = 7);

/// The first live node named `name` that is active in the hierarchy, or null.
Node* Named(World& world, const std::string& name);

/// Runs script text on a fresh fixture world from "Menu".
ScriptResult RunFixtureScript(const std::string& text, ScriptHooks hooks = {});

}  // namespace talvo
