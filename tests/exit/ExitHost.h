// Host programs that end while libfavorites.so is still loaded.
//
// Each program holds a table of cases. A case brings the plug-in into one state a host can leave
// it in (loaded only, components held, timers pending, ...) and the program then ends one of three
// ways: returning from main, calling exit() from further down, or letting go of everything and
// unloading the plug-in first. The test side of the same program runs every case as a child
// process of itself and expects exit status 0 with no sanitizer report.
#pragma once

#include <string>
#include <vector>

#include "favorites/FavoritesPlugin.h"
#include "favorites/SequencerInterfaces.h"

struct FakeHost;

// What the host holds while a case runs.
struct ExitHost {
    std::string directory;  // the favorites directory, made by the test side
    HMODULE plugin = nullptr;
    GWCreateClassFn createClass = nullptr;
    ImportUpdateFileFn importUpdateFile = nullptr;
    IFavoritesManager* manager = nullptr;
    IScanSequencer* sequencer = nullptr;
    FakeHost* fakeHost = nullptr;  // the player and its preferences; never deleted
    HMODULE singletonLibrary = nullptr;
    ISingletonManager* singletons = nullptr;
};

struct ExitCase {
    const char* name;
    // Brings the plug-in into the state; false (with a message on stderr) when it could not.
    bool (*enter)(ExitHost& host);
    // Lets go of everything the case holds, for ending with an explicit unload; null when the
    // case holds nothing.
    void (*leave)(ExitHost& host);
};

// The cases of this program, in the order they were added.
std::vector<ExitCase>& ExitCases();

struct ExitCaseRegistration {
    explicit ExitCaseRegistration(const ExitCase& exitCase) { ExitCases().push_back(exitCase); }
};

// Loads the plug-in by its bare name, which the platform finds beside the executable, and looks
// up its entry points. False with a message when any is missing.
bool LoadPlugin(ExitHost& host);
// Creates a component of the plug-in through its class factory; null with a message on failure.
void* CreateComponent(ExitHost& host, const CLSID& classId);
// The manager's folder names, in its order.
std::vector<std::string> FolderNames(IFavoritesManager* manager);
// A sequencer item with the text property "URL" holding url, with one reference.
IPropertySet* NewUrlItem(const char* url);
// Writes "exit host: " and message to stderr.
void Complain(const std::string& message);
