#pragma once
#include "HostChecks.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Driving the hosted editor as a user would, for the checks of every panel:
//
//   auto opened = host::openEditor(session, result); // a fresh instance and its editor
//   if (!opened) return;                             // the reason is in the result
//   auto& editor = opened.editor;
//   host::EditorWindow window(*editor);          // on screen, as a DAW shows it
//   host::clickAt(*editor, 300, 300);            // real X pointer events at editor coordinates
//   host::clickTab(*editor, "MIXER");            // a title-bar tab by its caption
//   host::saveScreenshot(*editor, "mixer");      // build/tests/artefacts/host-mixer.png
//
// The events go through the X server (XTest) into the plug-in's own window, so they take the
// road a real click takes. Each helper pumps the message loop afterwards, so the plug-in has
// handled the click when it returns. They need a display (scripts/test.sh starts Xvfb).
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
// False when no display or no XTest extension is there.
bool clickAt(juce::Component& editor, int x, int y);

// Clicks the middle of the title-bar tab with that caption ("PROGRAM", "MULTI", "MIDI",
// "KEYS", "MIXER", "CONTROLS", "ABOUT"). False for an unknown caption.
bool clickTab(juce::Component& editor, const juce::String& caption);

// What the screen shows of the component, read back from the X server.
juce::Image grabScreen(juce::Component& editor);

// Saves grabScreen as build/tests/artefacts/host-<name>.png; false when nothing was written.
bool saveScreenshot(juce::Component& editor, const juce::String& name);

} // namespace host
