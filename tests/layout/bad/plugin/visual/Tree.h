// Two folders of one floor that include each other.
#pragma once

#include "dialogs/Dialog.h"
