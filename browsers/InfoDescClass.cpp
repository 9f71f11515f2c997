/*
 * Shows a setup's info text as a strip and lets it be edited and written to the instrument. A
 * click on the strip tells listeners "Change". ChangeToEdit then opens the editor and sends an
 * info request. The answer arrives as a setup-store change broadcast, and set_INFO decodes it. OK
 * with changed text makes writeBack send a rebuilt block. One timer serves two phases, told apart
 * by readBackRunning: its first firing starts a read-back through a ProgBar, and its second means
 * the instrument stayed silent. The read-back ends when the dialog presses its own CANCEL, which
 * closes the editor.
 */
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

InfoDescClass::InfoDescClass(MidiCntrState& e) : engine_(e)
{
    // Registered first so info answers are heard; the destructor removes this listener again.
    engine_.stores().setupStore().addChangeListener(this);

    editor_ = std::make_unique<juce::TextEditor>("new text editor");
    addAndMakeVisible(*editor_);
    editor_->setMultiLine(false, false);
    editor_->setReturnKeyStartsNewLine(false);
    editor_->setReadOnly(false);
    editor_->setScrollbarsShown(true);
    editor_->setCaretVisible(true);
    editor_->setPopupMenuEnabled(true);
    editor_->setColour(juce::TextEditor::backgroundColourId, juce::Colour(kEditorBackground));
    editor_->setText({}, false);
    editor_->setVisible(false);
    // Kept hidden and far off screen until ChangeToEdit shows it; resized places it only while it
    // is visible.
    editor_->setBounds(-1000, 0, 10, 10);

    const auto button = [this](const char* caption, int id)
    {
        auto b = std::make_unique<QelBut>(caption, id, kButtonStyle, false, 12.0f, 20);
        // Added hidden: the OK and Cancel buttons appear only while editing.
        addChildComponent(*b);
        b->addListener(this);
        b->setBounds(0, 0, 100, 36);
        return b;
    };
    okButton_ = button("OK", kOkId);
    cancelButton_ = button("Cancel", kCancelId);
    setSize(20, 20);
}

InfoDescClass::~InfoDescClass()
{
    // Stopped first so neither timer phase can fire into a half-destroyed object; a running
    // read-back is abandoned so its transfer is closed.
    stopTimer();
    if (readBackRunning) abandonReadBack();
    engine_.stores().setupStore().removeChangeListener(this);
    progressDialog_.reset();
}

void InfoDescClass::mouseDown(const juce::MouseEvent&)
{
    // While editing, clicks on the shaded backdrop must not ask for another edit.
    if (viewState_ == kEditView) return;
    message_ = kChange;
    listeners_.tell(*this, [this](infoListener& l) { l.Action_Info(this, message_); });
}

void InfoDescClass::ChangeToEdit(int width, int height)
{
    previousState_ = viewState_;
    // Saved so endEditing can put the strip back after the component grows to the requested size.
    savedBounds = getBounds();
    viewState_ = kEditView;
    editor_->setText(infoText_, false);
    editor_->setVisible(true);
    okButton_->setVisible(true);
    cancelButton_->setVisible(true);
    // The request is sent only when one could be built for this setup id.
    if (const auto request = FIFO_Class::ASK_SETUP_INFO(setupId_); !request.isEmpty())
        engine_.SEND_velm_SYSEX(request);
    setBounds(0, 0, width, height);
    // Switching off then on makes the change take effect even when the flag was already set, which
    // brings the component to the front.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    resized();
    repaint();
}

void InfoDescClass::showSetup(int setup)
{
    setupId_ = setup;
    // The old setup's text would be wrong, so the unknown marker shows until an answer for the new
    // setup arrives.
    infoText_ = kUnknownText;
    repaint();
}

void InfoDescClass::resized()
{
    if (!editor_->isVisible()) return;
    const int w = getWidth();
    // Below 500 wide the editor gets a fixed 400 at x 0; otherwise it keeps a 50 margin on each
    // side, so w 800 gives x 50 and width 700.
    if (w < 500)
        editor_->setBounds(0, 140, 400, 24);
    else
        editor_->setBounds(50, 140, w - 100, 24);
    // 230 is two 100-wide buttons and a 30 gap; for w 800, b is 285, Cancel sits at 285 and OK at
    // 415, and widths under 230 clamp to 0.
    const int b = juce::jmax(0, (w - 230) / 2);
    cancelButton_->SetButtonBounds(b, 200, 100, 20);
    okButton_->SetButtonBounds(b + 130, 200, 100, 20);
}

void InfoDescClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& setups = engine_.stores().setupStore();
    if (source != &setups) return;
    // Only info answers for this strip's own setup are taken; other setups and other kinds of
    // answer are ignored.
    if (setups.receiveState.load() != ReceiveState::kInfo || setups.receiveId.load() != setupId_) return;
    receivedInfo_ = setups.editData.getData();
    set_INFO();
    repaint();
}

void InfoDescClass::set_INFO()
{
    // An empty answer clears both the text and the editor.
    if (receivedInfo_.isEmpty())
    {
        infoText_.clear();
        editor_->setText({}, false);
        return;
    }
    const auto* b = static_cast<const juce::uint8*>(receivedInfo_.getData());
    const int size = (int)receivedInfo_.getSize();
    if (size < InfoBlock::kTextAt) return; // no whole length field: nothing to take
    // The length is two bytes, high byte first: bytes 0x00 0x05 give n 5, taking bytes kTextAt to
    // kTextAt+4, or fewer if the block ends sooner.
    const int n = b[InfoBlock::kLengthAt] << 8 | b[InfoBlock::kLengthAt + 1];
    if (n == 0) return;
    juce::String text;
    for (int i = InfoBlock::kTextAt; i < juce::jmin(size, InfoBlock::kTextAt + n); ++i)
        if (b[i] != 0) text += (juce::juce_wchar)b[i];
    infoText_ = text;
    editor_->setText(infoText_, false);
}

void InfoDescClass::endEditing()
{
    viewState_ = previousState_;
    okButton_->setVisible(false);
    cancelButton_->setVisible(false);
    editor_->setVisible(false);
    setBounds(savedBounds);
    // Cleared so a later edit cannot rebuild its block from this header; writeBack needs a fresh
    // one.
    receivedInfo_.reset();
    if (viewState_ == kStripView) repaint();
}

void InfoDescClass::writeBack()
{
    infoText_ = editor_->getText();
    outgoingInfo_.reset();
    const int n = infoText_.length();
    // Without a received header there is nothing the instrument's own block can be
    // rebuilt from: nothing is written.
    if (n > 0 && receivedInfo_.getSize() >= (size_t)InfoBlock::kTextAt)
    {
        // Only kMostCharacters characters are sent, and the high length byte is always 0.
        const int count = juce::jmin(n, InfoBlock::kMostCharacters);
        outgoingInfo_.append(receivedInfo_.getData(), (size_t)InfoBlock::kTextAt);
        auto* h = static_cast<juce::uint8*>(outgoingInfo_.getData());
        h[InfoBlock::kLengthAt] = 0;
        h[InfoBlock::kLengthAt + 1] = (juce::uint8)count;
        for (int i = 0; i < count; ++i)
        {
            // Only the low byte of each character is sent, so U+0141 goes out as 0x41.
            const auto c = (juce::uint8)(infoText_[i] & 0xFF);
            outgoingInfo_.append(&c, 1);
        }
    }
    if (!outgoingInfo_.isEmpty())
    {
        juce::MemoryBlock body;
        RL6Class::Dump_Print(setupId_, SysexMessage::kClassSetup, SysexMessage::kStoredObject,
                             SysexMessage::kSetupInfoPart, outgoingInfo_, SysexMessage::kModeData, body);
        if (!body.isEmpty()) engine_.SEND_velm_SYSEX(body);
    }
    // The delay timer starts even when nothing was sent; its firing begins the read-back.
    startTimer(kReadBackDelayMs);
}

void InfoDescClass::Action_Button(QelBut* button, int)
{
    // Cancel, or OK with unchanged text, closes without writing anything.
    if (button == cancelButton_.get() || (button == okButton_.get() && editor_->getText() == infoText_))
    {
        // A running read-back stops and gives the transfer flag back at once, so later SysEx
        // reaches its receivers again; one still to come goes ahead: the text was written.
        if (readBackRunning) abandonReadBack();
        endEditing();
        return;
    }
    if (button == okButton_.get())
    {
        writeBack();
        return;
    }
    // The progress dialog's CANCEL, which it presses itself when the read-back has ended.
    if (progressDialog_ != nullptr && button == progressDialog_->cancelButton.get()) hideProgressBar();
}

void InfoDescClass::timerCallback()
{
    // One-shot use: each phase restarts the timer explicitly.
    stopTimer();
    if (readBackRunning)
    {
        // The instrument went silent during the read-back.
        abandonReadBack();
        hideProgressBar();
        return;
    }
    showProgressBar();
    // readBackRunning is set after the request, so the next firing counts as silence.
    progressDialog_->readBack(SysexMessage::kClassSetup, setupId_);
    readBackRunning = true;
    // A read-back the instrument does not answer is given up after a silence rather than
    // holding every maker message until the next one.
    startTimer(kReadBackSilenceMs);
}

void InfoDescClass::showProgressBar([[maybe_unused]] bool spareFlag, [[maybe_unused]] int spare1,
                                    [[maybe_unused]] int spare2, [[maybe_unused]] int spare3)
{
    if (progressDialog_ != nullptr)
    {
        // A previous dialog's transfer is closed and the dialog removed before its replacement is
        // made.
        progressDialog_->closeTransfer();
        removeChildComponent(progressDialog_.get());
        progressDialog_.reset();
    }
    // Hidden so OK cannot start a second write while the read-back runs.
    okButton_->setVisible(false);
    progressDialog_ = std::make_unique<ProgBar>(engine_, kProgressWidth, kProgressHeight);
    addChildComponent(*progressDialog_);
    progressDialog_->notifyWhenDone = true;
    progressDialog_->cancelButton->addListener(this);
    progressDialog_->onInstrumentAnswered = [this]
    {
        // The instrument is answering the read-back: it is given more time.
        if (readBackRunning) startTimer(kReadBackSilenceMs);
    };
    progressDialog_->setStripFill(1);
    progressDialog_->ShowMe(1, 0, 1, 0); // single mode; its transfer sets the engine's flag
}

void InfoDescClass::abandonReadBack()
{
    stopTimer();
    if (progressDialog_ != nullptr)
    {
        // The dialog's own CANCEL handling: nothing more of the read-back is acted on.
        progressDialog_->Action_Button(progressDialog_->cancelButton.get(), ProgBar::kButtonId);
        progressDialog_->closeTransfer();
    }
    readBackRunning = false;
}

void InfoDescClass::hideProgressBar()
{
    stopTimer();
    if (progressDialog_ != nullptr) progressDialog_->closeTransfer();
    readBackRunning = false;
    // Whether the read-back was answered or given up, the editor closes and the strip returns to
    // savedBounds.
    endEditing();
}

void InfoDescClass::paint(juce::Graphics& g)
{
    if (viewState_ == kEditView)
    {
        g.fillAll(juce::Colour(kEditShade));
        g.setColour(juce::Colour(kEditFrame));
        // The frame is drawn 10 pixels outside the editor on every side.
        g.fillRoundedRectangle(editor_->getBounds().expanded(10).toFloat(), 5.0f);
        return;
    }
    if (viewState_ != kStripView) return;
    // The default all-zero colour means no fill: only the text is drawn.
    if (stripColour_ != juce::Colour(0u))
    {
        g.setColour(stripColour_);
        g.fillRoundedRectangle(0.0f, 0.0f, (float)getWidth(), 16.0f, 5.0f);
    }
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.drawText(infoText_, 6, -1, getWidth(), 16, juce::Justification(33), true);
}
