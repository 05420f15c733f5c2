// SIGTERM (a session logging out) and SIGINT (Ctrl+C in a terminal) quit the player the way its
// Quit command does, from the message loop, with the window's and the panel's state saved.
#pragma once

#include <functional>

// Installs the handlers and unblocks the signals; quit runs from the message loop after a
// signal arrived. Nothing else happens inside the signal handler than noting the signal. A
// signal ignored when the program started stays ignored.
void InstallQuitSignals(std::function<void()> quit);
// Restores the default handlers.
void RemoveQuitSignals();
