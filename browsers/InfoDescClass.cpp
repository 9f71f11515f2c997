#include "browsers/InfoDescClass.h"
#include "core/MidiCntrState.h"
#include "objects/FIFO_Class.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ProgBar.h"
#include "objects/RL6Class.h"
#include "objects/SysexMessage.h"
#include "widgets/QelBut.h"

namespace
{
constexpr int kButtonStyle = QelButStyle::Text;
constexpr juce::uint32 kEditShade = 0xDD000000, kEditFrame = 0xFF222222, kEditorBackground = 0xFFFFFFFF;
namespace InfoBlock = SysexMessage::SetupInfoBlock;
} // namespace

InfoDescClass::InfoDescClass(MidiCntrState& e) : engine(e)
{
    engine.stores().setupStore().addChangeListener(this);

    editor = std::make_unique<juce::TextEditor>("new text editor");
    addAndMakeVisible(*editor);
    editor->setMultiLine(false, false);
    editor->setReturnKeyStartsNewLine(false);
    editor->setReadOnly(false);
    editor->setScrollbarsShown(true);
    editor->setCaretVisible(true);
    editor->setPopupMenuEnabled(true);
    editor->setColour(juce::TextEditor::backgroundColourId, juce::Colour(kEditorBackground));
    editor->setText({}, false);
    editor->setVisible(false);
    editor->setBounds(-1000, 0, 10, 10);

    const auto button = [this](const char* caption, int id)
    {
        auto b = std::make_unique<QelBut>(caption, id, kButtonStyle, false, 12.0f, 20);
        addChildComponent(*b);
        b->addListener(this);
        b->setBounds(0, 0, 100, 36);
        return b;
    };
    okButton = button("OK", kOkId);
    cancelButton = button("Cancel", kCancelId);
    setSize(20, 20);
}

InfoDescClass::~InfoDescClass()
{
    stopTimer();
    if (readBackRunning) abandonReadBack();
    engine.stores().setupStore().removeChangeListener(this);
    progressDialog.reset();
}

void InfoDescClass::mouseDown(const juce::MouseEvent&)
{
    if (viewState == kEditView) return;
    message = kChange;
    listeners.tell(*this, [this](infoListener& l) { l.Action_Info(this, message); });
}

void InfoDescClass::ChangeToEdit(int width, int height)
{
    previousState = viewState;
    savedBounds = getBounds();
    viewState = kEditView;
    editor->setText(infoText, false);
    editor->setVisible(true);
    okButton->setVisible(true);
    cancelButton->setVisible(true);
    if (const auto request = FIFO_Class::ASK_SETUP_INFO(setupId); !request.isEmpty())
        engine.SEND_velm_SYSEX(request);
    setBounds(0, 0, width, height);
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    resized();
    repaint();
}

void InfoDescClass::resized()
{
    if (!editor->isVisible()) return;
    const int w = getWidth();
    if (w < 500)
        editor->setBounds(0, 140, 400, 24);
    else
        editor->setBounds(50, 140, w - 100, 24);
    const int b = juce::jmax(0, (w - 230) / 2);
    cancelButton->SetButtonBounds(b, 200, 100, 20);
    okButton->SetButtonBounds(b + 130, 200, 100, 20);
}

void InfoDescClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& setups = engine.stores().setupStore();
    if (source != &setups) return;
    if (setups.receiveState.load() != ReceiveState::kInfo || setups.receiveId.load() != setupId) return;
    receivedInfo = setups.editData.getData();
    set_INFO();
    repaint();
}

void InfoDescClass::set_INFO()
{
    if (receivedInfo.isEmpty())
    {
        infoText.clear();
        editor->setText({}, false);
        return;
    }
    const auto* b = static_cast<const juce::uint8*>(receivedInfo.getData());
    const int size = (int)receivedInfo.getSize();
    if (size < InfoBlock::kTextAt) return; // no whole length field: nothing to take
    const int n = b[InfoBlock::kLengthAt] << 8 | b[InfoBlock::kLengthAt + 1];
    if (n == 0) return;
    juce::String text;
    for (int i = InfoBlock::kTextAt; i < juce::jmin(size, InfoBlock::kTextAt + n); ++i)
        if (b[i] != 0) text += (juce::juce_wchar)b[i];
    infoText = text;
    editor->setText(infoText, false);
}

void InfoDescClass::endEditing()
{
    viewState = previousState;
    okButton->setVisible(false);
    cancelButton->setVisible(false);
    editor->setVisible(false);
    setBounds(savedBounds);
    receivedInfo.reset();
    if (viewState == kStripView) repaint();
}

void InfoDescClass::writeBack()
{
    infoText = editor->getText();
    outgoingInfo.reset();
    const int n = infoText.length();
    // Without a received header there is nothing the instrument's own block can be
    // rebuilt from: nothing is written.
    if (n > 0 && receivedInfo.getSize() >= (size_t)InfoBlock::kTextAt)
    {
        const int count = juce::jmin(n, InfoBlock::kMostCharacters);
        outgoingInfo.append(receivedInfo.getData(), (size_t)InfoBlock::kTextAt);
        auto* h = static_cast<juce::uint8*>(outgoingInfo.getData());
        h[InfoBlock::kLengthAt] = 0;
        h[InfoBlock::kLengthAt + 1] = (juce::uint8)count;
        for (int i = 0; i < count; ++i)
        {
            const auto c = (juce::uint8)(infoText[i] & 0xFF);
            outgoingInfo.append(&c, 1);
        }
    }
    if (!outgoingInfo.isEmpty())
    {
        juce::MemoryBlock body;
        RL6Class::Dump_Print(setupId, SysexMessage::kClassSetup, SysexMessage::kStoredObject,
                             SysexMessage::kSetupInfoPart, outgoingInfo, SysexMessage::kModeData, body);
        if (!body.isEmpty()) engine.SEND_velm_SYSEX(body);
    }
    startTimer(kReadBackDelayMs);
}

void InfoDescClass::Action_Button(QelBut* button, int)
{
    if (button == cancelButton.get() || (button == okButton.get() && editor->getText() == infoText))
    {
        // A running read-back stops and gives the transfer flag back at once, so later SysEx
        // reaches its receivers again; one still to come goes ahead: the text was written.
        if (readBackRunning) abandonReadBack();
        endEditing();
        return;
    }
    if (button == okButton.get())
    {
        writeBack();
        return;
    }
    // The progress dialog's CANCEL, which it presses itself when the read-back has ended.
    if (progressDialog != nullptr && button == progressDialog->cancelButton.get()) hideProgressBar();
}

void InfoDescClass::timerCallback()
{
    stopTimer();
    if (readBackRunning)
    {
        // The instrument went silent during the read-back.
        abandonReadBack();
        hideProgressBar();
        return;
    }
    showProgressBar();
    progressDialog->readBack(SysexMessage::kClassSetup, setupId);
    readBackRunning = true;
    // A read-back the instrument does not answer is given up after a silence rather than
    // holding every maker message until the next one.
    startTimer(kReadBackSilenceMs);
}

void InfoDescClass::showProgressBar([[maybe_unused]] bool spareFlag, [[maybe_unused]] int spare1,
                                    [[maybe_unused]] int spare2, [[maybe_unused]] int spare3)
{
    if (progressDialog != nullptr)
    {
        progressDialog->closeTransfer();
        removeChildComponent(progressDialog.get());
        progressDialog.reset();
    }
    okButton->setVisible(false);
    progressDialog = std::make_unique<ProgBar>(engine, kProgressWidth, kProgressHeight);
    addChildComponent(*progressDialog);
    progressDialog->notifyWhenDone = true;
    progressDialog->cancelButton->addListener(this);
    progressDialog->onInstrumentAnswered = [this]
    {
        // The instrument is answering the read-back: it is given more time.
        if (readBackRunning) startTimer(kReadBackSilenceMs);
    };
    progressDialog->setStripFill(1);
    progressDialog->ShowMe(1, 0, 1, 0); // single mode; its transfer sets the engine's flag
}

void InfoDescClass::abandonReadBack()
{
    stopTimer();
    if (progressDialog != nullptr)
    {
        // The dialog's own CANCEL handling: nothing more of the read-back is acted on.
        progressDialog->Action_Button(progressDialog->cancelButton.get(), ProgBar::kButtonId);
        progressDialog->closeTransfer();
    }
    readBackRunning = false;
}

void InfoDescClass::hideProgressBar()
{
    stopTimer();
    if (progressDialog != nullptr) progressDialog->closeTransfer();
    readBackRunning = false;
    endEditing();
}

void InfoDescClass::paint(juce::Graphics& g)
{
    if (viewState == kEditView)
    {
        g.fillAll(juce::Colour(kEditShade));
        g.setColour(juce::Colour(kEditFrame));
        g.fillRoundedRectangle(editor->getBounds().expanded(10).toFloat(), 5.0f);
        return;
    }
    if (viewState != kStripView) return;
    if (stripColour != juce::Colour(0u))
    {
        g.setColour(stripColour);
        g.fillRoundedRectangle(0.0f, 0.0f, (float)getWidth(), 16.0f, 5.0f);
    }
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.drawText(infoText, 6, -1, getWidth(), 16, juce::Justification(33), true);
}
