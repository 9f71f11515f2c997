#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// What the library window's pages share: their colours, their buttons and the texts of
// their message box.
namespace LibraryLook
{
struct ButtonDef
{
    const char* caption;
    int id;
};
inline const juce::Colour kBackground{0xff373535}, kRule{0xff0a0a0a};
constexpr int kButtonW = 100, kButtonH = 34;
inline const juce::String kSaveChanges("Save changes?"), kCancel("CANCEL"), kYes("YES"), kNo("NO"), kOk("OK"),
    kUntitled("Untitled");
} // namespace LibraryLook
