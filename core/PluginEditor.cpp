/*
 * Builds the host's window around MainComp and a 16-pixel resize corner, limits its size and opens
 * it at the size the processor kept. On each resize it stretches MainComp over the window, moves
 * the corner and hands the new size back to the processor. Both children are raw pointers that the
 * editor deletes itself.
 */
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "editor/MainComp.h"

TrelonAudioProcessorEditor::TrelonAudioProcessorEditor(TrelonAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processor(p)
{
    mainComp = new MainComp(&p);
    mainComp->setVisible(true);
    addChildComponent(mainComp);
    // A placeholder size only: the setSize below calls resized, which stretches MainComp to the
    // window.
    mainComp->setBounds(0, 0, 10, 10);
    mainComp->addChangeListener(this);

    corner = new juce::ResizableCornerComponent(this, &constrainer);
    corner->setVisible(true);
    addChildComponent(corner);

    constrainer.setSizeLimits(452, 150, 1233, 1092);
    setConstrainer(&constrainer);
    setSize(processor.editorSize().x, processor.editorSize().y);
    processor.addChangeListener(this);
}

TrelonAudioProcessorEditor::~TrelonAudioProcessorEditor()
{
    processor.removeChangeListener(this);
    mainComp->removeChangeListener(this);
    // Both children are removed and then deleted, from the last index down so the lower indices
    // stay valid; the listeners were removed above first.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent(i);
        removeChildComponent(i);
        delete child;
    }
}

void TrelonAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void TrelonAudioProcessorEditor::resized()
{
    if (mainComp != nullptr) mainComp->setBounds(mainComp->getX(), mainComp->getY(), getWidth(), getHeight());
    if (corner != nullptr) corner->setBounds(getWidth() - 16, getHeight() - 16, 16, 16);
    processor.keepEditorSize(getWidth(), getHeight());
}
