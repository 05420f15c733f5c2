/*
 * Connects the member fakes into one object graph during construction and, after a test, lists
 * those whose references do not balance. The links are plain pointers between members of the same
 * struct, so wiring takes no reference and each count starts at 0. Whatever count remains later
 * comes from the code under test or the test itself.
 */
#include "fakes/FakeHost.h"

FakeHost::FakeHost() {
    context.Answer(IID_IPlayerSite, &site);
    context.Answer(IID_IPreferences, &preferences);
    site.player = &playerObject;
    site.sequencedPlayer = &playerObject;
    site.Answer(IID_IPreferences, &preferences);
    playerObject.Answer(IID_IPlayerControl, &control);
    playerObject.Answer(IID_IPlayerNotifier, &notifier);
    playerObject.Answer(IID_IPlayer, &player);
    player.engine = &engine;
    player.Answer(IID_IPlayerNotifier, &notifier);
    control.Answer(IID_IPlayerErrorSource, &errorSource);
    control.Answer(IID_IPlayerSettings, &settings);
    panelSite.Answer(IID_ICommandTargetRegistry, &commandTargets);
    panelSite.Answer(IID_IGeometryHook, &geometry);
    panelSite.Answer(IID_IPreferences, &preferences);
    panelSite.Answer(IID_IPlayer, &player);
    panelSite.Answer(IID_IPlayerSite, &site);
}

std::string FakeHost::UnbalancedReferences() const {
    const FakeObject* objects[] = {&context, &site,     &playerObject, &player,   &engine,
                                   &control, &notifier, &errorSource,  &settings, &preferences};
    std::string text;
    for (const FakeObject* object : objects) {
        // The flag needs its own check because a Release at 0 leaves the count at 0; such a fake
        // appears as "Player=0(over-released)".
        if (object->RefCount() != 0 || object->OverReleased()) {
            if (!text.empty())
                text += " ";
            text += object->Name() + "=" + std::to_string(object->RefCount());
            if (object->OverReleased())
                text += "(over-released)";
        }
    }
    return text;
}
