// gwap3260.dll: the entry point through which modules reach the singleton manager.
#include "SingletonManager.h"

extern "C" __attribute__((visibility("default"))) ISingletonManager* _GWGetSingletonManager() {
    return &SingletonManager::Instance();
}
