// A manager header that the store below must not see.
#pragma once

#include "store/Record.h"
