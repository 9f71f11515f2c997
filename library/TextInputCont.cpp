#include "library/TextInputCont.h"

namespace
{
constexpr int kEditorWidth = 280, kButtonWidth = 100, kButtonHeight = 34, kButtonGap = 20, kButtonsY = 116;

void setCaption(LibBut& button, const juce::String& caption)
{
    const bool shown = caption.isNotEmpty();
    if (shown) button.caption = caption;
    button.setVisible(shown);
}
} // namespace

TextInputCont::TextInputCont()
{
    editor.setMultiLine(false);
    editor.setReadOnly(false);
    editor.setReturnKeyStartsNewLine(false);
    editor.setCaretVisible(true);
    editor.setPopupMenuEnabled(true);
    addAndMakeVisible(editor);

    title.setFont(juce::Font(27.0f, juce::Font::plain));
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, juce::Colours::white);
    title.setEditable(false);
    addAndMakeVisible(title);

    for (auto* b : {&okButton, &cancelButton, &noButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    setSize(600, 400);
}

TextInputCont::~TextInputCont()
{
    for (auto* b : {&okButton, &cancelButton, &noButton})
        b->removeListener(this);
}

void TextInputCont::showTextInp(const juce::String& titleText, const juce::String& text,
                                const juce::String& cancelCaption, const juce::String& okCaption,
                                const juce::String& noCaption, int id)
{
    title.setText(titleText, juce::dontSendNotification);
    editor.setText(text, true);
    messageId = id;
    setCaption(cancelButton, cancelCaption);
    setCaption(okButton, okCaption);
    setCaption(noButton, noCaption);
    resized();
}

void TextInputCont::addListener(textmsgListener* l)
{
    listeners.add(l);
}

void TextInputCont::removeListener(textmsgListener* l)
{
    listeners.remove(l);
}

void TextInputCont::LibBut_Clicked(LibBut*, int id)
{
    // An answer may delete the box with its page.
    listeners.tell(*this, [this, id](textmsgListener& l) { l.Msg_Action(messageId, id); });
}

void TextInputCont::paint(juce::Graphics& g)
{
    g.fillAll(background);
}

void TextInputCont::resized()
{
    const int w = getWidth();
    editor.setBounds((w - kEditorWidth) / 2, 64, kEditorWidth, 24);
    title.setBounds(20, 24, w - 40, 30);
    const int step = kButtonWidth + kButtonGap;
    if (noButton.isVisible())
    {
        const int x0 = (w - (3 * kButtonWidth + 2 * kButtonGap)) / 2;
        cancelButton.setBounds(x0, kButtonsY, kButtonWidth, kButtonHeight);
        noButton.setBounds(x0 + step, kButtonsY, kButtonWidth, kButtonHeight);
        okButton.setBounds(x0 + 2 * step, kButtonsY, kButtonWidth, kButtonHeight);
    }
    else
    {
        const int x0 = (w - (2 * kButtonWidth + kButtonGap)) / 2;
        cancelButton.setBounds(x0, kButtonsY, kButtonWidth, kButtonHeight);
        okButton.setBounds(x0 + step, kButtonsY, kButtonWidth, kButtonHeight);
    }
    for (auto* b : {&okButton, &cancelButton, &noButton})
        b->repaint();
}
