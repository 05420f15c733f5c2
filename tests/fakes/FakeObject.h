// The part every fake host object shares: a name in the call log, a real reference count and a
// programmable answer to interface queries.
//
// Fakes belong to the test that creates them: a Release to 0 does not delete the object, so a
// test can check afterwards that every reference it handed out came back (RefCount() == 0) and
// that nobody released more than it took (OverReleased()).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fakes/CallLog.h"

class FakeObject {
public:
    FakeObject(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    FakeObject(const FakeObject&) = delete;
    FakeObject& operator=(const FakeObject&) = delete;

    const std::string& Name() const { return name_; }
    CallLog& Log() const { return log_; }
    LONG RefCount() const { return refs_; }
    bool OverReleased() const { return overReleased_; }

    // A query for iid is answered by target's own answer to iid (target gets the reference).
    // Replaces an earlier answer for iid; a null target removes it.
    void Answer(REFIID iid, IUnknown* target);
    // Queries for iid fail with E_NOINTERFACE, even for an interface the fake implements.
    void Refuse(REFIID iid);
    // Undoes Refuse.
    void Accept(REFIID iid);

protected:
    ~FakeObject() = default;

    // QueryInterface of a fake whose interface is self, answering IUnknown and the IDs in own.
    HRESULT FakeQuery(IUnknown* self, std::initializer_list<const IID*> own, REFIID iid,
                      void** out);
    ULONG FakeAddRef() { return static_cast<ULONG>(++refs_); }
    ULONG FakeRelease();
    void Record(std::string method, std::vector<std::string> args = {}) {
        log_.Record(name_, std::move(method), std::move(args));
    }

private:
    bool IsRefused(REFIID iid) const;

    CallLog& log_;
    std::string name_;
    LONG refs_ = 0;
    bool overReleased_ = false;
    std::vector<std::pair<IID, IUnknown*>> answers_;
    std::vector<IID> refused_;
};

// In the class body of a fake implementing one interface: its IUnknown slots. The arguments are
// the addresses of the interface IDs it answers with itself (IUnknown is always answered).
#define MJ_FAKE_IUNKNOWN(...)                                                    \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {  \
        return FakeQuery(static_cast<IUnknown*>(this), {__VA_ARGS__}, iid, out); \
    }                                                                            \
    ULONG STDMETHODCALLTYPE AddRef() override {                                  \
        return FakeAddRef();                                                     \
    }                                                                            \
    ULONG STDMETHODCALLTYPE Release() override {                                 \
        return FakeRelease();                                                    \
    }
