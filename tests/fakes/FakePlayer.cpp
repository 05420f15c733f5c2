#include "fakes/FakePlayer.h"
