#pragma once
// Editors opened as a host opens them. Two rigs share one way to open, find and close one:
//   EditorRig      a processor wired to the instrument emulator (ParamRig); the editor open and
//                  past its About panel from the start, or opened by the test (Opening::Later);
//   BareEditorRig  a processor of its own without ports (made at once, or by the test once its
//                  devices are in place), the editor opened by the test.
// Screenshots: support/Screenshot.h.
#include "support/ParamRig.h"
#include "support/OpenEditor.h"
#include "support/Screenshot.h"

struct EditorRig : ParamRig, OpenEditor
{
    enum class Opening
    {
        AtOnce,
        Later
    };

    explicit EditorRig(Opening opening = Opening::AtOnce)
    {
        if (opening != Opening::AtOnce) return;
        openEditor(*p);
        dismissSplash();
    }
    ~EditorRig() override { closeEditor(); }
};

struct BareEditorRig : HomeTest, OpenEditor
{
    enum class Making
    {
        AtOnce,
        Later
    };

    std::unique_ptr<TrelonAudioProcessor> processor;

    explicit BareEditorRig(Making making = Making::AtOnce)
    {
        if (making == Making::AtOnce) processor = std::make_unique<TrelonAudioProcessor>();
    }
    // The editor goes before the processor.
    ~BareEditorRig() override
    {
        closeEditor();
        processor.reset();
    }
    MidiCntrState& engine() { return processor->engine(); }
};
