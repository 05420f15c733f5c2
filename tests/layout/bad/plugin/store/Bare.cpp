// An include without its folder.
#include "Record.h"
