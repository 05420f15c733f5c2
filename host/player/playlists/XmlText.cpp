/*
 * Copies names, texts and attribute values out of a libxml2 tree without changing it. What is
 * absent comes back as an empty string, and the results stay valid after the document is freed.
 */
#include "playlists/XmlText.h"

#include <cctype>
#include <cstring>

#include "playlists/EntryText.h"

namespace {

// Deeper than any playlist or bookmark file nests; the parsers keep documents shallower.
constexpr int kDeepest = 512;

// Collects depth first, in document order: "x<b>y</b>z" gives "xyz". Elements below the depth
// limit are passed over, which bounds the recursion.
void AppendText(const xmlNode* node, std::string& text, int depth) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr) {
            text += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ELEMENT_NODE && depth < kDeepest) {
            AppendText(child, text, depth + 1);
        }
    }
}

}  // namespace

std::string ElementName(const xmlNode* node) {
    // Accepts null, so a caller can test a root element that may be absent.
    if (node == nullptr || node->type != XML_ELEMENT_NODE || node->name == nullptr) {
        return std::string();
    }
    std::string name(reinterpret_cast<const char*>(node->name));
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

std::string NodeText(const xmlNode* node) {
    std::string text;
    if (node != nullptr) {
        AppendText(node, text, 0);
    }
    return OneLineText(text);
}

// node must be an element and not null. The first match in any case wins; its value may be split
// over several text nodes, which are joined.
std::string AttributeValue(const xmlNode* node, const char* name) {
    for (const xmlAttr* attribute = node->properties; attribute != nullptr;
         attribute = attribute->next) {
        if (attribute->name != nullptr &&
            strcasecmp(reinterpret_cast<const char*>(attribute->name), name) == 0) {
            std::string value;
            for (const xmlNode* child = attribute->children; child != nullptr;
                 child = child->next) {
                if (child->type == XML_TEXT_NODE && child->content != nullptr) {
                    value += reinterpret_cast<const char*>(child->content);
                }
            }
            return value;
        }
    }
    return std::string();
}
