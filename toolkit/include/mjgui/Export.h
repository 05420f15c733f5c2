// Visibility of the toolkit's exported classes and functions.
#pragma once

#define MJGUI_API __attribute__((visibility("default")))
