#include "fakes/FakeUnknown.h"
