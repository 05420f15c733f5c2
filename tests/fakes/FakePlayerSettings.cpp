#include "fakes/FakePlayerSettings.h"
