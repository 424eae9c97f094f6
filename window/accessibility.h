#pragma once

// Lets screen readers see the game's own controls with their role, name and
// state, and press them. Controls call it as they are made; it does its work
// once. It must run before a control is first asked for its accessible
// interface, since Qt keeps the first one it made.
void installAccessibility();
