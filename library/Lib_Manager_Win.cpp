#include "library/Lib_Manager_Win.h"
#include "library/Lib_Manager_Comp.h"

Lib_Manager_Win::Lib_Manager_Win(MidiCntrState& engine)
    : juce::DocumentWindow({}, juce::Colour(0xFF000000), 0)
{
    setTitleBarHeight(0);
    auto owned = std::make_unique<Lib_Manager_Comp>(engine);
    content = owned.get();
    content->window = this;
    setContentOwned(owned.release(), false);
    setBounds(getX(), getY(), kWidth, kHeight);
    centreWithSize(kWidth, kHeight);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    clearContentComponent();
}
