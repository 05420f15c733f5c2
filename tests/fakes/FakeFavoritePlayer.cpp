#include "fakes/FakeFavoritePlayer.h"
