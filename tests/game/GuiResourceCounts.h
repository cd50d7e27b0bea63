#pragma once
#include <string>

// What this process holds of the window system, for leak checks over many cycles.
struct GuiResourceCounts {
    long gdiObjects;  // GetGuiResources, or Wine's GDI handle table where that says 0
    long userObjects; // GetGuiResources; 0 under Wine, which does not count them
    long windows;     // windows of this process, children included
    long trayIcons;   // icons in the notification area, -1 when they cannot be counted
};

GuiResourceCounts CountGuiResources();
std::string Describe(const GuiResourceCounts& counts);
