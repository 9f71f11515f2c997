#include "core/MidiCntrState.h"
#include "objects/ObjBytes.h"
#include "automation/VpControllerLists.h"

namespace
{
template <typename T> void setAt(juce::Array<T>& list, int index, T value)
{
    if (index < list.size())
        list.set(index, value);
    else
        list.add(value);
}

void setAt(juce::StringArray& list, int index, const juce::String& text)
{
    if (index < list.size())
        list.set(index, text);
    else
        list.add(text);
}

// Stores the entries of an info section (a copy starting at the section) into one source of
// the holder; only entries lying inside the copy count.
void storeRecords(VinfoP_Class::Source& source, const juce::MemoryBlock& block)
{
    using L = ProgramLayout;
    const ObjBytes b(block);
    int stored = 0;
    L::walkInfo(b, 0,
                [&](const L::InfoEntry& e)
                {
                    const int controller = b.u16(e.at + L::infoEntryControllerOffset);
                    setAt(source.ids, stored, b.u16(e.at + L::infoEntryIdOffset));
                    setAt(source.controllers, stored, controller >= 128 ? -1 : controller);
                    setAt(
                        source.names, stored,
                        VinfoP_Class::getString(block, (int)(e.at + L::infoEntryHeaderBytes), e.nameLength));
                    ++stored;
                });
    source.count = stored;
    for (int i = stored; i < VinfoP_Class::initialEntries; ++i)
        setAt(source.names, i, juce::String());
}
} // namespace

int MidiCntrState::programOfChannel(int channel) const
{
    if (!juce::isPositiveAndBelow(channel, 16)) return -1;
    const juce::ScopedLock pl(programLock);
    return programPerChannel[(size_t)channel];
}

void MidiCntrState::SetVSTPROG(int program, int channel)
{
    if (program < 1 || !juce::isPositiveAndBelow(channel, 16)) return;
    // Two threads choosing programs for one channel never interleave.
    const juce::ScopedLock sl(paramLock);
    {
        const juce::ScopedLock pl(programLock);
        if (programPerChannel[(size_t)channel] == program) return;
        programPerChannel[(size_t)channel] = program;
    }

    auto* edit = model.programEdit(channel);
    if (edit == nullptr) return;
    // A number past the store (a bank LSB above 63 from the instrument) finds no record
    // and the edit object keeps its data.
    edit->LoadFromBank(model.programStore().bank, program);

    struct Refresh
    {
        int level, pan, insertOut, insert, aux1Level, aux1Out, aux2Level, aux2Out, aux1, aux2;
    };
    const auto r = edit->editBuffer.withData(
        [](const juce::MemoryBlock& data)
        {
            using L = ProgramLayout;
            const ObjBytes b(data);
            // An AUX send byte: the level in bits 0 to 6, the output in bit 7.
            const int aux1 = b.u8(L::aux1SendOffset), aux2 = b.u8(L::aux2SendOffset);
            return Refresh{b.s8(L::levelOffset),
                           b.s8(L::panOffset),
                           b.u8(L::outputSwitchesOffset) & 1,
                           b.u16(L::insertChainOffset),
                           aux1 & 0x7F,
                           aux1 >> 7,
                           aux2 & 0x7F,
                           aux2 >> 7,
                           b.u16(L::aux1ChainOffset),
                           b.u16(L::aux2ChainOffset)};
        });

    auto set = [&](int slot, int v) { paramTable.setValue(AutoParamTable::mixerRow(channel, slot), v); };
    set(AutoParamTable::kSlotInsertChain, r.insert);
    set(AutoParamTable::kSlotInsertOut, r.insertOut);
    set(AutoParamTable::kSlotAux1Chain, r.aux1);
    set(AutoParamTable::kSlotAux1Level, r.aux1Level);
    set(AutoParamTable::kSlotAux1Out, r.aux1Out);
    set(AutoParamTable::kSlotAux2Chain, r.aux2);
    set(AutoParamTable::kSlotAux2Level, r.aux2Level);
    set(AutoParamTable::kSlotAux2Out, r.aux2Out);
    set(AutoParamTable::kSlotPan, r.pan);
    set(AutoParamTable::kSlotLevel, r.level);
    set(AutoParamTable::kSlotProgram, program);
    set(AutoParamTable::kSlotProgramBank, program / 128);
    set(AutoParamTable::kSlotProgramNumber, program % 128);

    Prepare_VP_mods(channel, r.insert, r.aux1, r.aux2);
}

void MidiCntrState::reloadProgram(int program, int channel)
{
    if (program < 1 || !juce::isPositiveAndBelow(channel, 16)) return;
    const juce::ScopedLock sl(paramLock);
    {
        const juce::ScopedLock pl(programLock);
        programPerChannel[(size_t)channel] = -1;
    }
    SetVSTPROG(program, channel);
}

void MidiCntrState::programChosenByHost(int channel) noexcept
{
    if (!juce::isPositiveAndBelow(channel, 16)) return;
    auto& chosen = hostChosenPrograms[(size_t)channel];
    // Rows set before this choice give way to the program; only later ones are kept.
    chosen.mixerRowsSet.store(0);
    chosen.controllerRowsSet[0].store(0);
    chosen.controllerRowsSet[1].store(0);
    chosen.choices.fetch_add(1);
}

void MidiCntrState::forgetProgramsChosenByHost() noexcept
{
    for (auto& chosen : hostChosenPrograms)
    {
        chosen.choices.store(0);
        chosen.mixerRowsSet.store(0);
        chosen.controllerRowsSet[0].store(0);
        chosen.controllerRowsSet[1].store(0);
    }
}

void MidiCntrState::hostStoredRow(int row, int value) noexcept
{
    if (!juce::isPositiveAndBelow(row, AutoParamTable::kFirstGlobalRow)) return;
    const bool mixer = row < AutoParamTable::kFirstControllerRow;
    const int channel = mixer ? row / 16 : (row - AutoParamTable::kFirstControllerRow) / 128;
    auto& chosen = hostChosenPrograms[(size_t)channel];
    if (chosen.choices.load() == 0) return;
    // The value first, then its bit: a load that sees the bit finds the value.
    hostSetValues[(size_t)row].store(value);
    if (mixer)
    {
        chosen.mixerRowsSet.fetch_or(1u << (row % 16));
        return;
    }
    const int controller = (row - AutoParamTable::kFirstControllerRow) % 128;
    chosen.controllerRowsSet[controller / 64].fetch_or((juce::uint64)1 << (controller % 64));
}

void MidiCntrState::loadProgramsChosenByHost(int delayMs)
{
    for (int channel = 0; channel < 16; ++channel)
    {
        auto& chosen = hostChosenPrograms[(size_t)channel];
        int choices = chosen.choices.load();
        if (choices == 0) continue;
        const int programRow = AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram);
        // The program the bank and number rows name now, whichever the host set last; the
        // one already playing loads nothing and nothing goes to the instrument for it.
        const int program =
            128 * paramTable.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgramBank)) +
            paramTable.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgramNumber));
        const bool load = midiOptions.programChangeByAutomation.load() &&
                          program >= paramTable.getMin(programRow) &&
                          program <= paramTable.getMax(programRow) && programOfChannel(channel) != program;
        if (load) SetVSTPROG(program, channel);
        // Still pending until here, so rows the host sets during the load are marked; a
        // new choice meanwhile stays for the next turn and keeps the marks made since it.
        const bool taken = chosen.choices.compare_exchange_strong(choices, 0);
        const auto takeMarks = [taken](auto& marks) { return taken ? marks.exchange(0) : marks.load(); };
        const auto mixerSet = takeMarks(chosen.mixerRowsSet);
        const juce::uint64 controllersSet[2] = {takeMarks(chosen.controllerRowsSet[0]),
                                                takeMarks(chosen.controllerRowsSet[1])};
        if (!load) continue;
        for (int slot = 0; slot < 16; ++slot)
            if ((mixerSet >> slot) & 1u)
            {
                const int row = AutoParamTable::mixerRow(channel, slot);
                paramTable.setValue(row, hostSetValues[(size_t)row].load());
            }
        for (int cc = 0; cc < 128; ++cc)
            if ((controllersSet[cc / 64] >> (cc % 64)) & 1u)
            {
                const int row = AutoParamTable::controllerRow(channel, cc);
                paramTable.setValue(row, hostSetValues[(size_t)row].load());
            }
        // The instrument plays it too, and the editor shows its name and rows.
        sendEditedRow(programRow, program, delayMs);
    }
}

void MidiCntrState::Prepare_VP_mods(int channel, int insertChain, int aux1Chain, int aux2Chain)
{
    if (!juce::isPositiveAndBelow(channel, 16)) return;
    auto* edit = model.programEdit(channel);
    if (edit == nullptr) return;

    const juce::ScopedLock sl(paramLock);
    const juce::ScopedLock el(edit->getLock());
    auto& h = *edit->vinfo;

    // 1 and 2: the program's own information block and its VPSection.
    const auto program = edit->getProgram();
    const ObjBytes bytes(program);
    const int start = ProgramLayout::infoStart(bytes);
    // A program without an information block or VP section has no virtual parameters:
    // what an earlier program of the channel left must not show as its controllers.
    bool programInfoRead = false, vpsRead = false;
    const auto section = ProgramLayout::infoSection(bytes, start);
    if (section && section->count != 0 && section->length >= ProgramLayout::infoShortestStored)
    {
        // One byte to spare: a name's format byte moves its reading one byte on.
        const auto block = edit->editBuffer.GetChunk(start, section->length + 1);
        h.infoHeaderWord = ObjBytes(block).u16(0);
        storeRecords(h.sources[VinfoP_Class::synth], block);
        programInfoRead = true;

        const int vpsLength = edit->Len_VPS();
        if (vpsLength >= ProgramLayout::vpsShortestRead)
        {
            const juce::int64 v = (juce::int64)start + section->length;
            const auto vps = edit->editBuffer.GetChunk((int)v, vpsLength);
            const ObjBytes s(vps);
            h.vpsCount = 0;
            if (vps.getSize() >= 6)
            {
                using L = ProgramLayout;
                // Only entries that lie inside the program count.
                const int inData = (int)juce::jmax((juce::int64)0,
                                                   (bytes.size - v - L::vpsEntriesOffset) / L::vpsEntryBytes);
                const int entries = juce::jmin(s.u16(L::vpsCountOffset), inData);
                h.vpsHeaderWord = s.u16(L::vpsHeaderWordOffset);
                for (int e = 0; e < entries; ++e)
                {
                    setAt(h.vpSubSystems, e, s.s8(L::vpsEntryByte(e, L::vpsSubSystem)));
                    setAt(h.vpIds, e, s.s8(L::vpsEntryByte(e, L::vpsParameterId)));
                    setAt(h.vpValues, e, s.s8(L::vpsEntryByte(e, L::vpsValue)));
                    setAt(h.vpControllers, e, s.s8(L::vpsEntryByte(e, L::vpsController)));
                }
                h.vpsCount = entries;
            }
            h.rowCount = juce::jmax(h.sources[VinfoP_Class::synth].count, h.vpsCount);
            vpsRead = true;
        }
    }
    if (!programInfoRead) h.sources[VinfoP_Class::synth].count = 0;
    if (!vpsRead)
    {
        h.vpsCount = 0;
        h.rowCount = h.sources[VinfoP_Class::synth].count;
    }

    // 3: the information blocks of the three FX chains.
    const std::pair<int, int> chains[] = {{VinfoP_Class::prgInsert, insertChain},
                                          {VinfoP_Class::aux1, aux1Chain},
                                          {VinfoP_Class::aux2, aux2Chain}};
    for (const auto& [source, chain] : chains)
    {
        const auto block = model.fxChainStore().InfoSection(chain);
        const int size = (int)block.getSize();
        if (size < InfoSectionLayout::infoShortestCleared) continue;
        auto& s = h.sources[source];
        s.count = 0;
        if (size >= InfoSectionLayout::infoShortestStored) storeRecords(s, block);
    }

    // 4: the controller lists and the captions of the assigned controller rows.
    VpControllerLists::Channel lists;
    bool taken[128] = {};
    taken[0] = taken[32] = true;
    const int entries =
        juce::jmin(h.vpsCount, h.vpControllers.size(), h.vpSubSystems.size(), h.vpValues.size());
    for (int e = 0; e < entries; ++e)
    {
        const int controller = h.vpControllers[e];
        if (controller < 0 || controller > 127) continue;
        int list = -1;
        switch (h.vpSubSystems[e])
        {
        case 1:
            list = VpControllerLists::synth;
            break;
        case 4:
            list = VpControllerLists::prgInsert;
            break;
        case 2:
            list = VpControllerLists::aux1;
            break;
        case 3:
            list = VpControllerLists::aux2;
            break;
        default:
            break;
        }
        if (list < 0 || taken[controller] || !lists.add(list, (juce::uint8)controller)) continue;
        const int row = AutoParamTable::controllerRow(channel, controller);
        paramTable.setCaption(row, h.Description_Info(e));
        paramTable.setValue(row, h.vpValues[e]);
        taken[controller] = true;
    }
    vpLists->setChannel(channel, lists);
}
