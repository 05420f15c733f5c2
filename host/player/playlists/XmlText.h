// Small helpers over libxml2's trees for the XSPF and bookmark readers.
#pragma once

#include <libxml/tree.h>

#include <string>

// The element's local name in lower case ("" for a node that is no element).
std::string ElementName(const xmlNode* node);
// The text of node and everything inside it, entity references left out, on one line.
std::string NodeText(const xmlNode* node);
// The value of the attribute name (lower case, without namespace), or "".
std::string AttributeValue(const xmlNode* node, const char* name);
