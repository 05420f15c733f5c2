// The binding to the host's singleton manager (gwap3260.dll), fetched on first use and kept for
// the life of the plug-in.
#pragma once

#include "mjplatform/types.h"

class ISingletonManager;

// The singleton manager, or null when its library or entry point cannot be had (the next call
// tries again). No reference is added.
ISingletonManager* GetSingletonManager();
// The interface iid of the object registered under key, with a reference the caller releases;
// null when there is no singleton manager, no such object or no such interface.
void* GetSingleton(REFGUID key, REFIID iid);
