// A plain host object reached only through queries: the host context handed to the components,
// or the player object of the player site. What it answers is set with Answer().
#pragma once

#include "fakes/FakeObject.h"

class FakeUnknown final : public IUnknown, public FakeObject {
public:
    FakeUnknown(CallLog& log, std::string name) : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN()
};
