/*
 * Shows one channel's virtual parameter table in a grid, with a value control for editing either
 * an entry's value or its MIDI controller byte. An edit of a cell in one of those two columns sets
 * the control's range, captions and address. The control's parameter words then write that byte
 * into the channel's program edit buffer and repaint the grid. The control's controller requests
 * and CLOSE's Close word are queued in events_ and announced with a change message for the owner
 * to take.
 */
#include "library/VinfoPclass.h"
#include "library/vptGrid.h"
#include "core/MidiCntrState.h"
#include "objects/ObjBytes.h"
#include "objects/ObjProgramBankClass.h"
#include "library/ObjectKind.h"
#include "widgets/QelBut.h"
#include "widgets/VlmCont.h"

namespace
{
constexpr int kGridX = 84, kGridY = 56, kGridW = 810, kGridH = 540;
constexpr unsigned int kPanelColour = 0x44000000;
const juce::Colour kTextColour(0xffdddddd);
constexpr float kFontSize = 14.0f;
// The parameter address of a virtual-parameter entry: 1, 0, 9, row, byte selector.
constexpr int kVpAddressKind = 1, kVpAddressElement = 0, kVpAddressA = 9;

// A column heading: column indexes vptGrid::columns, dx shifts the text from that column's x, and
// width is the text box's width.
struct Heading
{
    const char* text;
    int column, dx, width;
};
constexpr Heading kHeadings[] = {{"Unique ID#", 0, 0, 100},
                                 {"Virtual Parameter", 1, 0, 340},
                                 {"Sub System", 2, 0, 100},
                                 {"Assigned to:", 3, 0, 220},
                                 {"Entry Value", 5, -10, 80}};
} // namespace

VinfoPclass::VinfoPclass(MidiCntrState& e) : engine_(e)
{
    setOpaque(true);
    grid_ = std::make_unique<vptGrid>(engine_);
    grid_->setBounds(kGridX, kGridY, kGridW, kGridH);
    addAndMakeVisible(*grid_);
    grid_->addChangeListener(this);

    closeButton_ = std::make_unique<QelBut>("CLOSE", kCloseId, QelButStyle::ImageWithLed, false, 12.0f, 20);
    closeButton_->SetButtonBounds(875, 620, 80, 32);
    addAndMakeVisible(*closeButton_);
    closeButton_->addListener(this);

    valueControl_ = std::make_unique<VlmCont>(engine_);
    valueControl_->InitBounds(0, 0, 86, 40, VlmContStyle::LabelBox);
    // Added to the window without being made visible.
    addChildComponent(*valueControl_);
    valueControl_->addChangeListener(this);
}

VinfoPclass::~VinfoPclass()
{
    // Both listener registrations are removed before the children are reset, so neither child
    // still points at this window while it is torn down.
    grid_->removeChangeListener(this);
    valueControl_->removeChangeListener(this);
    closeButton_.reset();
    grid_.reset();
    valueControl_.reset();
}

void VinfoPclass::setChannel(int c)
{
    channel_ = c;
    grid_->setChannel(c);
}

EventWord VinfoPclass::closeWord() const
{
    // A channel with no program row in the auto-parameter table counts as program 0. Programs 0
    // and 1 are both sent as 1, so 0 gives 1 and 5 gives 5.
    const int row = AutoParamTable::mixerRow(channel_, AutoParamTable::kSlotProgram);
    const int program = engine_.autoParams().contains(row) ? engine_.autoParams().getValue(row) : 0;
    return makeEventWord(EventCommand::Close, 0, ObjectKind::Program, channel_, program >= 2 ? program : 1);
}

void VinfoPclass::Action_Button(QelBut*, int id)
{
    // Only CLOSE is handled; any other id is ignored.
    if (id != kCloseId) return;
    events_.add(closeWord());
    sendChangeMessage();
}

void VinfoPclass::paint(juce::Graphics& g)
{
    artwork->feelAndLook.MakeColorPanel_R57(g, 0, 0, getWidth(), getHeight(), kPanelColour);
    g.setColour(kTextColour);
    g.setFont(juce::Font("Arial", kFontSize * textScale_, juce::Font::bold));
    g.drawText("Virtual Parameter Table", 44, 16, 200, 14, juce::Justification::centredLeft, true);
    g.setFont(juce::Font("Arial", kFontSize * textScale_, juce::Font::plain));
    // Each heading sits at the grid's x plus its column's x plus dx, so Entry Value is drawn 10
    // pixels left of its column.
    for (const auto& h : kHeadings)
        g.drawText(h.text, kGridX + vptGrid::columns[h.column].x + h.dx, 36, h.width, 14,
                   juce::Justification::centred, true);
}

// The value column gets a range of -1 to 127 starting at -1, with values below 0 shown as NONE
// through kValueTextId. The controller column gets 1 to 127 starting at 1. The address is 1, 0, 9,
// the row, then the group, and the group later picks the byte that writeEntry changes.
void VinfoPclass::prepareControl(int row, int column)
{
    auto& c = *valueControl_;
    const bool value = column == vptGrid::kValueColumn;
    c.setCaption(value ? "Entry Value" : "MIDI CC");
    c.setNoCaption(false);
    c.setMinimum(value ? -1 : 1);
    c.setMaximum(127);
    c.ValueChanged(value ? -1 : 1);
    c.setTextId(kValueTextId);
    c.setId((juce::uint8)kControlId);
    c.setGroup((juce::uint16)(value ? kValueGroup : kControllerGroup));
    c.setChannel((juce::uint8)channel_);
    c.setSendKind((juce::uint8)kVpAddressKind);
    c.setElement((juce::uint8)kVpAddressElement);
    c.setAddrA(kVpAddressA);
    c.setAddrB(row);
    c.setAddrC(value ? kValueGroup : kControllerGroup);
    c.setiPadCntr();
}

void VinfoPclass::writeEntry(int row, int group, int value)
{
    // The channel comes from the grid, which setChannel keeps equal to channel_. A channel with no
    // program edit writes nothing.
    auto* edit = juce::isPositiveAndBelow(grid_->channel(), engine_.stores().numProgramEdits())
                     ? engine_.stores().programEdit(grid_->channel())
                     : nullptr;
    if (edit == nullptr || row < 0) return;
    // The length check and the write happen under the same lock.
    const juce::ScopedLock sl(edit->getLock());
    if (edit->Len_VPS() < ProgramLayout::vpsShortestRead) return;
    edit->editBuffer.modify(
        [&](juce::MemoryBlock& b)
        {
            const ObjBytes bytes(b);
            // Any group other than kValueGroup writes the controller byte. The value is cast to a
            // byte, so -1 is stored as 255.
            const auto byte = group == kValueGroup ? ProgramLayout::vpsValue : ProgramLayout::vpsController;
            const juce::int64 at =
                (juce::int64)ProgramLayout::vpsStart(bytes) + ProgramLayout::vpsEntryByte(row, byte);
            // A byte outside the buffer is never written.
            if (at >= 0 && at < (juce::int64)b.getSize()) b[(size_t)at] = (char)(juce::uint8)value;
        });
}

void VinfoPclass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid_.get())
    {
        // The codes are copied and the grid's list cleared first. Only edit-cell codes in the
        // value or controller column prepare the control, and they use the grid's current
        // selection.
        const auto codes = grid_->codes();
        grid_->clearCodes();
        for (int code : codes)
            if (code == vptGrid::kEditCell && (grid_->selectedColumn() == vptGrid::kValueColumn ||
                                               grid_->selectedColumn() == vptGrid::kControllerColumn))
                prepareControl(grid_->selectedRow(), grid_->selectedColumn());
        return;
    }
    if (source != valueControl_.get()) return;
    auto& c = *valueControl_;
    // auto makes a copy of the control's words, so clearing its queue below does not disturb the
    // loop.
    const auto words = c.events();
    for (auto word : words)
    {
        const int command = eventCommand(word);
        if (command == EventCommand::InstrumentParameter)
        {
            // The row comes from the control's address B and the byte from its group;
            // prepareControl set both.
            writeEntry(c.addrB(), c.group(), c.value());
            grid_->repaint();
        }
        else if (command == EventCommand::ControllerRequest)
        {
            // A controller request goes to the owner at once. The control's queue is cleared along
            // with it, including any words after it in the same batch.
            events_.add(word);
            c.clearEvents();
            sendChangeMessage();
            return;
        }
    }
    c.clearEvents();
}
