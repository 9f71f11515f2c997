#include "HostChecks.h"
#include "HostUi.h"
#include <juce_gui_basics/juce_gui_basics.h>

HOST_CHECK(controlsPanelReachesTheHost,
           "the CONTROLS tab shows the panel; a channel button and a switch reach the host")
{
    auto opened = host::openEditor(session, result);
    if (!opened) return;
    auto& [p, editor] = opened;

    // The EQ switch of MIDI channel 3: controller 80 of the third channel's rows.
    constexpr int eqRow = 256 + 2 * 128 + 80;
    auto* eq = p->getParameters()[eqRow];
    if (eq == nullptr) return result.fail("no parameter for the EQ switch of channel 3");
    {
        host::EditorWindow window(*editor);
        result.expect(host::dismissSplash(*editor),
                      "the splash does not go (or no XTest: clicks cannot be sent)");
        const auto mixer = host::grabScreen(*editor);
        result.expect(host::clickTab(*editor, "CONTROLS"), "click on CONTROLS");
        result.expect(host::waitForScreenChange(*editor, mixer), "CONTROLS shows no panel");

        // In the default editor the content starts 23 pixels right of the panel at (16, 64),
        // 4 pixels down; button 3 of the channel grid and the first switch, at their middles.
        constexpr int left = 16 + 23, top = 64 + 4;
        result.expect(host::clickAt(*editor, left + 694 + 2 * 60 + 25, top + 60 + 18),
                      "click on channel button 3");
        const float before = eq->getValue();
        result.expect(host::clickAt(*editor, left + 68 + 20, top + 282 + 15), "click on the EQ switch");
        // The value reaches the host after the editor's message turn: wait for it, a while at most.
        waitFor([&] { return eq->getValue() == 1.0f; });
        result.expectEqual(before, 0.0f, "EQ switch of channel 3 before the click");
        result.expectEqual(eq->getValue(), 1.0f, "EQ switch of channel 3 after the click");
        result.expect(host::saveScreenshot(*editor, "controls"), "no screenshot of the controls panel");
    }
    editor.reset();
    result.expect(waitForPostedMessages(), "the host's messages after closing the editor");
}
