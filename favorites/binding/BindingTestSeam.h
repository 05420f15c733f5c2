// For tests that run the plug-in's code without loading libfavorites.so: install the host
// components the binding would otherwise load from mjrs3260.dll and gwap3260.dll.
#pragma once

class IResourceManager;
class ISingletonManager;

// Binds manager (taking one reference) as if BindResourceManager had created it; no library is
// loaded or unloaded for it. Null releases a bound manager the same way detach does.
void InstallResourceManagerForTesting(IResourceManager* manager);
// Makes GetSingletonManager answer manager (no reference is taken: the caller keeps it alive);
// null forgets it, so the next GetSingletonManager loads gwap3260.dll again.
void InstallSingletonManagerForTesting(ISingletonManager* manager);
