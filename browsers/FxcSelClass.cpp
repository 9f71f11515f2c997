#include "browsers/FxcSelClass.h"
#include "core/EditorState.h"

FxcSelClass::FxcSelClass(MidiCntrState& e, EditorState& state) : engine(e), editorState(state) {}

FxcSelClass::~FxcSelClass() = default;

void FxcSelClass::Populate(int channel_, int kind_)
{
    channel = channel_;
    kind = kind_;
    bankMode = 4;
    bankParam = 0;
}

void FxcSelClass::FxcShowMe(int channel_, int slot_, int x, int y, int w, int h, int chainId_)
{
    channel = channel_;
    slot = slot_;
    chainId = chainId_;
    setBounds(x, y, w, h);
    shown = true;
    setVisible(true);
    toFront(false);
    editorState.writePanelCode(kPanelCode);
}

void FxcSelClass::UpdateMe(int channel_, int slot_, int value)
{
    if (channel_ == channel && slot_ == slot) chainId = value;
}
