// A whole fake host, wired the way a host hands its objects out, sharing one call log:
//
//   context        answers IPlayerSite (site) and IPreferences (preferences)
//   site           slots 4 and 9 give playerObject; answers IPreferences
//   playerObject   answers IPlayerControl (control), IPlayerNotifier (notifier), IPlayer (player)
//   player         slot 8 gives engine; answers IPlayerNotifier (notifier)
//   control        answers IPlayerErrorSource (errorSource) and IPlayerSettings (settings)
//   panelSite      the site a panel is attached to: answers ICommandTargetRegistry
//                  (commandTargets), IGeometryHook (geometry), IPreferences, IPlayer and
//                  IPlayerSite
//
// A test removes a link with Answer(iid, nullptr) or Refuse(iid), or sets site.player to null.
#pragma once

#include <string>

#include "fakes/CallLog.h"
#include "fakes/FakeCommandTargetRegistry.h"
#include "fakes/FakeGeometryHook.h"
#include "fakes/FakePanelSite.h"
#include "fakes/FakePlayer.h"
#include "fakes/FakePlayerControl.h"
#include "fakes/FakePlayerEngine.h"
#include "fakes/FakePlayerErrorSource.h"
#include "fakes/FakePlayerNotifier.h"
#include "fakes/FakePlayerSettings.h"
#include "fakes/FakePlayerSite.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeUnknown.h"

struct FakeHost {
    FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The fakes whose reference count is not 0 or that were released too often, as
    // "Name=count" texts separated by spaces; empty when every reference came back.
    std::string UnbalancedReferences() const;

    CallLog log;
    FakeUnknown context{log, "HostContext"};
    FakePlayerSite site{log};
    FakeUnknown playerObject{log, "PlayerObject"};
    FakePlayer player{log};
    FakePlayerEngine engine{log};
    FakePlayerControl control{log};
    FakePlayerNotifier notifier{log};
    FakePlayerErrorSource errorSource{log};
    FakePlayerSettings settings{log};
    FakePreferences preferences{log};
    FakePanelSite panelSite{log};
    FakeCommandTargetRegistry commandTargets{log};
    FakeGeometryHook geometry{log};
};
