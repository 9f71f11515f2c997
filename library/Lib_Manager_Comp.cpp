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
    page.setBounds(page.getX(), page.getY(), kPageFirstW, kPageFirstH);
    page.Keep_Status();
    content.addAndMakeVisible(page);
}
} // namespace

Lib_Manager_Comp::Lib_Manager_Comp(TrelonAudioProcessor* p) : processor(p)
{
    for (auto [caption, id] :
         {std::pair{"DONE", kDone}, {"PRESET BANK", kPresetBankTab}, {"LIBRARY", kLibraryTab}})
        addAndMakeVisible(buttons.add(new LibBut(caption, id)));
    for (auto* b : buttons)
        b->addListener(this);

    winButtons = std::make_unique<WinMovCan>(false, false, false);
    addAndMakeVisible(*winButtons);
    winButtons->addListener(this);
    setSize(kPageFirstW, kHeight);

    // Opening always starts on PRESET BANK, as a press of its tab would.
    presetBankTab().press();

    if (processor != nullptr)
    {
        keyPlayer = std::make_unique<KeyPlayClass>(processor->engine());
        keyPlayer->backgroundColour = juce::Colour(0x000A0A0A);
        keyPlayer->textColour = juce::Colour(0xFFFFFFFF);
        keyPlayer->setBounds(100, 4, 200, 20);
        addAndMakeVisible(*keyPlayer);
    }
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    for (auto* b : buttons)
        b->removeListener(this);
    buttons.clear();
    winButtons->removeListener(this);
    winButtons.reset();
    keyPlayer.reset();
    bankPage.reset();
    libraryPage.reset(); // writes the library back to its file
}

void Lib_Manager_Comp::Show_FXB([[maybe_unused]] bool spareFlag)
{
    libraryPage.reset();
    if (bankPage == nullptr)
    {
        bankPage = std::make_unique<Plugin_Bank>(processor);
        addPage(*this, *bankPage);
        title = "PRESET BANK";
        repaint();
    }
    resized();
}

void Lib_Manager_Comp::Show_LIB([[maybe_unused]] bool spareFlag)
{
    bankPage.reset();
    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass>(processor, FileMan::ObjectLib());
        addPage(*this, *libraryPage);
        title = "LIBRARY";
        repaint();
    }
    resized();
}

void Lib_Manager_Comp::requestClose()
{
    resultCode = kCloseCode;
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
        if (window != nullptr) window->setFullScreen(!window->isFullScreen());
        break;
    case WinMovCan::kMinimise:
        if (window != nullptr) window->setMinimised(true);
        break;
    default:
        break;
    }
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();
    winButtons->setBounds(2, 3, 54, 22);
    const juce::Rectangle<int> page(0, kPageTop, w, h - kPageBottomSpace);
    if (bankPage != nullptr) bankPage->setBounds(page);
    if (libraryPage != nullptr) libraryPage->setBounds(page);
    presetBankTab().setBounds(20, 22, 100, 34);
    libraryTab().setBounds(130, 22, 100, 34);
    doneButton().setBounds(w - 120, h - 40, 100, 34);
    for (auto* b : buttons)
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
    draggingWindow = e.y < kTitleStripBottom;
    pressPoint = e.getPosition();
}

void Lib_Manager_Comp::mouseDrag(const juce::MouseEvent& e)
{
    if (!draggingWindow || window == nullptr) return;
    window->setTopLeftPosition(window->getX() + e.x - pressPoint.x, window->getY() + e.y - pressPoint.y);
}
