#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/ObjectStores.h"
#include "objects/FIFO_Class.h"
#include "objects/SpoolClass.h"
#include "objects/ValueMenu.h"

// What a receiver sets in the receiveState of the object it wrote, before the object's change
// message: its listeners (the info-text panel) tell by it which reply arrived. Written on the
// MIDI input thread, read on the message thread: each receiveState is atomic.
namespace ReceiveState
{
enum : int
{
    kNothing = 0,
    // The stores and the channels' program edit objects.
    kInfo = 33,         // info bytes: a stored program's or setup's, a channel's part 4
    kProgramPart2 = 35, // a channel's part 2 (its bytes are not kept)
    kProgramPart6 = 36, // a channel's part 6
    // The edited setup. A zone (part 2) sets its zone number, kSetupZone + element (0 to 15;
    // zone 0 shares its value with kNothing).
    kSetupZone = 0,
    kSetupCommon = 16,     // part 0: the start of its common block
    kSetupCommonRest = 17, // part 1
    kSetupInfo = 200,      // its info
    // The master object: the number of the buffer a part filled (ObjMasterClass's order).
    kMasterPart2 = 1,
    kMasterPart1 = 2,
    kMasterPart0 = 3,
    kMasterPart3 = 4
};
} // namespace ReceiveState

// The instrument object model: the stores and edit objects (ObjectStores), the transfer
// hand-over, the send spool, the receivers and the value texts. Its data is private: the
// stores and the transfer are reached through accessors, the rest through operations; the
// editor gets the stores and the transfer, and the model only for the write dialog's info
// export (PROGRAM_exportINFO).
//
// Threads. The receivers run on the MIDI input thread; the engine and the editor reach the
// stores, the edit objects and the transfer from the message thread. Each store, edit object
// and the transfer carries its own guard (its header names it), so the model holds no lock of
// its own. GetParDes, Get_ObjName and ParameterMenus may run on any thread; objectNameLookup
// is set before any of them runs.
class RL6Class : public juce::ChangeBroadcaster, public ObjectStores
{
public:
    RL6Class();
    ~RL6Class() override;

    // The hand-over of object transfers to and from the instrument (its own guard).
    FIFO_Class& transfer() noexcept { return *fifo; }

    // --- stores and bank images ---
    // Loads the saved bank data file of an object type, else the built-in factory bank.
    // Returns why a data file that exists was not used; empty when it was, or was missing.
    juce::String Preload_Factory_Objects(int objectType);
    // The store of an object type, or nullptr for a type without one.
    ObjStoreBase* storeFor(int objectType);
    // The bank data file of type 138, 155 or 156.
    static juce::File dataFileFor(int objectType);

    // --- SysEx protocol ---
    // Replaces `out` with a buffer dump body for MidiCntrState::SEND_velm_SYSEX: 11 header
    // bytes (F0, 07, two bytes left as they were, class, id high and low 7 bits, location,
    // part, 0, mode), `data` packed into septets, F7. A field that does not fit its 7-bit
    // byte (an id outside 0 to 16383, a class, location, part or mode outside 0 to 127)
    // leaves `out` empty: such a dump would address another object.
    static void Dump_Print(int id, int objectClass, int location, int part, juce::MemoryBlock& data, int mode,
                           juce::MemoryBlock& out);
    // PlugBank::fromASC.
    static int fromASC(juce::String character);

    // --- receivers, hand-over and spool ---
    // Buffer-protocol data from the instrument (input thread), each given the message
    // without its F0, up to and including F7. Each checks the message's length first; a
    // message that fails a check changes nothing and sends no change message.
    void Receive_ROM_ProgramInfo(juce::MemoryBlock& message, int id);
    void Receive_ROM_SetupInfo(juce::MemoryBlock& message, int id);
    void ReceiveBUFR_Program(juce::MemoryBlock& message, int channel, int part, int element);
    void ReceiveBUFR_Master(juce::MemoryBlock& message, int part);
    void ReceiveBUFR_Setup(juce::MemoryBlock& message, int part, int element);
    void ReceiveBUFR_FX_Chain(juce::MemoryBlock& message, int part);
    // The info section of stored program `id` (4-byte header and its entries), or an
    // empty block when the program is absent.
    void PROGRAM_exportINFO(int id, juce::MemoryBlock& out);

    // --- value texts and menus ---
    // The text of a parameter value under its display id. Computed on every call, never fails:
    // any integer is accepted and a value outside the instrument's range reads as the empty
    // text or its stated fallback. Any thread; stored objects' names go through objectNameLookup.
    juce::String GetParDes(int displayId, int value) const;

    // Number and/or name of the stored object `value` in the store that display id 2001 and
    // above selects (2100 programs ... 2900 arpeggiators; ids ending in 01 give the name alone).
    juce::String Get_ObjName(int displayId, int value) const;

    // The value menu of a display id from minValue to maxValue: each run of equal texts once,
    // under its first value (negative values included: pan left, negative levels, "NONE" = -1).
    // Empty when minValue is above maxValue. The control that asked shows it, without a modal
    // loop. Any thread, like GetParDes.
    ValueMenu ParameterMenus(int displayId, int minValue, int maxValue) const;

    // The name of stored object `id` of an object type (instrument type code: 138 programs,
    // 156 FX chains, 112 songs, 163 shift patterns, 164 velocity patterns, 103 intonation tables,
    // 133 keymaps, 155 setups, 168 arpeggiators); the empty text for an absent record. Unset, every
    // name reads empty. It is called on whatever thread asks for a value text.
    using NameLookup = std::function<juce::String(int objectType, int id)>;

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    void setObjectNameLookup(NameLookup lookup) { objectNameLookup = std::move(lookup); }

    std::unique_ptr<FIFO_Class> fifo = std::make_unique<FIFO_Class>();
    SpoolClass spool;
    NameLookup objectNameLookup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RL6Class)
};
