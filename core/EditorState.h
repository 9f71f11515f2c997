#pragma once

// What the editor must keep across its own lifetime: a new editor is built each time the
// host shows it, so these live with the processor. Message thread only.
struct EditorState
{
    // The editor's size until the host or the user changes it.
    static constexpr int kDefaultWidth = 1028, kDefaultHeight = 730;

    // Codes of the work panel shown last and the one before it (0: none yet, so a restore
    // of the previous panel does nothing).
    int panelCode = 0, previousPanelCode = 0;

    // Writing a panel code moves the current one to the previous.
    void writePanelCode(int code) noexcept
    {
        previousPanelCode = panelCode;
        panelCode = code;
    }

    bool keyboardShown = false;
    bool aboutShown = false; // the start-up splash was shown once for this instance
    int octave = 3;
    int fixedVelocity = 100;
};
