// One log shared by the fakes of a test: every call that reaches a fake host object, with its
// arguments, in the order the calls arrived.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mjplatform/types.h"

struct HostCall {
    std::string object;  // the fake's name, e.g. "PlayerControl"
    std::string method;  // e.g. "Open"
    std::vector<std::string> args;
    bool query = false;  // a QueryInterface

    // "PlayerControl.Open(http://a)", "PlayerSettings.SetScanSwitch(1)".
    std::string Text() const;
};

class CallLog {
public:
    void Record(std::string object, std::string method, std::vector<std::string> args = {});
    void RecordQuery(std::string object, REFIID iid, bool answered);

    const std::vector<HostCall>& Calls() const { return calls_; }
    // Texts of the calls without the interface queries, optionally only those keep accepts.
    std::vector<std::string> Texts(const std::function<bool(const HostCall&)>& keep = {}) const;
    // Texts of the calls, queries included ("HostContext.QueryInterface(IPlayerSite)=ok").
    std::vector<std::string> AllTexts() const;
    // Texts of the calls to the named methods only (any object), in order.
    std::vector<std::string> TextsOf(const std::vector<std::string>& methods) const;
    // Texts of the calls one object received.
    std::vector<std::string> TextsOfObject(const std::string& object) const;
    // How many calls (queries excluded) have exactly this text.
    size_t Count(const std::string& text) const;

    // A position in the log; TextsSince gives the texts recorded after it.
    size_t Mark() const { return calls_.size(); }
    std::vector<std::string> TextsSince(size_t mark) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
};

// Argument formatting used by the fakes.
std::string Arg(DWORD value);
std::string Arg(const char* text);        // "null" for a null pointer
std::string HexArg(DWORD value);          // "0x80004005"
std::string PtrArg(const void* pointer);  // "ptr" or "null"
// The interface's name for the IIDs the plug-in and hosts use, else the GUID in braces.
std::string InterfaceName(REFIID iid);
