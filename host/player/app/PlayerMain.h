// The program: the command line, then one player session, a single headless command, or the
// screenshots.
#pragma once

// Chooses the offscreen platform when there is no display at all, as the toolkit does, so that
// the player runs on a machine without one instead of aborting. Call before the application
// object is made.
void PrepareDisplayPlatform();

// Runs favplayer; returns the exit status. FAVPLAYER_ENGINE=simulated runs it on the simulated
// engine (no media is played); FAVPLAYER_READY_FD=n makes it write "ready" to descriptor n once
// its window is up.
int RunFavPlayer(int argc, char** argv);
