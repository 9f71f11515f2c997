#include "editor/MainComp.h"
#include "core/PluginProcessor.h"
#include "objects/RecTrn.h"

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
        receivePanel->setBounds(0, 64, getWidth(), getHeight());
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
