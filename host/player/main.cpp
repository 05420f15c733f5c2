// favplayer: a media player that keeps favorites with the Favorites plug-in.
#include "app/PlayerMain.h"

int main(int argc, char** argv) {
    return RunFavPlayer(argc, argv);
}
