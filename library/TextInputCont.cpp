/*
 * Builds the question box with its title, one-line editor and three answer buttons. Each button
 * press goes to the listeners as the message id from the last showTextInp, paired with the pressed
 * button's answer id. showTextInp sets the texts and captions, then lays the buttons out again,
 * because which buttons show decides where they go.
 */
#include "library/TextInputCont.h"

namespace
{
constexpr int kEditorWidth = 280, kButtonWidth = 100, kButtonHeight = 34, kButtonGap = 20, kButtonsY = 116;

void setCaption(LibBut& button, const juce::String& caption)
{
    // An empty caption hides the button and leaves its old caption in place.
    const bool shown = caption.isNotEmpty();
    if (shown) button.setCaption(caption);
    button.setVisible(shown);
}
} // namespace

TextInputCont::TextInputCont()
{
    editor_.setMultiLine(false);
    editor_.setReadOnly(false);
    editor_.setReturnKeyStartsNewLine(false);
    editor_.setCaretVisible(true);
    editor_.setPopupMenuEnabled(true);
    addAndMakeVisible(editor_);

    title_.setFont(juce::Font(27.0f, juce::Font::plain));
    title_.setJustificationType(juce::Justification::centred);
    title_.setColour(juce::Label::textColourId, juce::Colours::white);
    title_.setEditable(false);
    addAndMakeVisible(title_);

    for (auto* b : {&okButton_, &cancelButton_, &noButton_})
    {
        addAndMakeVisible(*b);
        // The box hears every button, and the destructor removes it from each again.
        b->addListener(this);
    }
    setSize(600, 400);
}

TextInputCont::~TextInputCont()
{
    for (auto* b : {&okButton_, &cancelButton_, &noButton_})
        b->removeListener(this);
}

void TextInputCont::showTextInp(const juce::String& titleText, const juce::String& text,
                                const juce::String& cancelCaption, const juce::String& okCaption,
                                const juce::String& noCaption, int id)
{
    title_.setText(titleText, juce::dontSendNotification);
    editor_.setText(text, true);
    // The id is kept until the next call and reported with every answer, so a listener can tell
    // which question an answer belongs to.
    messageId_ = id;
    setCaption(cancelButton_, cancelCaption);
    setCaption(okButton_, okCaption);
    setCaption(noButton_, noCaption);
    resized();
}

void TextInputCont::addListener(textmsgListener* l)
{
    listeners_.add(l);
}

void TextInputCont::removeListener(textmsgListener* l)
{
    listeners_.remove(l);
}

void TextInputCont::LibBut_Clicked(LibBut*, int id)
{
    // An answer may delete the box with its page.
    listeners_.tell(*this, [this, id](textmsgListener& l) { l.Msg_Action(messageId_, id); });
}

void TextInputCont::paint(juce::Graphics& g)
{
    g.fillAll(background_);
}

void TextInputCont::resized()
{
    const int w = getWidth();
    editor_.setBounds((w - kEditorWidth) / 2, 64, kEditorWidth, 24);
    title_.setBounds(20, 24, w - 40, 30);
    const int step = kButtonWidth + kButtonGap;
    // With NO shown and the default width of 600, the row is 3 × 100 + 2 × 20 = 340 wide, so x0 =
    // 130: Cancel at 130, NO at 250, OK at 370.
    if (noButton_.isVisible())
    {
        const int x0 = (w - (3 * kButtonWidth + 2 * kButtonGap)) / 2;
        cancelButton_.setBounds(x0, kButtonsY, kButtonWidth, kButtonHeight);
        noButton_.setBounds(x0 + step, kButtonsY, kButtonWidth, kButtonHeight);
        okButton_.setBounds(x0 + 2 * step, kButtonsY, kButtonWidth, kButtonHeight);
    }
    else
    {
        // Without NO the row is 2 × 100 + 20 = 220 wide, so x0 = 190: Cancel at 190 and OK at 310.
        const int x0 = (w - (2 * kButtonWidth + kButtonGap)) / 2;
        cancelButton_.setBounds(x0, kButtonsY, kButtonWidth, kButtonHeight);
        okButton_.setBounds(x0 + step, kButtonsY, kButtonWidth, kButtonHeight);
    }
    for (auto* b : {&okButton_, &cancelButton_, &noButton_})
        b->repaint();
}
