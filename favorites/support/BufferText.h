// The text a host hands over in an IDataBuffer.
#pragma once

#include <string>

#include "favorites/DataInterfaces.h"

// The buffer's bytes up to its first NUL, never past its size (the text need not end in a NUL);
// empty for a null buffer or one without data.
std::string BufferText(IDataBuffer* buffer);
