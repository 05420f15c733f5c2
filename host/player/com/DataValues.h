// The player's values handed to the plug-in: a text in a byte buffer, and a clip's properties
// (its title) as a property set.
#pragma once

#include <string>

#include "favorites/DataInterfaces.h"

// A new buffer holding text and its NUL, with one reference; null for an empty text.
IDataBuffer* NewTextBuffer(const std::string& text);
// A new property set with one reference whose only value is the text "title" (none when title is
// empty).
IPropertySet* NewClipProperties(const std::string& title);
