#include "editor/MainComp.h"
#include "browsers/StpSelClass.h"
#include "core/PluginProcessor.h"
#include "objects/RecTrn.h"
#include "library/WriteSnd.h"
#include "library/VinfoPclass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Lib_Manager_Comp.h"
#include "editor/MainComp_Defer.h"

void MainComp::show_RECEIVE_TRANSMIT(bool show, int direction)
{
    receiveShown = show;
    if (show)
    {
        if (receivePanel != nullptr) return;
        receivePanel = std::make_unique<RecTrn>(engine(), direction);
        addChildComponent(*receivePanel);
        receivePanel->addChangeListener(this);
        receivePanel->setAlwaysOnTop(false);
        receivePanel->setAlwaysOnTop(true);
        receivePanel->setBounds(0, kWorkTop, getWidth(), getHeight());
        receivePanel->setVisible(true);
    }
    else if (receivePanel != nullptr)
    {
        receivePanel->setVisible(false);
        receivePanel->removeChangeListener(this);
        removeChildComponent(receivePanel.get());
        receivePanel.reset();
    }
}

void MainComp::show_WRITE(bool show, int type, int channel, int value, int mode)
{
    writeShown = show;
    if (!show)
    {
        if (writeDialog == nullptr) return;
        const int writtenType = writeDialog->type();
        // Closed from its own message: it goes on a later turn.
        writeDialog->removeChangeListener(this);
        removeChildComponent(writeDialog.get());
        deleteWhenIdle(std::move(writeDialog));
        if (writtenType == selectorTypeOf(PanelId::Setup))
        {
            processor->Vlm_Change_Mode(2);
            // The written setup becomes current: chosen in the user bank of the setup selector,
            // whose choose word goes the selection road; the user bank is listed again after.
            if (auto* setupSelector = getPanel<StpSelClass>(PanelId::Setup))
                setupSelector->chooseInUserBank(value);
        }
        return;
    }
    if (writeDialog == nullptr)
    {
        writeDialog = std::make_unique<WriteSnd>(engine(), type, channel, value);
        addChildComponent(*writeDialog);
        writeDialog->addChangeListener(this);
    }
    writeDialog->setBounds(kSideMargin, 0, getWidth() - 2 * kSideMargin, kWriteDialogHeight);
    writeDialog->setMode(mode);
    writeDialog->placeChildren();
    writeDialog->chooseDefaultDestination();
    writeDialog->setVisible(true);
    writeDialog->setAlwaysOnTop(false);
    writeDialog->setAlwaysOnTop(true);
}

void MainComp::show_VinfoP(bool show, int channel)
{
    parameterTableShown = show;
    if (parameterTable == nullptr)
    {
        parameterTable = std::make_unique<VinfoPclass>(engine());
        addChildComponent(*parameterTable);
        parameterTable->addChangeListener(this);
    }
    auto& table = *parameterTable;
    if (show)
    {
        table.setChannel(channel);
        table.shown = true;
        table.setAlwaysOnTop(false);
        table.setAlwaysOnTop(true);
        table.setVisible(true);
        table.setBounds(workArea());
        table.repaint();
    }
    else
    {
        table.shown = false;
        table.setVisible(false);
        table.setBounds(-4000, -3000, 50, 50);
    }
}

void MainComp::show_Lib(bool show)
{
    if (!show)
    {
        if (libraryWindow == nullptr) return;
        // Asked for by its own content's message: the window goes on a later turn.
        libraryWindow->content()->removeChangeListener(this);
        libraryWindow->setVisible(false);
        deleteWhenIdle(std::move(libraryWindow));
        return;
    }
    if (libraryWindow == nullptr)
    {
        libraryWindow = std::make_unique<Lib_Manager_Win>(processor);
        libraryWindow->content()->addChangeListener(this);
    }
    // The plug-in's own tool window stays above the host's: a click in the host's main
    // window must not bury it. Raised with its page as it was.
    libraryWindow->setAlwaysOnTop(true);
    libraryWindow->setVisible(true);
    libraryWindow->toFront(true);
}
