#pragma once
#include "HostChecks.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Driving the hosted editor as a user would, for the checks of every panel:
//
//   auto opened = host::openEditor(session, result); // a fresh instance and its editor
//   if (!opened) return;                             // the reason is in the result
//   auto& editor = opened.editor;
//   host::EditorWindow window(*editor);          // on screen, as a DAW shows it
//   host::dismissSplash(*editor);                // painted, then past the splash screen
//   host::clickAt(*editor, 300, 300);            // real X pointer events at editor coordinates
//   host::clickTab(*editor, "MIXER");            // a title-bar tab by its caption
//   host::saveScreenshot(*editor, "mixer");      // build/tests/artefacts/host-mixer.png
//
// The events go through the X server (XTest) into the plug-in's own window, so they take the
// road a real click takes. A click returns once the plug-in has taken its events and run what
// it posted on them; what it then paints comes on a later turn: wait for it on the screen.
// They need a display (scripts/test.sh starts Xvfb).
namespace host
{

// A fresh instance, when there is a display for its editor; null (the reason in the result)
// otherwise.
std::unique_ptr<juce::AudioPluginInstance> instanceWithDisplay(Session& session, Result& result);

// A fresh instance with its editor made, as a DAW opens it; the editor goes first.
struct OpenedEditor
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    explicit operator bool() const noexcept { return editor != nullptr; }
};

// Empty, with the reason in the result, when there is no display, no instance or no editor.
OpenedEditor openEditor(Session& session, Result& result);

// A plain top-level window holding the hosted editor.
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow(juce::Component& editor);
    ~EditorWindow() override;
};

// Presses and releases the left button at (x, y) of the component, which must be on screen.
// False when no display or no XTest extension is there, or the plug-in did not take it.
bool clickAt(juce::Component& editor, int x, int y);

// Waits until the plug-in has taken every X event the server has handed out so far, and has
// run the messages it posted on them; false at the deadline.
bool eventsTaken();

// Clicks the middle of the title-bar tab with that caption ("PROGRAM", "MULTI", "MIDI",
// "KEYS", "MIXER", "CONTROLS", "ABOUT"). False for an unknown caption.
bool clickTab(juce::Component& editor, const juce::String& caption);

// What the screen shows of the component, read back from the X server.
juce::Image grabScreen(juce::Component& editor);

// Waits until what the screen shows of the component differs from `before` (compared on a
// grid of pixels); false when it still looks the same at the deadline. `now` gets the look.
bool waitForScreenChange(juce::Component& editor, const juce::Image& before, juce::Image* now = nullptr);

// Waits until the component is painted on screen and the same on two looks running; the look,
// or an invalid image when it never was.
juce::Image paintedScreen(juce::Component& editor);

// Once the editor is painted, clicks its splash screen away (unless it went by itself) and
// waits until the screen shows it gone; false when it stays.
bool dismissSplash(juce::Component& editor);

// Saves grabScreen as build/tests/artefacts/host-<name>.png; false when nothing was written.
bool saveScreenshot(juce::Component& editor, const juce::String& name);

} // namespace host
