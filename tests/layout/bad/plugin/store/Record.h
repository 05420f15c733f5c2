// A store header that includes a floor above its own.
#pragma once

#include "favorites/Contract.h"
#include "manager/Manager.h"
