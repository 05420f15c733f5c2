#include "cli/ExportFileText.h"

namespace {

// A value in quotes. Nothing inside quotes is ever decoded, so a value with a double quote
// goes in single quotes; only one holding both kinds needs the "&quot;" that the favorites
// file itself would give it.
std::string Quoted(const std::string& value) {
    if (value.find('"') == std::string::npos) {
        return '"' + value + '"';
    }
    if (value.find('\'') == std::string::npos) {
        return '\'' + value + '\'';
    }
    std::string escaped;
    for (const char c : value) {
        escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
    }
    return '"' + escaped + '"';
}

std::string VarLine(const char* name, const std::string& value) {
    return std::string("  <Var ") + name + "=" + Quoted(value) + "/>\r\n";
}

}  // namespace

std::string ExportFileText(const std::vector<NewFavorite>& favorites) {
    std::string text = "<Presets>\r\n";
    for (const NewFavorite& favorite : favorites) {
        text += " <Preset>\r\n";
        text += VarLine("Title", favorite.title);
        text += VarLine("Category", favorite.folder);
        text += VarLine("URL", favorite.url);
        text += VarLine("Image", "");
        if (!favorite.start.empty()) {
            text += VarLine("StartAt", favorite.start);
        }
        text += VarLine("ClipNum", "0");
        text += " </Preset>\r\n";
    }
    text += "</Presets>\r\n";
    return text;
}
