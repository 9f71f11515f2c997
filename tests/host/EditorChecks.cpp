#include "HostChecks.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>

namespace
{
bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

// A plain top-level window holding the hosted editor, as a DAW shows it.
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow(juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow("R5730-61 Trelon", juce::Colours::black, 0)
    {
        setUsingNativeTitleBar(true);
        setContentNonOwned(&editor, true);
        setVisible(true);
    }
    ~EditorWindow() override { clearContentComponent(); }
};
} // namespace

HOST_CHECK(editorOpensAndCloses, "the editor opens at 1028 x 730 in a window and closes, twice")
{
    if (!haveDisplay())
        return result.fail("no DISPLAY: the editor needs an X display (scripts/test.sh starts Xvfb)");
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    result.expect(p->hasEditor(), "reports no editor");

    for (int round = 1; round <= 2; ++round)
    {
        const auto when = " (opening " + juce::String(round) + ")";
        std::unique_ptr<juce::AudioProcessorEditor> editor(p->createEditorIfNeeded());
        if (editor == nullptr) return result.fail("createEditor gave nothing" + when);
        result.expectEqual(editor->getWidth(), 1028, "editor width" + when);
        result.expectEqual(editor->getHeight(), 730, "editor height" + when);
        {
            EditorWindow window(*editor);
            host::pumpMessages(400);
            result.expect(editor->isShowing(), "editor is not on screen" + when);
            result.expectEqual(editor->getWidth(), 1028, "editor width on screen" + when);
            result.expectEqual(editor->getHeight(), 730, "editor height on screen" + when);
        }
        editor.reset();
        host::pumpMessages(100);
        result.expect(p->getActiveEditor() == nullptr,
                      "the instance still holds its editor after closing" + when);
    }
}
