/*
 * Registers four host checks that show the plug-in's editor in a real window and drive it with X
 * pointer events. Each check takes a fresh instance, places the editor in an EditorWindow inside
 * an inner block, and judges each click by screen grabs or by the host-side value of a parameter.
 * The inner block destroys the window before the editor is reset. The editor is then deleted while
 * its instance is still alive, and the host's posted messages are drained before the check
 * returns.
 */
#include "HostChecks.h"
#include "HostUi.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <cmath>

HOST_CHECK(editorOpensAndCloses, "the editor opens at 1028 x 730 in a window and closes, twice")
{
    auto p = host::instanceWithDisplay(session, result);
    if (p == nullptr) return;
    result.expect(p->hasEditor(), "reports no editor");

    // Two rounds, so that a second opening after a full close of the first is checked on the same
    // instance.
    for (int round = 1; round <= 2; ++round)
    {
        const auto when = " (opening " + juce::String(round) + ")";
        // The unique_ptr takes ownership, so reset() below deletes the editor before the next
        // round asks the instance for a new one.
        std::unique_ptr<juce::AudioProcessorEditor> editor(p->createEditorIfNeeded());
        if (editor == nullptr) return result.fail("createEditor gave nothing" + when);
        result.expectEqual(editor->getWidth(), 1028, "editor width" + when);
        result.expectEqual(editor->getHeight(), 730, "editor height" + when);
        {
            // The size is checked again once the editor is in a window, so a window that resized
            // its content would show up as a failure here.
            host::EditorWindow window(*editor);
            result.expect(waitFor([&] { return editor->isShowing(); }), "editor is not on screen" + when);
            result.expectEqual(editor->getWidth(), 1028, "editor width on screen" + when);
            result.expectEqual(editor->getHeight(), 730, "editor height on screen" + when);
        }
        editor.reset();
        // The instance drops its active editor once the editor is deleted; waitFor gives up at its
        // deadline, and the expectation then fails.
        result.expect(waitFor([&] { return p->getActiveEditor() == nullptr; }),
                      "the instance still holds its editor after closing" + when);
    }
}

HOST_CHECK(editorTabsSwitchPanels, "a click on each title-bar tab reaches the editor (screenshot after each)")
{
    auto opened = host::openEditor(session, result);
    if (!opened) return;
    auto& [p, editor] = opened;
    // The playing-mode row, which the PROGRAM and MULTI tabs set through the host.
    constexpr int modeRow = 2305;
    auto* mode = p->getParameters()[modeRow];
    if (mode == nullptr) return result.fail("no playing-mode parameter");
    {
        host::EditorWindow window(*editor);
        // paintedScreen returns an invalid image unless the window showed more than one colour and
        // looked the same on two grabs in a row.
        const auto splash = host::paintedScreen(*editor);
        result.expect(splash.isValid(), "the editor is not painted on screen");
        result.expect(host::saveScreenshot(*editor, "splash"), "no screenshot of the splash");
        result.expect(host::dismissSplash(*editor),
                      "a click leaves the splash on screen (or no XTest: clicks cannot be sent)");
        // The baseline is taken after the splash has gone, so that the splash leaving is not
        // counted as the first tab's change.
        auto previous = host::paintedScreen(*editor);

        struct Tab
        {
            const char* caption;
            const char* file;
        };
        // KEYS is clicked twice, and the second click must also change the screen. MULTI comes
        // before PROGRAM so that the PROGRAM step has a multi value to compare against.
        const Tab tabs[] = {{"MULTI", "tab-multi"}, {"PROGRAM", "tab-program"}, {"CONTROLS", "tab-controls"},
                            {"KEYS", "tab-keys"},   {"MIXER", "tab-mixer"},     {"KEYS", "tab-keys-off"},
                            {"MIDI", "tab-midi"},   {"ABOUT", "tab-about"}};
        float multiValue = 0.0f;
        for (const auto& tab : tabs)
        {
            result.expect(host::clickTab(*editor, tab.caption), juce::String("click on ") + tab.caption);
            juce::Image now;
            result.expect(host::waitForScreenChange(*editor, previous, &now),
                          juce::String("the editor looks the same after ") + tab.caption);
            // Each tab is compared with the look after the previous tab. If the wait failed, `now`
            // holds the last grab, which may be invalid.
            previous = now;
            result.expect(host::saveScreenshot(*editor, tab.file),
                          juce::String("no screenshot after ") + tab.caption);
            if (juce::String(tab.caption) == "MULTI")
            {
                // The wait's result is ignored: the value is read either way, and the PROGRAM step
                // does the judging.
                waitFor([&] { return mode->getValue() >= 0.5f; }); // multi mode is the row's top
                multiValue = mode->getValue();
            }
            if (juce::String(tab.caption) == "PROGRAM")
            {
                // The mode row reaches the host from the sender thread: wait for it.
                waitFor([&] { return mode->getValue() < multiValue; });
                // If MULTI never raised the row, multiValue stays 0.0f, and no value below it can
                // pass here.
                result.expect(mode->getValue() < multiValue,
                              "PROGRAM and MULTI leave the playing mode alike");
            }
        }
    }
    editor.reset();
    result.expect(waitForPostedMessages(), "the host's messages after closing the editor");
}

HOST_CHECK(editorSetupSelector,
           "the MULTI tab shows the setup selector; a click on a setup reaches the host's multi rows")
{
    auto opened = host::openEditor(session, result);
    if (!opened) return;
    auto& [p, editor] = opened;
    // The multi bank and number rows, which a chosen setup reports to the host.
    constexpr int bankRow = 2312, numberRow = 2313;
    auto* number = p->getParameters()[numberRow];
    auto* bank = p->getParameters()[bankRow];
    if (number == nullptr || bank == nullptr) return result.fail("no multi rows");
    {
        host::EditorWindow window(*editor);
        result.expect(host::dismissSplash(*editor),
                      "the splash does not go (or no XTest: clicks cannot be sent)");
        // The look after the splash, which MULTI must change.
        const auto mixer = host::grabScreen(*editor);
        result.expect(host::clickTab(*editor, "MULTI"), "click on MULTI");
        result.expect(host::waitForScreenChange(*editor, mixer), "MULTI shows no setup selector");
        // The second row of the setup grid (the panel at 16, 64; the grid at 16, 16 in it;
        // rows 58 high) holds factory setup 2.
        constexpr int gridX = 16 + 16 + 60, secondRowY = 64 + 16 + 58 + 20;
        result.expect(host::clickAt(*editor, gridX, secondRowY), "click on the setup grid");
        // The number row holds setup 2 as 2/127, about 0.01575; the 1e-4 tolerance absorbs float
        // rounding between the two sides.
        waitFor([&] { return std::abs(number->getValue() - 2.0f / 127.0f) < 1e-4f; });
        result.expect(std::abs(number->getValue() - 2.0f / 127.0f) < 1e-4f,
                      "the host's multi number row does not hold setup 2: " +
                          juce::String(number->getValue()));
        // The bank row must be exactly 0, with no tolerance.
        result.expect(bank->getValue() == 0.0f, "the host's multi bank row is not the factory bank");
        result.expect(host::saveScreenshot(*editor, "setup-selector"), "no screenshot of the setup selector");
    }
    editor.reset();
    result.expect(waitForPostedMessages(), "the host's messages after closing the editor");
}

HOST_CHECK(editorMidiSetupPanel, "the MIDI tab opens the set-up panel over the editor and OK closes it")
{
    auto opened = host::openEditor(session, result);
    if (!opened) return;
    auto& [p, editor] = opened;
    {
        host::EditorWindow window(*editor);
        result.expect(host::dismissSplash(*editor),
                      "the splash does not go (or no XTest: clicks cannot be sent)");

        // Inside the panel's frame, left of the port boxes; and the middle of its OK button.
        constexpr int frameX = 28, frameY = 200, okX = 691, okY = 359;
        // Only this one pixel inside the panel's frame is sampled; the panel's arrival and
        // departure are judged by it alone.
        const auto before = host::grabScreen(*editor).getPixelAt(frameX, frameY);
        result.expect(host::clickTab(*editor, "MIDI"), "click on MIDI");
        auto open = before;
        // The screen is grabbed again on each try until the pixel differs from the look before the
        // click.
        waitFor(
            [&]
            {
                open = host::grabScreen(*editor).getPixelAt(frameX, frameY);
                return open != before;
            });
        result.expect(open != before, "the MIDI tab shows no set-up panel");
        result.expect(host::saveScreenshot(*editor, "midi-setup"), "no screenshot of the set-up panel");

        result.expect(host::clickAt(*editor, okX, okY), "click on OK");
        // The panel goes on a later turn of the message loop, then the editor repaints.
        auto closed = open;
        // Closing counts only when the pixel returns to its colour from before the panel opened,
        // so the editor underneath must look as it did then.
        waitFor(
            [&]
            {
                closed = host::grabScreen(*editor).getPixelAt(frameX, frameY);
                return closed == before;
            });
        result.expect(closed == before, "OK leaves the set-up panel on screen");
    }
    // The editor goes before the instance, and the drain below runs while the instance still
    // exists.
    editor.reset();
    result.expect(waitForPostedMessages(), "the host's messages after closing the editor");
}
