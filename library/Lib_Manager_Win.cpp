#include "library/Lib_Manager_Win.h"
#include "library/Lib_Manager_Comp.h"

Lib_Manager_Win::Lib_Manager_Win(TrelonAudioProcessor* processor)
    : juce::DocumentWindow({}, juce::Colour(0xFF000000), 0, false)
{
    // The plug-in's own tool window, above the host's: made so from the start, as some
    // systems can change it later only by making the window anew.
    setAlwaysOnTop(true);
    addToDesktop();
    setTitleBarHeight(0);
    content_ = new Lib_Manager_Comp(processor);
    setContentOwned(content_, true);
    content_->setWindow(this);
    content_->setSize(Lib_Manager_Comp::kWidth, Lib_Manager_Comp::kHeight);
    centreWithSize(Lib_Manager_Comp::kWidth, Lib_Manager_Comp::kHeight);
    content_->setTopLeftPosition(0, 0);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    clearContentComponent(); // deletes the content, which writes the library page back
}
