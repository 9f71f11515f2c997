/*
 * Builds the library window's content and switches between its two pages, only one of which exists
 * at a time. Show_FXB and Show_LIB each destroy the other page before building their own; the new
 * page is added at 500 x 600, and resized then stretches it between the tabs and DONE. DONE and
 * the close button both go through requestClose, which sets resultCode_ and broadcasts a change. A
 * press on the 20-pixel title strip starts a drag that moves window_, which stays null until
 * setWindow is called.
 */
#include "library/Lib_Manager_Comp.h"
#include "library/LibraryLook.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "panels/KeyPlayClass.h"

namespace
{
using LibraryLook::kBackground;
const juce::Colour kStrip = LibraryLook::kRule, kCaption(0xFFEDE9E9);
constexpr int kPageTop = 50, kPageBottomSpace = 92;
constexpr int kPageFirstW = 500, kPageFirstH = 600;

// A page just built: at its first size, its buttons fitting its list, shown in the content.
template <typename Page> void addPage(juce::Component& content, Page& page)
{
    // Setting the size runs the page's own resized, which lays out its list and buttons;
    // Keep_Status then sets which buttons show.
    page.setBounds(page.getX(), page.getY(), kPageFirstW, kPageFirstH);
    page.Keep_Status();
    content.addAndMakeVisible(page);
}
} // namespace

Lib_Manager_Comp::Lib_Manager_Comp(TrelonAudioProcessor* p) : processor_(p)
{
    // This list fixes the order of buttons_: doneButton, presetBankTab and libraryTab read indices
    // 0, 1 and 2.
    for (auto [caption, id] :
         {std::pair{"DONE", kDone}, {"PRESET BANK", kPresetBankTab}, {"LIBRARY", kLibraryTab}})
        addAndMakeVisible(buttons_.add(new LibBut(caption, id)));
    for (auto* b : buttons_)
        b->addListener(this);

    winButtons_ = std::make_unique<WinMovCan>(false, false, false);
    addAndMakeVisible(*winButtons_);
    winButtons_->addListener(this);
    setSize(kPageFirstW, kHeight);

    // Opening always starts on PRESET BANK, as a press of its tab would.
    presetBankTab().press();

    // Without a processor there is no engine to play, so keyPlayer_ stays null.
    if (processor_ != nullptr)
    {
        keyPlayer_ = std::make_unique<KeyPlayClass>(processor_->engine());
        keyPlayer_->backgroundColour = juce::Colour(0x000A0A0A);
        keyPlayer_->textColour = juce::Colour(0xFFFFFFFF);
        keyPlayer_->setBounds(100, 4, 200, 20);
        addAndMakeVisible(*keyPlayer_);
    }
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // Listeners are removed before their broadcasters are deleted.
    for (auto* b : buttons_)
        b->removeListener(this);
    buttons_.clear();
    winButtons_->removeListener(this);
    winButtons_.reset();
    keyPlayer_.reset();
    bankPage_.reset();
    libraryPage_.reset(); // writes the library back to its file
}

void Lib_Manager_Comp::Show_FXB([[maybe_unused]] bool spareFlag)
{
    // Destroying the library page writes the library back to its file before the bank page is
    // built.
    libraryPage_.reset();
    // Pressing the tab of the page already shown keeps that page as it is and only lays it out
    // again.
    if (bankPage_ == nullptr)
    {
        bankPage_ = std::make_unique<Plugin_Bank>(processor_);
        addPage(*this, *bankPage_);
        title_ = "PRESET BANK";
        repaint();
    }
    resized();
}

void Lib_Manager_Comp::Show_LIB([[maybe_unused]] bool spareFlag)
{
    bankPage_.reset();
    if (libraryPage_ == nullptr)
    {
        libraryPage_ = std::make_unique<LibClass>(processor_, FileMan::ObjectLib());
        addPage(*this, *libraryPage_);
        title_ = "LIBRARY";
        repaint();
    }
    resized();
}

void Lib_Manager_Comp::requestClose()
{
    // Only the code is set and a change message sent; deleting the window is left to whoever hears
    // the message.
    resultCode_ = kCloseCode;
    sendChangeMessage();
}

void Lib_Manager_Comp::LibBut_Clicked(LibBut*, int id)
{
    switch (id)
    {
    case kPresetBankTab:
        Show_FXB();
        break;
    case kLibraryTab:
        Show_LIB();
        break;
    case kDone:
        requestClose();
        break;
    default:
        break;
    }
}

void Lib_Manager_Comp::WIN_Action(int code)
{
    switch (code)
    {
    case WinMovCan::kClose:
        requestClose();
        break;
    case WinMovCan::kFullScreen:
        // The button toggles, so a second press takes the window out of full screen.
        if (window_ != nullptr) window_->setFullScreen(!window_->isFullScreen());
        break;
    case WinMovCan::kMinimise:
        if (window_ != nullptr) window_->setMinimised(true);
        break;
    default:
        break;
    }
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();
    winButtons_->setBounds(2, 3, 54, 22);
    // The page spans the full width from y = 50 down to 92 pixels above the bottom; at the 620
    // height it is 528 tall and ends at 578.
    const juce::Rectangle<int> page(0, kPageTop, w, h - kPageBottomSpace);
    if (bankPage_ != nullptr) bankPage_->setBounds(page);
    if (libraryPage_ != nullptr) libraryPage_->setBounds(page);
    presetBankTab().setBounds(20, 22, 100, 34);
    libraryTab().setBounds(130, 22, 100, 34);
    // DONE stays in the bottom-right corner, at 580 for the 620 height, just below the page's
    // lower edge.
    doneButton().setBounds(w - 120, h - 40, 100, 34);
    for (auto* b : buttons_)
        b->repaint();
}

void Lib_Manager_Comp::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
    const juce::Rectangle<int> strip(0, 4, getWidth(), 20);
    g.setColour(kStrip);
    g.fillRect(strip);
    g.setColour(kCaption);
    g.setFont(juce::Font(15.0f, juce::Font::plain));
    g.drawText(caption(), strip, juce::Justification::centred, true);
}

void Lib_Manager_Comp::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(e.y < kTitleStripBottom ? juce::MouseCursor::DraggingHandCursor
                                           : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown(const juce::MouseEvent& e)
{
    // Only a press inside the title strip starts a window drag; a press lower down leaves later
    // drags with no effect.
    draggingWindow_ = e.y < kTitleStripBottom;
    pressPoint_ = e.getPosition();
}

void Lib_Manager_Comp::mouseDrag(const juce::MouseEvent& e)
{
    if (!draggingWindow_ || window_ == nullptr) return;
    // e is relative to this content, which moves with the window, so e minus pressPoint_ is how
    // far the mouse has left the grabbed point. Moving the window by that amount keeps the point
    // under the mouse: grabbed at (40,10) and dragged to (55,12), the window moves 15 right and 2
    // down.
    window_->setTopLeftPosition(window_->getX() + e.x - pressPoint_.x, window_->getY() + e.y - pressPoint_.y);
}
