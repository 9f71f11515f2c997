#include "objects/RecTrn.h"
#include "core/MidiCntrState.h"
#include "objects/ProgBar.h"
#include "widgets/QelBut.h"

RecTrn::RecTrn(MidiCntrState& e, int dir) : engine(e), direction(dir)
{
    struct Place
    {
        const char* caption;
        int id, x, y, width;
    };
    static constexpr Place places[] = {{"CLOSE", kClose, 400, 110, 100},
                                       {"Programs", kObjProgram, 100, 30, 140},
                                       {"Multi", kObjSetup, 100, 70, 140},
                                       {"FX Chains", kObjFXChain, 100, 110, 140}};
    for (const auto& s : places)
    {
        auto* b = buttons.add(new QelBut(s.caption, s.id, QelButStyle::Text, false, 12.0f, 20));
        b->SetButtonBounds(s.x, s.y, s.width, 20);
        b->addListener(this);
        addAndMakeVisible(b);
    }
}

RecTrn::~RecTrn()
{
    stopTimer();
    if (dialog != nullptr)
    {
        // Closed with its dialog still open (the editor went away): the transfer ends
        // with the dialog, and later SysEx from the instrument goes to its receivers again.
        closeDialog();
    }
    removeAllChildren();
    buttons.clear();
}

void RecTrn::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF191919));
}

void RecTrn::Action_Button(QelBut* button, int id)
{
    if (buttons.size() > 0 && button == buttons[0])
    {
        closeCode = kClose;
        sendChangeMessage();
    }
    else if (buttons.contains(button))
        showProgressBar(id, direction);
    else if (dialog != nullptr && button == dialog->cancelButton.get())
        startTimer(kCloseDelayMs); // a second CANCEL starts the count again
}

void RecTrn::showProgressBar(int type, int dir)
{
    if (dialog == nullptr)
    {
        dialog = std::make_unique<ProgBar>(engine, getWidth(), getHeight());
        addChildComponent(*dialog);
    }
    dialog->setStripFill(1);
    dialog->setAlwaysOnTop(false);
    dialog->setAlwaysOnTop(true);
    dialog->cancelButton->addListener(this);
    dialog->enterModalState(isShowing()); // only a panel on screen can take the keys
    dialog->ShowMe(type, dir, 0, 0);
    buttons[0]->setVisible(false);
}

void RecTrn::timerCallback()
{
    stopTimer();
    buttons[0]->setVisible(true);
    closeDialog();
}

void RecTrn::closeDialog()
{
    if (dialog == nullptr) return;
    dialog->exitModalState(0);
    removeChildComponent(dialog.get());
    dialog.reset();
}
