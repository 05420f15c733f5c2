// A host that reaches past the contract.
#include "favorites/Contract.h"
#include "store/Record.h"
