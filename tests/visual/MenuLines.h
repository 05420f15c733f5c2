// A menu as text, one line per item: "2003 &Play Favorite", "-" for a separator, with
// " (disabled)" and " (default)" where they apply.
#pragma once

#include <string>
#include <vector>

#include "mjgui/Menu.h"

inline std::vector<std::string> MenuLines(const CMJMenu& menu) {
    std::vector<std::string> lines;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const int id = menu.GetItemId(i);
        if (id <= 0) {
            lines.push_back("-");
            continue;
        }
        char text[256] = "";
        menu.GetItemText(static_cast<UINT>(id), text, sizeof text);
        std::string line = std::to_string(id) + " " + text;
        if (!menu.IsItemEnabled(static_cast<UINT>(id))) {
            line += " (disabled)";
        }
        if (menu.GetDefaultItem() == static_cast<UINT>(id)) {
            line += " (default)";
        }
        lines.push_back(line);
    }
    return lines;
}
